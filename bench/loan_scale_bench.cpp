// How the computation and the report grow with the loan's length: a fixed-rate plan of 1, 15, 30
// and 60 years. Each benchmark counts the plan's years as its items, so "items_per_second" and
// the fitted slope (the "_BigO" line, time per year) give the cost of one loan year.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/computation_bound.h"
#include "bench/report_text_sink.h"
#include "engine/loan_cost.h"
#include "testing/comparison_fixture.h"

namespace {

// 200,000 dollars at 7 % for the whole loan, tax bracket 28, inflation 3 %.
LoanPlan planOfYears(std::int64_t years) {
  return fixedRatePlan("FIXED RATE", float(years), 200000, 7, 28, 3);
}

// The loan lengths, each counted as that many items.
void loanLengths(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgName("years")->Arg(1)->Arg(15)->Arg(30)->Arg(60)->Complexity(benchmark::oN);
}

void yearsAsItems(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}

void ComputeLoanCostFixedRate(benchmark::State& state) {
  LoanPlan plan = planOfYears(state.range(0));
  ComputationAdjustments adjustments;
  for (auto _ : state) {
    bool ok = computeLoanCost(plan, adjustments);
    benchmark::DoNotOptimize(ok);
    benchmark::ClobberMemory();
  }
  yearsAsItems(state);
}
BENCHMARK(ComputeLoanCostFixedRate)->Apply(loanLengths);

void ComputeLoanCostFixedRateAgainstBound(benchmark::State& state) {
  timeAgainstBound(state, planOfYears(state.range(0)));
}
BENCHMARK(ComputeLoanCostFixedRateAgainstBound)->ArgName("years")->Arg(1)->Arg(30)->Arg(60);

void WriteLoanReportFixedRate(benchmark::State& state) {
  LoanPlan plan = planOfYears(state.range(0));
  ComputationAdjustments adjustments;
  if (!computeLoanCost(plan, adjustments)) state.SkipWithError("computation failed");
  writeReportEachIteration(state, plan);
  yearsAsItems(state);
}
BENCHMARK(WriteLoanReportFixedRate)->Apply(loanLengths);

}  // namespace
