#pragma once
// The figures of a completed comparison run, from what its result files give back: each plan as
// the comparison used it, the yearly difference PLAN B minus PLAN A, the break-even years with
// and without the principal repaid, and a refinance's payback. Its catalogues list the figures of
// a year's record (CSV and JSON, in this order) and of each plan (JSON), each under its name in
// every format that lists it (an empty name: not in that format).

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/break_even.h"
#include "analysis/comparison.h"
#include "analysis/comparison_setup.h"
#include "engine/loan_plan.h"
#include "present/figure_value.h"

struct ComparisonFigures {
  const ComparisonSetup& setup;
  const LoanPlan& planA;  // as loaded from its result file
  const LoanPlan& planB;
  const LoanPlan& difference;  // the difference file in the six cost schedules
  BreakEven breakEven;
  BreakEven breakEvenLessPrincipal;
  // A refinance's: PLAN B's points paid and direct costs of its first year, paid back by its
  // first monthly payment's fall below PLAN A's. nullopt for a plain comparison, and where the
  // payment does not fall.
  std::optional<int> paybackMonths;
  // Each plan's net cost today if the loan ends at the end of a year (analysis/loan_rates.h),
  // years 0 .. the comparison's length, and the break-even of their difference B minus A.
  std::vector<float> planANetToday;
  std::vector<float> planBNetToday;
  BreakEven breakEvenNetCost;
  std::optional<int> horizon;  // the year the loan ends for the buyer, where one is given
  std::optional<TaxSavingRule> taxSavingRule = std::nullopt;  // the run's, where it had one
};

// The figures of a run that did not stop, from the as-used plans and the difference it gives.
ComparisonFigures comparisonFigures(const ComparisonSetup& setup, const ComparisonResult& result,
                                    std::optional<int> horizon = std::nullopt);

// The break-even of one of the difference file's cumulative costs, in today's dollars unless
// another is named.
BreakEven comparisonBreakEven(
    const LoanPlan& difference, int years,
    YearSchedule LoanPlan::*cumulative = &LoanPlan::cumulativeCostAdjusted);

struct ComparisonYearFigure {
  std::string name;  // in words
  FigureKind kind = FigureKind::Money;
  std::string csvColumn;                       // a field of each year's record
  std::string jsonKey;                         // a member of each year's object
  YearSchedule LoanPlan::*schedule = nullptr;  // of the plan it is taken from, if any
  FigureValue (*value)(const ComparisonFigures& figures, const ComparisonYearFigure& figure,
                       int year) = nullptr;
};

// The year figures: the year, each plan's cumulative costs (with `taxSaving`, then its tax
// saving) and the six differences B minus A, named as the plan figures name their schedules,
// then the bottom line on every row.
const std::vector<ComparisonYearFigure>& comparisonYearFigures(bool taxSaving = false);
// Those of the comparison: with each plan's tax saving where a tax saving rule made it.
const std::vector<ComparisonYearFigure>& comparisonYearFigures(const ComparisonFigures& figures);

struct ComparedPlanFigure {
  std::string_view jsonKey;
  FigureKind kind;
  FigureValue (*value)(const ComparisonFigures& figures, PlanLetter plan);
};

// Each plan's file, title, first monthly payment and total costs.
extern const std::span<const ComparedPlanFigure> COMPARED_PLAN_FIGURES;

// Net costs today that differ by less than this cost practically the same: $500, or 0.25 % of the
// larger of the two principals where that is more.
double comparisonTieMargin(const ComparisonFigures& figures);
// The comparison's year as PLAN A's original loan counts it: the year after the OFFSET's.
int loanYearOf(const ComparisonFigures& figures, int year);

// "A", "B", or empty for neither.
std::string_view cheaperLetter(CheaperPlan plan);
// The new loan's points paid and direct costs of its first year: what a lower payment pays back.
float upFrontCost(const LoanPlan& newLoan);

// The years of the comparison's rows, and the plan of a letter as the comparison used it.
int comparisonYears(const ComparisonFigures& figures);
const LoanPlan& comparedPlan(const ComparisonFigures& figures, PlanLetter plan);
const std::string& comparedFile(const ComparisonFigures& figures, PlanLetter plan);
