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

std::string toTheHorizon(const OffersFigures& figures) {
  return std::to_string(figures.horizon) + (figures.horizon == 1 ? " year" : " years");
}

constexpr OfferFigure FIGURES[] = {
    {.name = "offer",
     .kind = FigureKind::Label,
     .leadsAt = 2,
     .textHeading = "Offer",
     .value = [](const OffersFigures&, std::size_t offer,
                 int) { return textFigure(offerLabel(offer)); }},
    {.name = "offer and its name",
     .kind = FigureKind::Text,
     .leadsAt = 2,
     .htmlHeading = "Offer",
     .value = [](const OffersFigures& figures, std::size_t offer,
                 int) { return textFigure(offerLabel(offer) + ": " + offerName(figures, offer)); }},
    {.name = "plan file",
     .kind = FigureKind::Text,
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
    {.name = "cash at closing",
     .kind = FigureKind::Money,
     .jsonKey = "cash_at_closing_dollars",
     .csvColumn = "cash_at_closing_dollars",
     .value = [](const OffersFigures& figures, std::size_t offer,
                 int) { return singleFigure(cashAtClosing(asUsed(figures, offer))); }},
    {.name = "monthly payment in year 1",
     .kind = FigureKind::Money,
     .shown = MoneyShown::Cents,
     .textGroup = "First",
     .textHeading = "payment",
     .htmlHeading = "First monthly payment ($)",
     .jsonKey = "monthly_payment_dollars",
     .value = [](const OffersFigures& figures, std::size_t offer,
                 int) { return singleFigure(asUsed(figures, offer).monthlyPayment[1]); }},
    {.name = "annual percentage rate",
     .kind = FigureKind::Percent,
     .textGroup = "APR kept",
     .textHeading = "to the end",
     .htmlHeading = "APR, kept to the end (%)",
     .jsonKey = "apr_percent",
     .value = [](const OffersFigures& figures, std::size_t offer,
                 int) { return rateFigure(figures.result.offers[offer].apr); },
     .note =
         [](const OffersFigures&) {
           return std::string(
               "APR kept to the end: the yearly rate of the payments, points and closing costs of "
               "a "
               "loan kept to its last year, before tax.");
         }},
    {.name = "after-tax rate to the horizon",
     .kind = FigureKind::Percent,
     .textGroup = "After",
     .textHeading = "tax",
     .htmlHeading = "After tax (%)",
     .jsonKey = "after_tax_rate_percent",
     .value = [](const OffersFigures& figures, std::size_t offer,
                 int) { return rateFigure(figures.result.offers[offer].afterTaxRate); },
     .note =
         [](const OffersFigures& figures) {
           return "After tax: the yearly rate of the same flows less the tax saving, if the loan "
                  "ends after " +
                  toTheHorizon(figures) + "; hold it against what your savings earn after tax.";
         }},
    {.name = "true rate at the horizon",
     .kind = FigureKind::Percent,
     .textGroup = "After tax",
     .textHeading = "& inflation",
     .htmlHeading = "After tax and inflation (%)",
     .jsonKey = "true_rate_percent",
     .value = [](const OffersFigures& figures, std::size_t offer,
                 int) { return rateFigure(figures.result.offers[offer].trueRate); },
     .note =
         [](const OffersFigures&) {
           return std::string(
               "After tax & inflation: that rate with every dollar counted in today's dollars.");
         }},
    {.name = "cumulative cost",
     .kind = FigureKind::Money,
     .jsonKey = "cost_dollars",
     .csvColumn = "cost_dollars",
     .value = scheduleAt<&LoanPlan::cumulativeCost>},
    {.name = "cumulative cost in today's dollars",
     .kind = FigureKind::Money,
     .jsonKey = "cost_today_dollars",
     .csvColumn = "cost_today_dollars",
     .value = scheduleAt<&LoanPlan::cumulativeCostAdjusted>},
    {.name = "cumulative cost less the principal repaid",
     .kind = FigureKind::Money,
     .jsonKey = "cost_less_principal_dollars",
     .csvColumn = "cost_less_principal_dollars",
     .value = scheduleAt<&LoanPlan::cumulativeCostLessPrincipal>},
    {.name = "cumulative cost less the principal repaid, in today's dollars",
     .kind = FigureKind::Money,
     .jsonKey = "cost_less_principal_today_dollars",
     .csvColumn = "cost_less_principal_today_dollars",
     .value = scheduleAt<&LoanPlan::cumulativeCostLessPrincipalAdjusted>},
    {.name = "principal left",
     .kind = FigureKind::Money,
     .jsonKey = "principal_left_dollars",
     .csvColumn = "principal_left_dollars",
     .value = scheduleAt<&LoanPlan::remainingPrincipal>},
    {.name = "net cost in today's dollars",
     .kind = FigureKind::Money,
     .textGroup = "Net cost",
     .textHeading = "today",
     .htmlHeading = "Net cost (today's $)",
     .jsonKey = "net_cost_today_dollars",
     .csvColumn = "net_cost_today_dollars",
     .value =
         [](const OffersFigures& figures, std::size_t offer, int year) {
           const std::vector<float>& net = figures.result.offers[offer].netCostToday;
           auto y = static_cast<std::size_t>(std::max(year, 0));
           return singleFigure(y < net.size() ? net[y] : 0.0f);
         },
     .note =
         [](const OffersFigures& figures) {
           return "Net cost today: what you pay less what you receive, in today's dollars, if the "
                  "loan ends after " +
                  toTheHorizon(figures) +
                  " (sold, refinanced or paid off): the cash at closing received, the payments, "
                  "points and costs paid, the tax saved, and the balance then paid off.";
         }},
    {.name = "rank by net cost in today's dollars",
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
    {.name = "tied with the cheapest",
     .kind = FigureKind::YesNo,
     .jsonKey = "tied_with_cheapest",
     .value = [](const OffersFigures& figures, std::size_t offer,
                 int) { return countFigure(figures.result.offers[offer].tiedWithCheapest); }},
};

constexpr CheapestMeasure MEASURES[] = {
    {&CheapestOffers::byCostToday, "", "", "by_cost_today"},
    {&CheapestOffers::byCostLessPrincipalToday, "", "", "by_cost_less_principal_today"},
    {&CheapestOffers::byNetCostToday, "Cheapest in today's dollars, if the loan ends in",
     "Cheapest if the loan ends then", "by_net_cost_today"},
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
const OfferFigure& CHARTED_OFFER_FIGURE = FIGURES[figureNamed("net_cost_today_dollars")];
const CheapestMeasure& ANSWER_MEASURE = MEASURES[2];

std::string offerLabel(std::size_t offer) {
  std::string letters;
  for (std::size_t n = offer + 1; n > 0; n = (n - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  }
  return "OFFER " + letters;
}

const std::string& offerName(const OffersFigures& figures, std::size_t offer) {
  return figures.titles[offer].empty() ? figures.names[offer] : figures.titles[offer];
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
