/*
 * Tallies finished scenario results in one pass: each scenario joins the entry of the offer ranked
 * first there, and the main offer's largest excess over that winner is kept.
 */
#include "analysis/offer_scenarios.h"

#include <algorithm>

void summarizeScenarios(OfferScenarios& scenarios, std::size_t mainOffer, int horizon) {
  scenarios.counts.clear();
  scenarios.regret.reset();
  // Indexes netCostToday below, so the horizon must not exceed the comparison length of the
  // results.
  auto h = static_cast<std::size_t>(std::max(horizon, 0));
  for (std::size_t s = 0; s < scenarios.scenarios.size(); ++s) {
    const OffersResult& result = scenarios.scenarios[s].result;
    // A stopped comparison leaves no ranking, and front() needs one.
    if (result.ranked.empty()) continue;
    std::size_t cheapest = result.ranked.front();
    auto found = std::find_if(scenarios.counts.begin(), scenarios.counts.end(),
                              [&](const ScenarioCount& count) { return count.offer == cheapest; });
    if (found == scenarios.counts.end()) {
      // Growing the vector can invalidate iterators, so found takes the one insert returns.
      found = scenarios.counts.insert(scenarios.counts.end(), ScenarioCount{cheapest, {}, {}});
    }
    found->scenarios.push_back(s);
    for (std::size_t k = 0; k < result.offers.size(); ++k) {
      if (!result.offers[k].tiedWithCheapest) continue;
      auto with = std::find_if(found->tiedWith.begin(), found->tiedWith.end(),
                               [k](const auto& tied) { return tied.first == k; });
      if (with == found->tiedWith.end()) {
        found->tiedWith.emplace_back(k, 1);
      } else {
        ++with->second;
      }
    }
    double above = double(result.offers[mainOffer].netCostToday[h]) -
                   double(result.offers[cheapest].netCostToday[h]);
    // Strict comparisons: excesses of 0, 300 and 300 keep the second scenario.
    if (above > 0 && (!scenarios.regret || above > scenarios.regret->dollars)) {
      scenarios.regret = ScenarioRegret{mainOffer, s, above};
    }
  }
  // Entries stand in order of first win, which the stable sort keeps among equal counts.
  std::stable_sort(scenarios.counts.begin(), scenarios.counts.end(),
                   [](const ScenarioCount& a, const ScenarioCount& b) {
                     return a.scenarios.size() > b.scenarios.size();
                   });
}
