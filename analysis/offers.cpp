#include "analysis/offers.h"

#include <algorithm>
#include <numeric>

#include "analysis/loan_rates.h"
#include "analysis/plan_contents.h"
#include "analysis/result_file_format.h"

namespace {

// The first offer with the least net cost today at the end of the year.
std::size_t cheapestNetIn(const std::vector<OfferFigures>& offers, std::size_t year) {
  std::size_t best = 0;
  for (std::size_t k = 1; k < offers.size(); ++k) {
    if (offers[k].netCostToday[year] < offers[best].netCostToday[year]) best = k;
  }
  return best;
}

// The others whose net cost today at the end of the year is within the tie margin of `best`'s.
std::vector<std::size_t> tiedWith(const std::vector<OfferFigures>& offers, std::size_t best,
                                  std::size_t year) {
  std::vector<std::size_t> tied;
  double margin = tieMargin(offers[best].asUsed.principal());
  for (std::size_t k = 0; k < offers.size(); ++k) {
    double above = double(offers[k].netCostToday[year]) - double(offers[best].netCostToday[year]);
    if (k != best && above < margin) tied.push_back(k);
  }
  return tied;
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

// An offer's figures from its comparison's run, PLAN B as used over the control's PLAN A; the
// monthly totals of the flows of its APR, true rate and after-tax rate go to `rateTotals`, whose
// rates are searched for several offers together.
OfferFigures offerFigures(const ComparisonResult& run, const LoanPlan& planA, int length,
                          std::size_t horizon, std::optional<float> financeCharges,
                          std::vector<std::vector<double>>& rateTotals) {
  OfferFigures figures;
  // The payments, points and direct costs do not depend on the tax bracket or inflation, so
  // the offer's computation under the control's gives the flows of its own.
  rateTotals.push_back(loanTotals(run.record.plan));
  figures.financeCharges = financeCharges;
  if (financeCharges) figures.loanEstimateApr = loanEstimateApr(run.record.plan, *financeCharges);
  figures.asUsed = planA;
  storeAsUsedFigures(figures.asUsed, *run.planBFigures);
  const LoanPlan& asUsed = figures.asUsed;
  const TaxRule& rule = run.taxSavingRule;
  for (Dollars dollars : {Dollars::Today, Dollars::AsPaid}) {
    rateTotals.push_back(loanEndTotals(asUsed, static_cast<int>(horizon), dollars, rule));
  }
  for (double net : netCostsByYear(asUsed, length, Dollars::Today, rule)) {
    figures.netCostToday.push_back(static_cast<float>(net));
  }
  figures.principalLeft = asUsed.remainingPrincipal[horizon];
  figures.cost = asUsed.cumulativeCost[horizon];
  figures.costToday = asUsed.cumulativeCostAdjusted[horizon];
  figures.costLessPrincipal = asUsed.cumulativeCostLessPrincipal[horizon];
  figures.costLessPrincipalToday = asUsed.cumulativeCostLessPrincipalAdjusted[horizon];
  return figures;
}

// Offers whose rates are searched together: enough that the searches keep each other's
// valuations going, few enough that their monthly totals stay small.
constexpr std::size_t OFFERS_SEARCHED_TOGETHER = 16;

// The rates of the last offers, from the totals their figures left (three an offer).
void storeRates(std::vector<OfferFigures>& offers, std::vector<std::vector<double>>& rateTotals) {
  std::vector<std::optional<double>> rates = yearlyRatesOf(rateTotals);
  std::size_t first = offers.size() - rates.size() / 3;
  for (std::size_t k = first; k < offers.size(); ++k) {
    offers[k].apr = rates[3 * (k - first)];
    offers[k].trueRate = rates[3 * (k - first) + 1];
    offers[k].afterTaxRate = rates[3 * (k - first) + 2];
  }
  rateTotals.clear();
}

// The ranks at the horizon and of every year, the near ties and the cheapest of every year.
void rankOffers(OffersResult& result, int length, std::size_t horizon) {
  std::vector<float> atHorizon;
  for (const OfferFigures& offer : result.offers) atHorizon.push_back(offer.netCostToday[horizon]);
  result.ranked = rankOrder(atHorizon);
  for (std::size_t place = 0; place < result.ranked.size(); ++place) {
    result.offers[result.ranked[place]].rank = static_cast<int>(place) + 1;
  }

  if (result.offers.empty()) return;
  if (horizon >= 1) {
    for (std::size_t k : tiedWith(result.offers, result.ranked.front(), horizon)) {
      result.offers[k].tiedWithCheapest = true;
    }
  }
  for (int year = 1; year <= length; ++year) {
    auto y = static_cast<std::size_t>(year);
    std::size_t net = cheapestNetIn(result.offers, y);
    result.cheapest.push_back(
        {year, cheapestIn(result.offers, &LoanPlan::cumulativeCostAdjusted, y),
         cheapestIn(result.offers, &LoanPlan::cumulativeCostLessPrincipalAdjusted, y), net,
         tiedWith(result.offers, net, y)});
    std::vector<float> inYear;
    for (const OfferFigures& offer : result.offers) inYear.push_back(offer.netCostToday[y]);
    std::vector<int> ranks(inYear.size());
    std::vector<std::size_t> order = rankOrder(inYear);
    for (std::size_t place = 0; place < order.size(); ++place) {
      ranks[order[place]] = static_cast<int>(place) + 1;
    }
    result.ranksByYear.push_back(std::move(ranks));
  }
}

}  // namespace

OffersResult compareOffers(const OffersInput& input) {
  OffersResult result;
  result.taxSavingRule = input.taxSavingRule;
  int length = std::clamp(input.comparisonLength, 0, int{MAX_LOAN_YEARS});
  auto horizon = static_cast<std::size_t>(std::clamp(input.horizon, 0, length));
  // The control's steps of a plain comparison it controls, up to its result file, are the same
  // for every offer: they are taken once, and each offer's comparison goes on from there.
  ComparisonInput control;
  control.planAFile = input.controlFile;
  control.options = {0, PlanLetter::A, false, length, input.taxSavingRule};
  control.resultTexts = false;
  ComparisonRun controlRun(control);
  while (controlRun.nextStep() != nullptr && controlRun.nextStep()->plan == PlanLetter::A &&
         controlRun.nextStep()->kind != StepKind::WriteDifference) {
    if (std::optional<ComparisonStop> stop = controlRun.runNext()) {
      result.stop = OffersStop{0, *stop};
      return result;
    }
  }
  const ComparisonResult& controlled = controlRun.progress();
  LoanPlan planA = controlled.record.plan;
  storeAsUsedFigures(planA, *controlled.planAFigures);

  ComparisonInput offer = control;
  result.offers.reserve(input.offerFiles.size());
  std::vector<std::vector<double>> rateTotals;
  for (std::size_t k = 0; k < input.offerFiles.size(); ++k) {
    offer.planBFile = input.offerFiles[k];
    ComparisonRun run(controlRun, offer);
    // PLAN B's steps; the difference file is not needed.
    while (run.nextStep() != nullptr && run.nextStep()->kind != StepKind::WriteDifference) {
      if (std::optional<ComparisonStop> stop = run.runNext()) {
        result.stop = OffersStop{k, *stop};
        result.offers.clear();
        return result;
      }
    }
    std::optional<float> charges =
        k < input.financeCharges.size() ? input.financeCharges[k] : std::nullopt;
    result.offers.push_back(
        offerFigures(run.progress(), planA, length, horizon, charges, rateTotals));
    if (rateTotals.size() == 3 * OFFERS_SEARCHED_TOGETHER || k + 1 == input.offerFiles.size()) {
      storeRates(result.offers, rateTotals);
    }
  }

  rankOffers(result, length, horizon);
  return result;
}

float cashAtClosing(const LoanPlan& plan) {
  return static_cast<float>(double(plan.principal()) - double(plan.pointsPaid[1]) -
                            double(plan.directCosts[1]));
}

double tieMargin(float cheapestPrincipal) {
  return std::max(500.0, 0.0025 * double(cheapestPrincipal));
}

std::vector<std::size_t> rankOrder(const std::vector<float>& values) {
  std::vector<std::size_t> order(values.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
  return order;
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
