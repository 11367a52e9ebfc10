// Fifty offers of 30 years ranked in one call, as `lendaxis offers` ranks them after reading the
// files: each compared as PLAN B with the first, its rates solved, the cheapest offer of every
// year found.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "analysis/offers.h"
#include "analysis/plan_contents.h"
#include "testing/plan_builder.h"

namespace {

void BM_FiftyOffers(benchmark::State& state) {
  std::vector<std::string> files;
  for (int k = 0; k < 50; ++k) {
    LoanPlan offer = PlanBuilder("offer " + std::to_string(k))
                         .years(30)
                         .principal(240000)
                         .rate(6.0f + 0.02f * float(k))
                         .taxBracket(22)
                         .inflation(3)
                         .originationPoints(float(k % 3))
                         .directCosts(3500)
                         .plan();
    files.push_back(planFileBytes(offer));
  }
  OffersInput input{files[0], {}, 30, 30};
  for (const std::string& bytes : files) input.offerFiles.push_back(bytes);
  for (auto _ : state) {
    OffersResult result = compareOffers(input);
    if (result.stop || result.offers.size() != 50) {
      state.SkipWithError("the offers were not ranked");
      break;
    }
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_FiftyOffers)->Unit(benchmark::kMillisecond);

}  // namespace
