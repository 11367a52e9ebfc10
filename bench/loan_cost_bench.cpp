#include <benchmark/benchmark.h>

#include <string>

#include "bench/computation_bound.h"
#include "bench/report_text_sink.h"
#include "engine/loan_cost.h"
#include "testing/command_fixture.h"

namespace {

// The longest loan, with a rate change every year so that every year recomputes the payment.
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

void ComputeLoanCostSixtyYearsAgainstBound(benchmark::State& state) {
  timeAgainstBound(state, sixtyYearPlan());
}
BENCHMARK(ComputeLoanCostSixtyYearsAgainstBound);

// Collects the report in memory as a text file would hold it, one line after the other.
void WriteLoanReportSixtyYears(benchmark::State& state) {
  LoanPlan plan = sixtyYearPlan();
  ComputationAdjustments adjustments;
  if (!computeLoanCost(plan, adjustments)) state.SkipWithError("computation failed");
  writeReportEachIteration(state, plan);
}
BENCHMARK(WriteLoanReportSixtyYears);

}  // namespace
