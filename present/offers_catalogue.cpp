#include "present/offers_catalogue.h"

#include <algorithm>

namespace {

const LoanPlan& asUsed(const OffersFigures& figures, std::size_t offer) {
  return figures.result.offers[offer].asUsed;
}

float inYear(const OffersFigures& figures, std::size_t offer, int year,
             YearSchedule LoanPlan::*schedule) {
  return (asUsed(figures, offer).*schedule)[static_cast<std::size_t>(year)];
}

template <YearSchedule LoanPlan::*SCHEDULE>
FigureValue scheduleAt(const OffersFigures& figures, std::size_t offer, int year) {
  return singleFigure(inYear(figures, offer, year, SCHEDULE));
}

constexpr OfferFigure FIGURES[] = {
    {.name = "offer",
     .kind = FigureKind::Label,
     .leadsAt = 2,
     .textHeading = "Offer",
     .htmlHeading = "Offer",
     .value = [](const OffersFigures&, std::size_t offer,
                 int) { return textFigure(offerLabel(offer)); }},
    {.name = "plan file",
     .kind = FigureKind::Text,
     .htmlHeading = "Plan file",
     .jsonKey = "plan_file",
     .csvColumn = "plan_file",
     .value = [](const OffersFigures& figures, std::size_t offer,
                 int) { return textFigure(figures.names[offer]); }},
    {.name = "title",
     .kind = FigureKind::Text,
     .jsonKey = "title",
     .csvColumn = "title",
     .value = [](const OffersFigures& figures, std::size_t offer,
                 int) { return textFigure(figures.titles[offer]); }},
    {.name = "year",
     .kind = FigureKind::Count,
     .csvColumn = "year",
     .value = [](const OffersFigures&, std::size_t, int year) { return countFigure(year); }},
    {.name = "loan length",
     .kind = FigureKind::Years,
     .jsonKey = "loan_years",
     .value = [](const OffersFigures& figures, std::size_t offer,
                 int) { return singleFigure(asUsed(figures, offer).loanYears); }},
    {.name = "principal",
     .kind = FigureKind::Money,
     .jsonKey = "principal_dollars",
     .value = [](const OffersFigures& figures, std::size_t offer,
                 int) { return singleFigure(asUsed(figures, offer).principal()); }},
    {.name = "monthly payment in year 1",
     .kind = FigureKind::Money,
     .shown = MoneyShown::Cents,
     .textHeading = "Payment",
     .htmlHeading = "Monthly payment ($ in year 1)",
     .jsonKey = "monthly_payment_dollars",
     .value = [](const OffersFigures& figures, std::size_t offer,
                 int) { return singleFigure(asUsed(figures, offer).monthlyPayment[1]); }},
    {.name = "annual percentage rate",
     .kind = FigureKind::Percent,
     .textHeading = "APR",
     .htmlHeading = "APR (%)",
     .jsonKey = "apr_percent",
     .value = [](const OffersFigures& figures, std::size_t offer,
                 int) { return rateFigure(figures.result.offers[offer].apr); }},
    {.name = "true rate at the horizon",
     .kind = FigureKind::Percent,
     .textHeading = "True",
     .htmlHeading = "True rate (%)",
     .jsonKey = "true_rate_percent",
     .value = [](const OffersFigures& figures, std::size_t offer,
                 int) { return rateFigure(figures.result.offers[offer].trueRate); }},
    {.name = "cumulative cost",
     .kind = FigureKind::Money,
     .textGroup = "Cost",
     .textHeading = "as paid",
     .htmlHeading = "Cost ($)",
     .jsonKey = "cost_dollars",
     .csvColumn = "cost_dollars",
     .value = scheduleAt<&LoanPlan::cumulativeCost>},
    {.name = "cumulative cost in today's dollars",
     .kind = FigureKind::Money,
     .textHeading = "today",
     .htmlHeading = "Cost (today's $)",
     .jsonKey = "cost_today_dollars",
     .csvColumn = "cost_today_dollars",
     .value = scheduleAt<&LoanPlan::cumulativeCostAdjusted>},
    {.name = "cumulative cost less the principal repaid",
     .kind = FigureKind::Money,
     .textGroup = "Less principal",
     .textHeading = "as paid",
     .htmlHeading = "Cost less principal owed ($)",
     .jsonKey = "cost_less_principal_dollars",
     .csvColumn = "cost_less_principal_dollars",
     .value = scheduleAt<&LoanPlan::cumulativeCostLessPrincipal>},
    {.name = "cumulative cost less the principal repaid, in today's dollars",
     .kind = FigureKind::Money,
     .textHeading = "today",
     .htmlHeading = "Cost less principal owed (today's $)",
     .jsonKey = "cost_less_principal_today_dollars",
     .csvColumn = "cost_less_principal_today_dollars",
     .value = scheduleAt<&LoanPlan::cumulativeCostLessPrincipalAdjusted>},
    {.name = "rank by cost in today's dollars",
     .kind = FigureKind::Count,
     .leadsAt = 1,
     .textHeading = "Rank",
     .htmlHeading = "Rank",
     .jsonKey = "rank",
     .csvColumn = "rank_today",
     .value =
         [](const OffersFigures& figures, std::size_t offer, int year) {
           const std::vector<std::vector<int>>& ranks = figures.result.ranksByYear;
           if (year < 1 || static_cast<std::size_t>(year) > ranks.size()) {
             return countFigure(figures.result.offers[offer].rank);
           }
           return countFigure(ranks[static_cast<std::size_t>(year) - 1][offer]);
         }},
};

constexpr CheapestMeasure MEASURES[] = {
    {&CheapestOffers::byCostToday, "Cheapest in today's dollars, kept to the end of the year:",
     "Cheapest kept to the end of the year", "by_cost_today"},
    {&CheapestOffers::byCostLessPrincipalToday,
     "Cheapest less the principal repaid, sold or refinanced at the end of the year:",
     "Cheapest less the principal repaid, sold at the end of the year",
     "by_cost_less_principal_today"},
};

constexpr std::size_t figureNamed(std::string_view jsonKey) {
  for (std::size_t i = 0; i < std::size(FIGURES); ++i) {
    if (FIGURES[i].jsonKey == jsonKey) return i;
  }
  return std::size(FIGURES);
}

}  // namespace

const std::span<const OfferFigure> OFFER_FIGURES = FIGURES;
const std::span<const CheapestMeasure> CHEAPEST_MEASURES = MEASURES;
const OfferFigure& CHARTED_OFFER_FIGURE = FIGURES[figureNamed("cost_today_dollars")];

std::string offerLabel(std::size_t offer) {
  std::string letters;
  for (std::size_t n = offer + 1; n > 0; n = (n - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  }
  return "OFFER " + letters;
}

std::vector<const OfferFigure*> tableFigures(std::span<const OfferFigure> catalogue,
                                             std::string_view OfferFigure::*heading) {
  std::vector<const OfferFigure*> chosen;
  for (const OfferFigure& figure : catalogue) {
    if (!(figure.*heading).empty()) chosen.push_back(&figure);
  }
  // Leading figures first, in their places; the rest keep the catalogue's order.
  std::stable_sort(chosen.begin(), chosen.end(), [](const OfferFigure* a, const OfferFigure* b) {
    return (a->leadsAt == 0 ? 1 << 20 : a->leadsAt) < (b->leadsAt == 0 ? 1 << 20 : b->leadsAt);
  });
  return chosen;
}
