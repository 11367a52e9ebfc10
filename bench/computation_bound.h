#pragma once
// The cost computation timed against its bound, the same arithmetic without a test of
// finiteness, in alternation: a batch of each in turn, so that a machine whose speed drifts
// slows both alike. The counters are each one's median time per computation and the median of
// the ratios batch by batch.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/loan_cost.h"
#include "engine/loan_cost_bound.h"
#include "engine/loan_plan.h"

inline double medianOf(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(values.size() / 2),
                   values.end());
  return values[values.size() / 2];
}

template <class Compute>
double nanosecondsEach(LoanPlan& plan, Compute compute) {
  constexpr int BATCH = 32;
  ComputationAdjustments adjustments;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < BATCH; ++i) {
    compute(plan, adjustments);
    benchmark::ClobberMemory();
  }
  const std::chrono::duration<double, std::nano> batch = std::chrono::steady_clock::now() - start;
  return batch.count() / BATCH;
}

inline void timeAgainstBound(benchmark::State& state, LoanPlan plan) {
  std::vector<double> tested;
  std::vector<double> bound;
  std::vector<double> ratios;
  for (auto _ : state) {
    tested.push_back(nanosecondsEach(plan, [](LoanPlan& p, ComputationAdjustments& a) {
      benchmark::DoNotOptimize(computeLoanCost(p, a));
    }));
    bound.push_back(nanosecondsEach(plan, computeLoanCostUntested));
    ratios.push_back(tested.back() / bound.back());
  }
  state.counters["tested_ns"] = medianOf(tested);
  state.counters["bound_ns"] = medianOf(bound);
  state.counters["ratio"] = medianOf(ratios);
}
