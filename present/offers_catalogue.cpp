/*
 * Holds the table that drives the listings of offers: a row pairs a figure's names in the formats
 * with a function that takes its value for an offer and a year. offersCatalogueFor picks the
 * standard rows or a variant, depending on which offers have finance charges and whether a tax
 * saving rule was used. tableFigures then narrows a catalogue to one table's columns and puts the
 * leading ones first. The catalogues live in static storage, so the spans and pointers handed out
 * for them stay good after the call.
 */
#include "present/offers_catalogue.h"

#include <algorithm>

#include "present/tax_rule_words.h"

namespace {

const LoanPlan& asUsed(const OffersFigures& figures, std::size_t offer) {
  return figures.result.offers[offer].asUsed;
}

// The year is the index itself, with entry 1 for year 1, and it is not checked here: a caller must
// pass a year the schedule holds.
float inYear(const OffersFigures& figures, std::size_t offer, int year,
             YearSchedule LoanPlan::*schedule) {
  return (asUsed(figures, offer).*schedule)[static_cast<std::size_t>(year)];
}

// OfferFigure::value is a plain function pointer, which a lambda with captures cannot become.
// Taking the schedule as a template argument gives each schedule a function of its own that fits
// the pointer.
template <YearSchedule LoanPlan::*SCHEDULE>
FigureValue scheduleAt(const OffersFigures& figures, std::size_t offer, int year) {
  return singleFigure(inYear(figures, offer, year, SCHEDULE));
}

std::string toTheHorizon(const OffersFigures& figures) {
  // A horizon of 1 gives "1 year", 7 gives "7 years".
  return std::to_string(figures.horizon) + (figures.horizon == 1 ? " year" : " years");
}

// The order of the rows is the order of the JSON members and CSV columns, so a row moved here
// moves there. Both offer rows lead at place 2 without clashing, because one has only a text
// heading and the other only a page heading. The value and note lambdas must stay free of captures
// to convert to function pointers.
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
    {.name = "annual percentage rate with all closing costs",
     .kind = FigureKind::Percent,
     .textGroup = "APR, all",
     .textHeading = "closing costs",
     .htmlHeading = "APR with all closing costs, kept to the end (%)",
     .jsonKey = "apr_percent",
     .value = [](const OffersFigures& figures, std::size_t offer,
                 int) { return rateFigure(figures.result.offers[offer].apr); },
     .note =
         [](const OffersFigures&) {
           // The std::string is spelled out because a bare literal would make the lambda return
           // const char*, and it would then no longer convert to the type of note.
           return std::string(
               "APR with all closing costs: the yearly rate of the payments, points and every "
               "closing cost of a loan kept to its last year, before tax; higher than the Loan "
               "Estimate's APR, which counts of the closing costs only the prepaid finance "
               "charges.");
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
           // A negative year reads entry 0, and a year past the end of the list gives 0 on the
           // next line rather than reading beyond it.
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
           // Row 0 holds the ranks of year 1, hence the year less one below: year 7 reads row 6. A
           // year outside the rows, such as 0, or 31 where there are 30 rows, falls back to the
           // offer's overall rank.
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

// ANSWER_MEASURE picks its row by position, so a row added or moved before the third must change
// that index too. The first two rows leave their text line and page heading empty and have only a
// JSON key.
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
  // An unknown key gives one past the last index, which must not be used to read FIGURES.
  return std::size(FIGURES);
}

const OfferFigures& offerOf(const OffersFigures& figures, std::size_t offer) {
  return figures.result.offers[offer];
}

// The APR as the Loan Estimate states it, where the offer's finance charges are given.
constexpr OfferFigure LOAN_ESTIMATE_APR = {
    .name = "annual percentage rate as on the Loan Estimate",
    .kind = FigureKind::Percent,
    .jsonKey = "loan_estimate_apr_percent",
    .value = [](const OffersFigures& figures, std::size_t offer, int) {
      const OfferFigures& figure = offerOf(figures, offer);
      // An offer without finance charges gets noFigure, so in a mixed set its missing rate is not
      // mistaken for a rate of zero.
      return figure.financeCharges ? rateFigure(figure.loanEstimateApr) : noFigure();
    }};

// Every offer's APR in the table where every offer has its finance charges.
constexpr OfferFigure LOAN_ESTIMATE_APR_SHOWN = {
    .name = LOAN_ESTIMATE_APR.name,
    .kind = FigureKind::Percent,
    .textGroup = "APR (as on the",
    .textHeading = "Loan Estimate)",
    .htmlHeading = "APR (as on the Loan Estimate, %)",
    .jsonKey = LOAN_ESTIMATE_APR.jsonKey,
    .value = LOAN_ESTIMATE_APR.value,
    .note = [](const OffersFigures&) {
      return std::string(
          "APR (as on the Loan Estimate): the yearly rate at which the payments of a loan kept to "
          "its last year are worth the principal less the points and the prepaid finance "
          "charges, before tax.");
    }};

// Where some offers have finance charges and some do not: each offer's APR marked LE (as on the
// Loan Estimate) or all (with all closing costs).
constexpr OfferFigure MARKED_APR = {
    .name = "annual percentage rate, as on the Loan Estimate or with all closing costs",
    .kind = FigureKind::Percent,
    .textGroup = "APR kept",
    .textHeading = "to the end",
    .htmlHeading = "APR, kept to the end (%)",
    .value =
        [](const OffersFigures& figures, std::size_t offer, int) {
          const OfferFigures& figure = offerOf(figures, offer);
          FigureValue value =
              rateFigure(figure.financeCharges ? figure.loanEstimateApr : figure.apr);
          // The mark travels with the value because the choice is made for each offer: one column
          // can hold both kinds of APR, and the heading alone could not tell them apart.
          value.text = figure.financeCharges ? "LE" : "all";
          return value;
        },
    .note =
        [](const OffersFigures&) {
          return std::string(
              "APR kept to the end, before tax: LE as on the Loan Estimate, of the points and the "
              "prepaid finance charges; all with all closing costs, higher than a Loan Estimate's "
              "APR, which leaves out the appraisal, title and recording fees.");
        }};

// The tax saving each year, where a tax saving rule made it.
constexpr OfferFigure TAX_SAVING = {
    .name = "tax saving",
    .kind = FigureKind::Money,
    .csvColumn = "tax_saving_dollars",
    .value =
        [](const OffersFigures& figures, std::size_t offer, int year) {
          const LoanPlan& plan = asUsed(figures, offer);
          // After the offer's last year it saves nothing more.
          bool inLoan = year >= 1 && year < plan.stopYear;
          // stopYear itself is excluded: with a stopYear of 16, year 15 reads its saving and year
          // 16 gives 0. Year 0 and below give 0 as well, so the cast never sees a negative year.
          return singleFigure(inLoan ? plan.taxSaving[static_cast<std::size_t>(year)] : 0.0f);
        },
    .note =
        [](const OffersFigures& figures) {
          // The rule is read without a test, so this note may be asked for only where the result
          // has one. offersCatalogueFor ensures that by choosing a catalogue with this figure only
          // when the rule is present.
          return taxRuleSentence(*figures.result.taxSavingRule);
        }};

// Which APR the offers show.
enum class AprShown { AllCosts, LoanEstimate, Marked };

// Builds one variant from a copy of FIGURES, which itself stays unchanged.
std::vector<OfferFigure> catalogueOf(AprShown apr, bool taxSaving) {
  std::vector<OfferFigure> catalogue(std::begin(FIGURES), std::end(FIGURES));
  // Searches afresh on each call, since an iterator kept from before a push_back or insert may no
  // longer be valid. The result is used without comparing it to end(), so the key asked for must
  // be in the catalogue.
  auto at = [&](std::string_view jsonKey) {
    return std::find_if(catalogue.begin(), catalogue.end(),
                        [&](const OfferFigure& figure) { return figure.jsonKey == jsonKey; });
  };
  // Appended last, so the CSV columns already there keep their places. It also comes before the
  // reference to the APR row is taken, because growing the vector could leave that reference
  // dangling.
  if (taxSaving) catalogue.push_back(TAX_SAVING);
  if (apr != AprShown::AllCosts) {
    // The APR of all closing costs stays in the JSON; the table shows the other.
    OfferFigure& allCosts = *at("apr_percent");
    // tableFigures skips a figure with an empty heading, so this takes the column out of both the
    // text table and the page's. The note goes with it, as it would explain a column no longer
    // shown.
    allCosts.textGroup = allCosts.textHeading = allCosts.htmlHeading = {};
    allCosts.note = nullptr;
    // The allCosts reference must not be used from here on: either insert moves elements and may
    // reallocate the vector.
    if (apr == AprShown::LoanEstimate) {
      // One row serves the tables and the JSON here, since with charges given for every offer no
      // value is missing.
      catalogue.insert(at("apr_percent") + 1, LOAN_ESTIMATE_APR_SHOWN);
    } else {
      // Two rows share the work: MARKED_APR has headings but no JSON key, and LOAN_ESTIMATE_APR
      // has a key but no headings. The tables thus gain one APR column, while the JSON gains the
      // Loan Estimate's rate under its own key.
      catalogue.insert(at("apr_percent") + 1, {MARKED_APR, LOAN_ESTIMATE_APR});
    }
  }
  return catalogue;
}

}  // namespace

const std::span<const OfferFigure> OFFER_FIGURES = FIGURES;
const std::span<const CheapestMeasure> CHEAPEST_MEASURES = MEASURES;
// Found by key, so the rows of FIGURES can be reordered without changing what the chart draws.
// Renaming that key needs the same change here.
const OfferFigure& CHARTED_OFFER_FIGURE = FIGURES[figureNamed("net_cost_today_dollars")];
const CheapestMeasure& ANSWER_MEASURE = MEASURES[2];

std::span<const OfferFigure> offersCatalogueFor(const OffersResult& result) {
  // Built once, on the first call, and kept until the program ends, so the returned spans do not
  // dangle. The rows must follow the order of AprShown, without and then with the tax saving, to
  // match the index computed at the end.
  static const std::vector<OfferFigure> VARIANTS[] = {
      catalogueOf(AprShown::AllCosts, false),     catalogueOf(AprShown::AllCosts, true),
      catalogueOf(AprShown::LoanEstimate, false), catalogueOf(AprShown::LoanEstimate, true),
      catalogueOf(AprShown::Marked, false),       catalogueOf(AprShown::Marked, true),
  };
  std::size_t given = 0;
  for (const OfferFigures& offer : result.offers) given += offer.financeCharges ? 1 : 0;
  // The test for none comes first, so an empty set of offers, where 0 also equals the size, counts
  // as AllCosts. With three offers, 3 given means LoanEstimate, and 1 or 2 means Marked.
  AprShown apr = given == 0                      ? AprShown::AllCosts
                 : given == result.offers.size() ? AprShown::LoanEstimate
                                                 : AprShown::Marked;
  bool taxSaving = result.taxSavingRule.has_value();
  // Returns the standard span itself and not the equal copy in VARIANTS[0], so callers can
  // recognise the standard catalogue by its data pointer.
  if (apr == AprShown::AllCosts && !taxSaving) return OFFER_FIGURES;
  // Marked is 2, so with a tax saving the index is 2 * 2 + 1 = 5, the last variant.
  return VARIANTS[2 * static_cast<std::size_t>(apr) + (taxSaving ? 1 : 0)];
}

std::string offerLabel(std::size_t offer) {
  std::string letters;
  // Letters are numbered from 1 with no zero digit, which is why 1 is taken off before each
  // division. Offer 25 has n = 26 and gives Z, then stops at 0; offer 26 has n = 27, gives A,
  // leaves n = 1 and gives a second A in front, so AA.
  for (std::size_t n = offer + 1; n > 0; n = (n - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  }
  return "OFFER " + letters;
}

const std::string& offerName(const OffersFigures& figures, std::size_t offer) {
  // The reference points into figures, so it must not outlive them. Titles and names are both
  // indexed by offer and need an entry for it, even if the title is empty.
  return figures.titles[offer].empty() ? figures.names[offer] : figures.titles[offer];
}

std::vector<const OfferFigure*> tableFigures(std::span<const OfferFigure> catalogue,
                                             std::string_view OfferFigure::*heading) {
  std::vector<const OfferFigure*> chosen;
  for (const OfferFigure& figure : catalogue) {
    // The pointers kept are to the catalogue's own elements, so the catalogue must outlive the
    // returned list.
    if (!(figure.*heading).empty()) chosen.push_back(&figure);
  }
  // Leading figures first, in their places; the rest keep the catalogue's order.
  std::stable_sort(chosen.begin(), chosen.end(), [](const OfferFigure* a, const OfferFigure* b) {
    // A leadsAt of 0 means no leading place and is sorted as 1 << 20, behind the real places.
    // Those figures then compare equal, and only a stable sort keeps them in catalogue order. In
    // the text table Rank (1) comes first, Offer (2) second, then the rest.
    return (a->leadsAt == 0 ? 1 << 20 : a->leadsAt) < (b->leadsAt == 0 ? 1 << 20 : b->leadsAt);
  });
  return chosen;
}
