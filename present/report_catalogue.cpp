/*
 * Supplies the figures that describe a plan as a whole, as two tables of key, kind and value
 * function. A reader walks a table through the header's spans and calls each function on a
 * computed plan, so the tables' order is the order of reading.
 */
#include "present/report_catalogue.h"

#include "engine/loan_report.h"
#include "present/plan_figures.h"

namespace {

// Takes the totals through year stopYear - 1; both total figures call it, each for one member.
CostTotals totalsOf(const LoanPlan& plan) {
  return costTotals(plan, planYears(plan));
}

constexpr PlanFigure LENGTH_FIGURES[] = {
    {"loan_years", FigureKind::Years,
     [](const LoanPlan& plan) { return singleFigure(plan.loanYears); }},
    {"stop_year", FigureKind::Count,
     [](const LoanPlan& plan) { return countFigure(plan.stopYear); }},
    {"principal_dollars", FigureKind::Money,
     [](const LoanPlan& plan) { return singleFigure(plan.principal()); }},
};

constexpr PlanFigure TOTAL_FIGURES[] = {
    {"total_cost_dollars", FigureKind::Money,
     [](const LoanPlan& plan) { return singleFigure(totalsOf(plan).nominal); }},
    {"total_cost_today_dollars", FigureKind::Money,
     [](const LoanPlan& plan) { return singleFigure(totalsOf(plan).adjusted); }},
};

}  // namespace

const std::span<const PlanFigure> PLAN_LENGTH_FIGURES = LENGTH_FIGURES;
const std::span<const PlanFigure> PLAN_TOTAL_FIGURES = TOTAL_FIGURES;
