#pragma once
// The figures of a plan's report, one a schedule: its name in the CSV's columns and the JSON's
// members (snake_case, ending in its unit), and its heading on the page's year tables. The CSV
// and JSON list the year figures in this order; the page's tables are the report's own, column
// for column (engine/loan_report.h), each headed by its figure's heading here.

#include <span>
#include <string_view>

#include "engine/loan_plan.h"
#include "present/figure_value.h"

// How the page's list of inputs shows a schedule's value: "6.5 %", "1 point", "$3,500.00".
enum class InputUnit { Percent, Points, Dollars };

struct YearFigure {
  std::string_view name;
  YearSchedule LoanPlan::*schedule;
  std::string_view pageHeading;
  // An input's term in the page's list of inputs, and its unit there; a year of 0 points or
  // costs is no run of its own.
  std::string_view inputTerm = {};
  InputUnit unit = InputUnit::Percent;
  bool zeroIsNone = false;
};

// A figure of every year, after the "year" column.
inline constexpr YearFigure PLAN_YEAR_FIGURES[] = {
    {"interest_rate_percent", &LoanPlan::interestRate, "Interest rate (%)"},
    {"tax_bracket_percent", &LoanPlan::taxBracket, "Tax bracket (%)"},
    {"inflation_rate_percent", &LoanPlan::inflationRate, "Inflation (%)"},
    {"monthly_payment_dollars", &LoanPlan::monthlyPayment, "Monthly payment ($)"},
    {"principal_paid_dollars", &LoanPlan::principalPaid, "Principal paid ($)"},
    {"interest_paid_dollars", &LoanPlan::interestPaid, "Interest paid ($)"},
    {"points_paid_dollars", &LoanPlan::pointsPaid, "Points paid ($ at start of year)"},
    {"deductible_points_dollars", &LoanPlan::deductiblePoints, "Deductible points ($)"},
    {"tax_saving_dollars", &LoanPlan::taxSaving, "Tax saving ($ at end of year)"},
    {"direct_costs_dollars", &LoanPlan::directCosts, "Direct costs ($ at start of year)"},
    {"annual_cost_dollars", &LoanPlan::annualCost, "Annual cost, tax saving counted ($)"},
    {"cumulative_cost_dollars", &LoanPlan::cumulativeCost, "Cumulative cost ($)"},
    {"inflation_factor", &LoanPlan::inflationFactor, ""},
    {"annual_cost_today_dollars", &LoanPlan::annualCostAdjusted, "Annual cost (today's $)"},
    {"cumulative_cost_today_dollars", &LoanPlan::cumulativeCostAdjusted,
     "Cumulative cost (today's $)"},
    {"cumulative_cost_less_principal_dollars", &LoanPlan::cumulativeCostLessPrincipal,
     "Cumulative cost less principal paid ($)"},
    {"cumulative_cost_less_principal_today_dollars", &LoanPlan::cumulativeCostLessPrincipalAdjusted,
     "Cumulative cost less principal paid (today's $)"},
    {"principal_left_dollars", &LoanPlan::remainingPrincipal, "Principal left ($ at end of year)"},
};

// The inputs of a year, as the plan file holds them (the JSON's "inputs").
inline constexpr YearFigure PLAN_INPUT_FIGURES[] = {
    {"interest_rate_percent", &LoanPlan::interestRate, "Interest rate (%)", "Interest rate"},
    {"tax_bracket_percent", &LoanPlan::taxBracket, "Tax bracket (%)", "Tax bracket"},
    {"origination_points_percent", &LoanPlan::originationPoints,
     "Origination points (% at start of year)", "Origination points", InputUnit::Points, true},
    {"refinance_points_percent", &LoanPlan::refinancePoints,
     "Refinance points (% at start of year)", "Refinance points", InputUnit::Points, true},
    {"direct_costs_dollars", &LoanPlan::directCosts, "Direct costs ($ at start of year)",
     "Direct costs", InputUnit::Dollars, true},
    {"inflation_rate_percent", &LoanPlan::inflationRate, "Inflation (%)", "Inflation"},
};

// A figure of the plan as a whole: its member in the plan's JSON object.
struct PlanFigure {
  std::string_view jsonKey;
  FigureKind kind;
  FigureValue (*value)(const LoanPlan& plan);
};

// The figures that open the JSON's "inputs", before the schedules: length, stop year, principal.
extern const std::span<const PlanFigure> PLAN_LENGTH_FIGURES;
// The report's two total loan costs, as paid and in today's dollars.
extern const std::span<const PlanFigure> PLAN_TOTAL_FIGURES;

// The column name of the schedule's year figure; empty for a schedule that is none.
std::string_view figureName(YearSchedule LoanPlan::*schedule);
// The page heading of the schedule's figure, a year figure's or an input's; empty for none.
std::string_view pageHeading(YearSchedule LoanPlan::*schedule);
