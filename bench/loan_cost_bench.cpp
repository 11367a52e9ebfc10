#include <benchmark/benchmark.h>

#include <string>

#include "bench/report_text_sink.h"
#include "engine/loan_cost.h"

namespace {

// The longest loan, with a rate change every year so that every year recomputes the payment.
LoanPlan sixtyYearPlan() {
  LoanPlan plan;
  plan.planTitle = "SIXTY YEARS, NEW RATE EVERY YEAR";
  plan.loanYears = 60;
  plan.stopYear = 61;
  plan.principal() = 250000;
  for (std::size_t y = 1; y <= 60; ++y) {
    plan.interestRate[y] = 6.0f + 0.125f * float(y % 9);
    plan.taxBracket[y] = 28;
    plan.inflationRate[y] = 3.5f;
    plan.originationPoints[y] = y == 1 ? 2.0f : 0.0f;
    plan.refinancePoints[y] = y % 10 == 0 ? 1.0f : 0.0f;
    plan.directCosts[y] = 300;
  }
  return plan;
}

void ComputeLoanCostSixtyYears(benchmark::State& state) {
  LoanPlan plan = sixtyYearPlan();
  ComputationAdjustments adjustments;
  for (auto _ : state) {
    bool ok = computeLoanCost(plan, adjustments);
    benchmark::DoNotOptimize(ok);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ComputeLoanCostSixtyYears);

// Collects the report in memory as a text file would hold it, one line after the other.
void WriteLoanReportSixtyYears(benchmark::State& state) {
  LoanPlan plan = sixtyYearPlan();
  ComputationAdjustments adjustments;
  if (!computeLoanCost(plan, adjustments)) state.SkipWithError("computation failed");
  writeReportEachIteration(state, plan);
}
BENCHMARK(WriteLoanReportSixtyYears);

}  // namespace
