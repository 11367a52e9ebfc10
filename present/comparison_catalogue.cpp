#include "present/comparison_catalogue.h"

#include <algorithm>

#include "engine/loan_report.h"
#include "present/plan_figures.h"

namespace {

// COST_COLUMNS holds the six costs of a result file's cost section and of the difference file in
// their order; each plan's columns are its cumulative costs, the last four.
constexpr std::size_t FIRST_CUMULATIVE = 2;

FigureValue yearValue(const ComparisonFigures&, const ComparisonYearFigure&, int year) {
  return countFigure(year);
}

template <PlanLetter PLAN>
FigureValue planValue(const ComparisonFigures& figures, const ComparisonYearFigure& figure,
                      int year) {
  return singleFigure(
      (comparedPlan(figures, PLAN).*figure.schedule)[static_cast<std::size_t>(year)]);
}

FigureValue differenceValue(const ComparisonFigures& figures, const ComparisonYearFigure& figure,
                            int year) {
  return singleFigure((figures.difference.*figure.schedule)[static_cast<std::size_t>(year)]);
}

FigureValue cheaperValue(const ComparisonFigures& figures, const ComparisonYearFigure&, int) {
  CheaperPlan cheaper = figures.breakEven.cheaper;
  return textFigure(cheaper == CheaperPlan::Neither ? "same" : std::string(cheaperLetter(cheaper)));
}

// A break-even year, none when the two cost the same.
FigureValue breakEvenYear(const BreakEven& breakEven) {
  return breakEven.cheaper == CheaperPlan::Neither ? noFigure() : countFigure(breakEven.year);
}

std::vector<ComparisonYearFigure> yearFigures() {
  std::vector<ComparisonYearFigure> figures;
  figures.push_back({"year", FigureKind::Count, "year", "year", nullptr, yearValue});
  auto add = [&figures](std::string_view words, std::string_view prefix, std::size_t first,
                        auto value) {
    for (std::size_t i = first; i < std::size(COST_COLUMNS); ++i) {
      YearSchedule LoanPlan::*schedule = COST_COLUMNS[i].schedule;
      std::string name = std::string(prefix) + std::string(figureName(schedule));
      figures.push_back({std::string(words) + " " + std::string(figureName(schedule)),
                         FigureKind::Money, name, name, schedule, value});
    }
  };
  add("PLAN A's", "plan_a_", FIRST_CUMULATIVE, planValue<PlanLetter::A>);
  add("PLAN B's", "plan_b_", FIRST_CUMULATIVE, planValue<PlanLetter::B>);
  add("PLAN B minus PLAN A:", "b_minus_a_", 0, differenceValue);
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
  figures.push_back(
      {"a refinance's payback in months", FigureKind::Count, "payback_months", "", nullptr,
       [](const ComparisonFigures& comparison, const ComparisonYearFigure&, int) {
         return comparison.paybackMonths ? countFigure(*comparison.paybackMonths) : noFigure();
       }});
  return figures;
}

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

const std::span<const ComparedPlanFigure> COMPARED_PLAN_FIGURES = PLAN_FIGURES;

const std::vector<ComparisonYearFigure>& comparisonYearFigures() {
  static const std::vector<ComparisonYearFigure> figures = yearFigures();
  return figures;
}

std::string_view cheaperLetter(CheaperPlan plan) {
  return plan == CheaperPlan::PlanA ? "A" : plan == CheaperPlan::PlanB ? "B" : "";
}

float upFrontCost(const LoanPlan& newLoan) {
  return static_cast<float>(double(newLoan.pointsPaid[1]) + double(newLoan.directCosts[1]));
}

int comparisonYears(const ComparisonFigures& figures) {
  return std::clamp(int{figures.setup.comparisonLength}, 0, int{MAX_LOAN_YEARS});
}

const LoanPlan& comparedPlan(const ComparisonFigures& figures, PlanLetter plan) {
  return plan == PlanLetter::A ? figures.planA : figures.planB;
}

const std::string& comparedFile(const ComparisonFigures& figures, PlanLetter plan) {
  return plan == PlanLetter::A ? figures.setup.planAFileName : figures.setup.planBFileName;
}

BreakEven comparisonBreakEven(const LoanPlan& difference, int years,
                              YearSchedule LoanPlan::*cumulative) {
  int rows = std::clamp(years, 0, int{MAX_LOAN_YEARS});
  return breakEven(
      std::span<const float>((difference.*cumulative).data() + 1, static_cast<std::size_t>(rows)));
}

ComparisonFigures comparisonFigures(const ComparisonSetup& setup, const ComparisonResult& result) {
  int years = setup.comparisonLength;
  ComparisonFigures figures{
      setup,
      result.planA,
      result.planB,
      result.difference,
      comparisonBreakEven(result.difference, years),
      comparisonBreakEven(result.difference, years, &LoanPlan::cumulativeCostLessPrincipalAdjusted),
      std::nullopt};
  if (setup.offsetYear > 0) {
    figures.paybackMonths = paybackMonths(upFrontCost(result.planB), result.planA.monthlyPayment[1],
                                          result.planB.monthlyPayment[1]);
  }
  return figures;
}
