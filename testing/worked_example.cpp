#include "testing/worked_example.h"

#include <string_view>

#include "engine/loan_cost.h"
#include "engine/loan_report.h"

LoanPlan workedExampleOne() {
  LoanPlan plan;
  plan.planTitle = "EXAMPLE ONE";
  plan.loanYears = 30;
  plan.stopYear = 31;
  plan.principal() = 100000;
  plan.interestRate.fill(10);
  plan.taxBracket.fill(28);
  plan.inflationRate.fill(4);
  plan.originationPoints[1] = 2;
  plan.directCosts[1] = 450;
  ComputationAdjustments adjustments;
  computeLoanCost(plan, adjustments);
  return plan;
}

std::vector<std::string> reportLines(const LoanPlan& plan, OutputTarget target) {
  struct LineSink : ReportSink {
    std::vector<std::string> lines;
    void line(std::string_view text, ReportStyle) override { lines.emplace_back(text); }
  } sink;
  writeLoanReport(plan, target, sink);
  return sink.lines;
}
