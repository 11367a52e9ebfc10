#include "analysis/offers.h"

#include <algorithm>
#include <numeric>

#include "analysis/loan_rates.h"
#include "analysis/plan_contents.h"
#include "engine/loan_cost.h"

namespace {

// The offer computed on its own, for its APR: its own inputs, no comparison adjustments.
std::optional<double> ownApr(std::string_view fileBytes) {
  PlanReading<PlanContents> reading = readPlanContents(fileBytes);
  if (reading.refusal) return std::nullopt;
  LoanPlan plan;
  storePlanContents(plan, reading.fields);
  ComputationAdjustments none;
  if (!computeLoanCost(plan, none)) return std::nullopt;
  return annualPercentageRate(plan);
}

// The first offer with the least value of the schedule in the year.
std::size_t cheapestIn(const std::vector<OfferFigures>& offers, YearSchedule LoanPlan::*schedule,
                       std::size_t year) {
  std::size_t best = 0;
  for (std::size_t k = 1; k < offers.size(); ++k) {
    if ((offers[k].asUsed.*schedule)[year] < (offers[best].asUsed.*schedule)[year]) best = k;
  }
  return best;
}

}  // namespace

OffersResult compareOffers(const OffersInput& input) {
  OffersResult result;
  int length = std::clamp(input.comparisonLength, 0, int{MAX_LOAN_YEARS});
  auto horizon = static_cast<std::size_t>(std::clamp(input.horizon, 0, length));
  for (std::size_t k = 0; k < input.offerFiles.size(); ++k) {
    ComparisonInput comparison;
    comparison.planAFile = input.controlFile;
    comparison.planBFile = input.offerFiles[k];
    comparison.options = {0, PlanLetter::A, false, length};
    ComparisonResult run = runComparisonSteps(comparison);
    if (run.stop) {
      result.stop = OffersStop{k, *run.stop};
      result.offers.clear();
      return result;
    }
    OfferFigures figures;
    figures.asUsed = run.planB;
    figures.apr = ownApr(input.offerFiles[k]);
    figures.trueRate = trueRate(run.planB, static_cast<int>(horizon));
    figures.cost = run.planB.cumulativeCost[horizon];
    figures.costToday = run.planB.cumulativeCostAdjusted[horizon];
    figures.costLessPrincipal = run.planB.cumulativeCostLessPrincipal[horizon];
    figures.costLessPrincipalToday = run.planB.cumulativeCostLessPrincipalAdjusted[horizon];
    result.offers.push_back(std::move(figures));
  }

  std::vector<std::size_t> order(result.offers.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return result.offers[a].costToday < result.offers[b].costToday;
  });
  for (std::size_t place = 0; place < order.size(); ++place) {
    result.offers[order[place]].rank = static_cast<int>(place) + 1;
  }

  if (result.offers.empty()) return result;
  for (int year = 1; year <= length; ++year) {
    auto y = static_cast<std::size_t>(year);
    result.cheapest.push_back(
        {year, cheapestIn(result.offers, &LoanPlan::cumulativeCostAdjusted, y),
         cheapestIn(result.offers, &LoanPlan::cumulativeCostLessPrincipalAdjusted, y)});
  }
  return result;
}

std::vector<CheapestStretch> cheapestStretches(const std::vector<CheapestOffers>& cheapest,
                                               std::size_t CheapestOffers::*which) {
  std::vector<CheapestStretch> stretches;
  for (const CheapestOffers& year : cheapest) {
    std::size_t offer = year.*which;
    if (!stretches.empty() && stretches.back().offer == offer) {
      stretches.back().lastYear = year.year;
    } else {
      stretches.push_back({year.year, year.year, offer});
    }
  }
  return stretches;
}
