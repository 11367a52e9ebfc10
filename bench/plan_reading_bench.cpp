// Reading a plan file's bytes into its contents, as `lendaxis report` does for each file: the
// plan of a script's batch, whose year lines mostly repeat the line before, and one whose every
// line differs. Each counts its 60 year lines as items.

#include <benchmark/benchmark.h>

#include <string>

#include "analysis/plan_contents.h"
#include "file_screens/plan_file.h"
#include "testing/command_fixture.h"
#include "testing/plan_builder.h"

namespace {

void readEachIteration(benchmark::State& state, const std::string& bytes) {
  for (auto _ : state) {
    PlanReading<PlanContents> reading = readPlanContents(bytes);
    benchmark::DoNotOptimize(reading);
  }
  state.SetItemsProcessed(state.iterations() * MAX_LOAN_YEARS);
}

// 30 years of 240,000 dollars, the rate changing in year 6, points and costs in year 1.
void ReadPlanFileOfOneRateChange(benchmark::State& state) {
  LoanPlan plan = PlanBuilder("BATCH PLAN")
                      .years(30)
                      .principal(240000)
                      .rate(5.25f)
                      .rate(7.75f, 6)
                      .taxBracket(22)
                      .inflation(3)
                      .originationPoints(0.5f)
                      .directCosts(3000)
                      .plan();
  readEachIteration(state, planFileBytes(plan));
}
BENCHMARK(ReadPlanFileOfOneRateChange);

// A rate change every year: no year line repeats the one before.
void ReadPlanFileOfChangingRates(benchmark::State& state) {
  readEachIteration(state, planFileBytes(sixtyYearPlan()));
}
BENCHMARK(ReadPlanFileOfChangingRates);

}  // namespace
