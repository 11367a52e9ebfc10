/*
 * Gathers the results of a finished comparison into one ComparisonFigures and supplies tables of
 * getters that read them back by year or by plan. comparisonFigures does the computing first:
 * break-evens, payback and each year's net costs. The table entries then only look values up, each
 * through a plain function pointer that takes the figures, the entry itself and a year, so one
 * getter can serve several schedules. comparisonYears bounds the rows for the table readers, and
 * the small accessors at the end keep the choice between PLAN A and PLAN B in one place.
 */
#include "present/comparison_catalogue.h"

#include <algorithm>

#include "analysis/loan_rates.h"
#include "engine/loan_report.h"
#include "present/plan_figures.h"

namespace {

// COST_COLUMNS holds the six costs of a result file's cost section and of the difference file in
// their order; each plan's columns are its cumulative costs, the last four.
constexpr std::size_t FIRST_CUMULATIVE = 2;

// The unused parameters stay because each getter must match the function pointer type of
// ComparisonYearFigure::value.
FigureValue yearValue(const ComparisonFigures&, const ComparisonYearFigure&, int year) {
  return countFigure(year);
}

// The plan is a template argument rather than a captured value, since a capturing lambda could not
// become the plain function pointer the entry stores. The schedule comes from the entry, so this
// getter may only be paired with an entry whose schedule is set.
template <PlanLetter PLAN>
FigureValue planValue(const ComparisonFigures& figures, const ComparisonYearFigure& figure,
                      int year) {
  return singleFigure(
      (comparedPlan(figures, PLAN).*figure.schedule)[static_cast<std::size_t>(year)]);
}

// A plan's tax saving; after the plan's last year it saves nothing more.
template <PlanLetter PLAN>
FigureValue savingValue(const ComparisonFigures& figures, const ComparisonYearFigure&, int year) {
  const LoanPlan& plan = comparedPlan(figures, PLAN);
  // stopYear itself is excluded: with a stopYear of 16, year 15 is read from the schedule and year
  // 16 gives 0. Year 0 gives 0 as well.
  bool inLoan = year >= 1 && year < plan.stopYear;
  return singleFigure(inLoan ? plan.taxSaving[static_cast<std::size_t>(year)] : 0.0f);
}

// Reads the difference plan, which already holds B minus A, so nothing is subtracted here. Like
// planValue it needs an entry with a schedule.
FigureValue differenceValue(const ComparisonFigures& figures, const ComparisonYearFigure& figure,
                            int year) {
  return singleFigure((figures.difference.*figure.schedule)[static_cast<std::size_t>(year)]);
}

// Ignores the year, so each row repeats the same answer. The word "same" replaces the empty text
// that cheaperLetter gives for neither plan.
FigureValue cheaperValue(const ComparisonFigures& figures, const ComparisonYearFigure&, int) {
  CheaperPlan cheaper = figures.breakEven.cheaper;
  return textFigure(cheaper == CheaperPlan::Neither ? "same" : std::string(cheaperLetter(cheaper)));
}

// A break-even year, none when the two cost the same.
FigureValue breakEvenYear(const BreakEven& breakEven) {
  return breakEven.cheaper == CheaperPlan::Neither ? noFigure() : countFigure(breakEven.year);
}

// The order of the push_backs is the order of the CSV columns and of the JSON members, so moving
// one changes both outputs. An entry with an empty jsonKey is left out of the year objects.
std::vector<ComparisonYearFigure> yearFigures(bool taxSaving) {
  std::vector<ComparisonYearFigure> figures;
  figures.push_back({"year", FigureKind::Count, "year", "year", nullptr, yearValue});
  figures.push_back({"the year of PLAN A's original loan", FigureKind::Count, "loan_year",
                     "loan_year", nullptr,
                     [](const ComparisonFigures& comparison, const ComparisonYearFigure&,
                        int year) { return countFigure(loanYearOf(comparison, year)); }});
  // Adds one entry for each cost column from `first` on. Of the six columns, a start at 2 leaves
  // the four cumulative ones for a plan, and a start at 0 takes all six for the difference. The
  // CSV and JSON names are the prefix followed by the schedule's own figure name.
  auto add = [&figures](std::string_view words, std::string_view prefix, std::size_t first,
                        auto value) {
    for (std::size_t i = first; i < std::size(COST_COLUMNS); ++i) {
      YearSchedule LoanPlan::*schedule = COST_COLUMNS[i].schedule;
      std::string name = std::string(prefix) + std::string(figureName(schedule));
      figures.push_back({std::string(words) + " " + std::string(figureName(schedule)),
                         FigureKind::Money, name, name, schedule, value});
    }
  };
  // Does nothing without a tax saving, so the same sequence of calls below builds both variants of
  // the list. The schedule stays null because savingValue reads taxSaving directly.
  auto addSaving = [&figures, taxSaving](std::string_view words, std::string_view prefix,
                                         auto value) {
    if (!taxSaving) return;
    std::string name = std::string(prefix) + std::string(figureName(&LoanPlan::taxSaving));
    figures.push_back(
        {std::string(words) + " tax saving", FigureKind::Money, name, name, nullptr, value});
  };
  add("PLAN A's", "plan_a_", FIRST_CUMULATIVE, planValue<PlanLetter::A>);
  addSaving("PLAN A's", "plan_a_", savingValue<PlanLetter::A>);
  add("PLAN B's", "plan_b_", FIRST_CUMULATIVE, planValue<PlanLetter::B>);
  addSaving("PLAN B's", "plan_b_", savingValue<PlanLetter::B>);
  add("PLAN B minus PLAN A:", "b_minus_a_", 0, differenceValue);
  figures.push_back(
      {"PLAN A's net cost today if the loan ends then", FigureKind::Money,
       "plan_a_net_cost_today_dollars", "plan_a_net_cost_today_dollars", nullptr,
       [](const ComparisonFigures& comparison, const ComparisonYearFigure&, int year) {
         return singleFigure(comparison.planANetToday[static_cast<std::size_t>(year)]);
       }});
  figures.push_back(
      {"PLAN B's net cost today if the loan ends then", FigureKind::Money,
       "plan_b_net_cost_today_dollars", "plan_b_net_cost_today_dollars", nullptr,
       [](const ComparisonFigures& comparison, const ComparisonYearFigure&, int year) {
         return singleFigure(comparison.planBNetToday[static_cast<std::size_t>(year)]);
       }});
  figures.push_back(
      {"PLAN B minus PLAN A: net cost today if the loan ends then", FigureKind::Money,
       "b_minus_a_net_cost_today_dollars", "b_minus_a_net_cost_today_dollars", nullptr,
       [](const ComparisonFigures& comparison, const ComparisonYearFigure&, int year) {
         // The same subtraction as in comparisonFigures, so this column shows the very values from
         // which the net cost break-even was found.
         auto y = static_cast<std::size_t>(year);
         return singleFigure(static_cast<float>(double(comparison.planBNetToday[y]) -
                                                double(comparison.planANetToday[y])));
       }});
  // From here on the entries do not depend on the year and have no JSON key: CSV repeats them on
  // every row.
  figures.push_back({"the plan cheaper in today's dollars at the end", FigureKind::Text,
                     "cheaper_plan", "", nullptr, cheaperValue});
  figures.push_back({"the break-even year", FigureKind::Count, "break_even_year", "", nullptr,
                     [](const ComparisonFigures& comparison, const ComparisonYearFigure&, int) {
                       return breakEvenYear(comparison.breakEven);
                     }});
  figures.push_back({"the break-even year less the principal repaid", FigureKind::Count,
                     "break_even_year_less_principal", "", nullptr,
                     [](const ComparisonFigures& comparison, const ComparisonYearFigure&, int) {
                       return breakEvenYear(comparison.breakEvenLessPrincipal);
                     }});
  figures.push_back({"the break-even year of the net cost", FigureKind::Count,
                     "break_even_year_net_cost", "", nullptr,
                     [](const ComparisonFigures& comparison, const ComparisonYearFigure&, int) {
                       return breakEvenYear(comparison.breakEvenNetCost);
                     }});
  figures.push_back(
      {"a refinance's simple payback in months, before tax", FigureKind::Count, "payback_months",
       "", nullptr, [](const ComparisonFigures& comparison, const ComparisonYearFigure&, int) {
         return comparison.paybackMonths ? countFigure(*comparison.paybackMonths) : noFigure();
       }});
  return figures;
}

// The total is the cumulative schedule's value in the comparison's last year. With the schedule as
// a template argument, each instance fits the pointer type of ComparedPlanFigure.
template <YearSchedule LoanPlan::*SCHEDULE>
FigureValue totalOf(const ComparisonFigures& figures, PlanLetter plan) {
  auto last = static_cast<std::size_t>(comparisonYears(figures));
  return singleFigure((comparedPlan(figures, plan).*SCHEDULE)[last]);
}

constexpr ComparedPlanFigure PLAN_FIGURES[] = {
    {"file", FigureKind::Text,
     [](const ComparisonFigures& figures, PlanLetter plan) {
       return textFigure(comparedFile(figures, plan));
     }},
    {"title", FigureKind::Text,
     [](const ComparisonFigures& figures, PlanLetter plan) {
       return textFigure(comparedPlan(figures, plan).planTitle);
     }},
    {"first_monthly_payment_dollars", FigureKind::Money,
     [](const ComparisonFigures& figures, PlanLetter plan) {
       return singleFigure(comparedPlan(figures, plan).monthlyPayment[1]);
     }},
    {"total_cost_dollars", FigureKind::Money, totalOf<&LoanPlan::cumulativeCost>},
    {"total_cost_today_dollars", FigureKind::Money, totalOf<&LoanPlan::cumulativeCostAdjusted>},
};

}  // namespace

// The extern declaration in the header gives this const object external linkage, which it would
// otherwise lack. The span only views PLAN_FIGURES, which lasts as long as the program.
const std::span<const ComparedPlanFigure> COMPARED_PLAN_FIGURES = PLAN_FIGURES;

// Both lists are built on the first call, whichever is asked for, and then kept for the rest of
// the program, so callers may hold the reference.
const std::vector<ComparisonYearFigure>& comparisonYearFigures(bool taxSaving) {
  static const std::vector<ComparisonYearFigure> figures = yearFigures(false);
  static const std::vector<ComparisonYearFigure> withSaving = yearFigures(true);
  return taxSaving ? withSaving : figures;
}

const std::vector<ComparisonYearFigure>& comparisonYearFigures(const ComparisonFigures& figures) {
  return comparisonYearFigures(figures.taxSavingRule.has_value());
}

// Returns views of string literals, which stay valid for good. A caller that puts the letter in a
// sentence must deal with Neither first, or the name comes out blank.
std::string_view cheaperLetter(CheaperPlan plan) {
  return plan == CheaperPlan::PlanA ? "A" : plan == CheaperPlan::PlanB ? "B" : "";
}

// The percentage takes over above a principal of $200,000: for $150,000 it would be $375, so the
// margin stays $500, while for $300,000 it is $750.
double comparisonTieMargin(const ComparisonFigures& figures) {
  return std::max(500.0,
                  0.0025 * double(std::max(figures.planA.principal(), figures.planB.principal())));
}

// With an offset of 5, comparison year 4 is loan year 9; with an offset of 0 the two counts agree.
int loanYearOf(const ComparisonFigures& figures, int year) {
  return year + figures.setup.offsetYear;
}

float upFrontCost(const LoanPlan& newLoan) {
  return static_cast<float>(double(newLoan.pointsPaid[1]) + double(newLoan.directCosts[1]));
}

// The clamp keeps a length outside the loan years from driving the row loops past the schedules; a
// negative length gives no rows at all.
int comparisonYears(const ComparisonFigures& figures) {
  return std::clamp(int{figures.setup.comparisonLength}, 0, int{MAX_LOAN_YEARS});
}

const LoanPlan& comparedPlan(const ComparisonFigures& figures, PlanLetter plan) {
  return plan == PlanLetter::A ? figures.planA : figures.planB;
}

const std::string& comparedFile(const ComparisonFigures& figures, PlanLetter plan) {
  return plan == PlanLetter::A ? figures.setup.planAFileName : figures.setup.planBFileName;
}

// Index 0 of a schedule is not a year of the comparison, so the span starts at index 1 and its
// first element is year 1. The years are clamped here too because comparisonFigures passes the
// setup's length as it stands.
BreakEven comparisonBreakEven(const LoanPlan& difference, int years,
                              YearSchedule LoanPlan::*cumulative) {
  int rows = std::clamp(years, 0, int{MAX_LOAN_YEARS});
  return breakEven(
      std::span<const float>((difference.*cumulative).data() + 1, static_cast<std::size_t>(rows)));
}

// The result holds references to `setup` and to the plans inside `result`, so both must outlive
// it; passing a temporary for either would leave them dangling.
ComparisonFigures comparisonFigures(const ComparisonSetup& setup, const ComparisonResult& result,
                                    std::optional<int> horizon) {
  int years = setup.comparisonLength;
  ComparisonFigures figures{
      setup,
      result.planA,
      result.planB,
      result.difference,
      comparisonBreakEven(result.difference, years),
      comparisonBreakEven(result.difference, years, &LoanPlan::cumulativeCostLessPrincipalAdjusted),
      std::nullopt,
      {},
      {},
      {},
      std::nullopt,
      result.taxSavingRule};
  // Only a comparison with an offset has PLAN B replacing a running loan, so a plain one keeps
  // nullopt.
  if (setup.offsetYear > 0) {
    figures.paybackMonths = paybackMonths(upFrontCost(result.planB), result.planA.monthlyPayment[1],
                                          result.planB.monthlyPayment[1]);
  }
  int rows = comparisonYears(figures);
  // One element more than the rows lets the year serve as the index: 30 years need 31 elements.
  // Element 0 stays 0, and the difference chart reads it as its starting point.
  figures.planANetToday.assign(static_cast<std::size_t>(rows) + 1, 0.0f);
  figures.planBNetToday.assign(static_cast<std::size_t>(rows) + 1, 0.0f);
  std::vector<float> difference;
  for (int year = 1; year <= rows; ++year) {
    auto y = static_cast<std::size_t>(year);
    const TaxRule& rule = result.taxSavingRule;
    figures.planANetToday[y] =
        static_cast<float>(netCost(result.planA, year, Dollars::Today, rule));
    figures.planBNetToday[y] =
        static_cast<float>(netCost(result.planB, year, Dollars::Today, rule));
    // Pushed from year 1 without a leading element, so its first value is year 1, the same layout
    // that comparisonBreakEven hands to breakEven.
    difference.push_back(
        static_cast<float>(double(figures.planBNetToday[y]) - double(figures.planANetToday[y])));
  }
  figures.breakEvenNetCost = breakEven(difference);
  figures.horizon = horizon;
  return figures;
}
