#pragma once
// The offers under other futures: a scenario a tax bracket and an inflation kept the same in every
// year of the control plan, each judged as the offers are under the control's own schedules; and
// what the scenarios say together: which offer is cheapest at the horizon in how many of them,
// and how much the main answer's offer can cost more than the cheapest.

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/offers.h"

struct OfferScenario {
  std::optional<float> taxPercent;        // as the varied control stores it; none: its own
  std::optional<float> inflationPercent;  // likewise
  std::string controlFile;                // the bytes of the varied control's plan file
  OffersResult result;
};

// An offer cheapest at the horizon in some scenarios: which, and the offers it was tied with in
// how many of them.
struct ScenarioCount {
  std::size_t offer = 0;
  std::vector<std::size_t> scenarios;                 // their places in OfferScenarios::scenarios
  std::vector<std::pair<std::size_t, int>> tiedWith;  // an offer, the scenarios; in order met
};

// The most the main answer's offer costs above the cheapest, and where.
struct ScenarioRegret {
  std::size_t offer = 0;  // the main answer's offer
  std::size_t scenario = 0;
  double dollars = 0;  // net cost today at the horizon, above the scenario's cheapest
};

struct OfferScenarios {
  std::vector<float> taxes;              // the values of --vary-tax, in order; empty: not varied
  std::vector<float> inflations;         // the values of --vary-inflation
  std::vector<OfferScenario> scenarios;  // every tax with every inflation, the tax the outer
  std::vector<ScenarioCount> counts;     // most scenarios first, then in the order given
  std::optional<ScenarioRegret> regret;  // none where it is cheapest in every scenario
};

// The counts and the regret of the scenarios, for the offer cheapest at `horizon` under the
// control's own schedules.
void summarizeScenarios(OfferScenarios& scenarios, std::size_t mainOffer, int horizon);
