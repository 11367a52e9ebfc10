// How the computation and the report grow with the loan's length: a fixed-rate plan of 1, 15, 30
// and 60 years. Each benchmark counts the plan's years as its items, so "items_per_second" and
// the fitted slope (the "_BigO" line, time per year) give the cost of one loan year.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/loan_cost.h"
#include "engine/loan_report.h"

namespace {

// 200,000 dollars at 7 % for the whole loan, tax bracket 28, inflation 3 %.
LoanPlan fixedRatePlan(int years) {
  LoanPlan plan;
  plan.planTitle = "FIXED RATE, " + std::to_string(years) + " YEARS";
  plan.loanYears = float(years);
  plan.stopYear = static_cast<std::int16_t>(years + 1);
  plan.principal() = 200000;
  plan.interestRate.fill(7);
  plan.taxBracket.fill(28);
  plan.inflationRate.fill(3);
  plan.originationPoints[1] = 1.5f;
  plan.directCosts[1] = 900;
  return plan;
}

void yearsAsItems(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}

void ComputeLoanCostFixedRate(benchmark::State& state) {
  LoanPlan plan = fixedRatePlan(static_cast<int>(state.range(0)));
  ComputationAdjustments adjustments;
  for (auto _ : state) {
    bool ok = computeLoanCost(plan, adjustments);
    benchmark::DoNotOptimize(ok);
    benchmark::ClobberMemory();
  }
  yearsAsItems(state);
}
BENCHMARK(ComputeLoanCostFixedRate)
    ->ArgName("years")
    ->Arg(1)
    ->Arg(15)
    ->Arg(30)
    ->Arg(60)
    ->Complexity(benchmark::oN);

// The report as a text file would hold it, collected in memory.
struct TextSink : ReportSink {
  std::string text;
  void line(std::string_view line, ReportStyle) override {
    text += line;
    text += '\n';
  }
};

void WriteLoanReportFixedRate(benchmark::State& state) {
  LoanPlan plan = fixedRatePlan(static_cast<int>(state.range(0)));
  ComputationAdjustments adjustments;
  if (!computeLoanCost(plan, adjustments)) state.SkipWithError("computation failed");
  for (auto _ : state) {
    TextSink sink;
    sink.text.reserve(32 * 1024);
    writeLoanReport(plan, OutputTarget::TextFile, sink);
    benchmark::DoNotOptimize(sink.text.data());
  }
  yearsAsItems(state);
}
BENCHMARK(WriteLoanReportFixedRate)
    ->ArgName("years")
    ->Arg(1)
    ->Arg(15)
    ->Arg(30)
    ->Arg(60)
    ->Complexity(benchmark::oN);

}  // namespace
