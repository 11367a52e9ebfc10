#pragma once
// One plan's figures for scripts and spreadsheets: a row for each year of the loan with every
// figure of the computation, as CSV records, as JSON with the plan's title, file name, inputs
// and totals, and as a chart of the cumulative cost and the principal left.

#include <span>
#include <string>
#include <string_view>

#include "engine/loan_plan.h"
#include "engine/loan_report.h"
#include "present/json_writer.h"
#include "present/report_catalogue.h"
#include "present/svg_chart.h"

// The year figures of the catalogue, after the "year" column, in this order.
extern const std::span<const YearFigure> YEAR_FIGURES;

// The years of the computed plan's tables: 1 .. stopYear - 1.
int planYears(const LoanPlan& plan);

// The header record: "plan_file," first when `withFileColumn`, then "year" and the figures.
void appendPlanCsvHeader(std::string& out, bool withFileColumn);
// A record for each year of the computed plan, after its file name when `withFileColumn`.
void appendPlanCsvRows(std::string& out, const LoanPlan& plan, std::string_view fileName,
                       bool withFileColumn, Precision precision);

// One plan as a JSON object: "file", "title", "inputs" (loan_years, stop_year,
// principal_dollars and the six input schedules over the loan's years), "years" (the CSV's
// rows as objects) and the two total loan costs of the report.
void appendPlanJson(JsonWriter& json, const LoanPlan& plan, std::string_view fileName);

// The chart of the computed plan: cumulative cost with and without inflation, and the principal
// left, from year 0 (no cost, the whole principal) to its last year.
Chart planChart(const LoanPlan& plan);
// The page's two charts of the computed plan: the principal still owed by year, from the whole
// principal at year 0; and the cumulative cost by year, as paid and in today's dollars.
Chart planBalanceChart(const LoanPlan& plan);
Chart planCostChart(const LoanPlan& plan);
