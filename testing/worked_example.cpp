/*
 * Builds the example's inputs, computes the plan from them, and collects a report's lines through
 * a sink that drops their style.
 */
#include "testing/worked_example.h"

#include <string_view>

#include "engine/loan_report.h"

// Left uncomputed, so that a caller can still change inputs before computed().
PlanBuilder workedExampleOneInputs() {
  PlanBuilder plan("EXAMPLE ONE");
  plan.years(30).principal(100000).rate(10).taxBracket(28).inflation(4);
  plan.originationPoints(2).directCosts(450);
  return plan;
}

LoanPlan workedExampleOne() {
  return workedExampleOneInputs().computed();
}

std::vector<std::string> reportLines(const LoanPlan& plan, OutputTarget target) {
  struct LineSink : ReportSink {
    std::vector<std::string> lines;
    void line(std::string_view text, ReportStyle) override { lines.emplace_back(text); }
  } sink;
  writeLoanReport(plan, target, sink);
  return sink.lines;
}
