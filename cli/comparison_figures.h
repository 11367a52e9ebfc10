#pragma once
// The bottom line of a completed comparison run, from what its result files give back: each
// plan as the comparison used it, the yearly difference PLAN B minus PLAN A, and the break-even
// year; as plain sentences, CSV records, JSON and a chart.

#include <string>

#include "cli/break_even.h"
#include "cli/svg_chart.h"
#include "engine/loan_plan.h"
#include "state/program.h"

struct ComparisonFigures {
  const ComparisonSetup& setup;
  const LoanPlan& planA;  // as loaded from its result file
  const LoanPlan& planB;
  const LoanPlan& difference;  // the difference file in the six cost schedules
  BreakEven breakEven;
};

// The break-even of the difference file's cumulative costs in today's dollars.
BreakEven comparisonBreakEven(const LoanPlan& difference, int years);

// Each plan's title, first monthly payment and total cost with and without inflation; which
// costs less in today's dollars, and by how much, with and without inflation; the break-even.
std::string comparisonSummary(const ComparisonFigures& figures);

// A record a year: each plan's four cumulative costs, the six differences B minus A, then the
// cheaper plan ("A", "B" or "same") and the break-even year (empty when the same) on every row.
std::string comparisonCsv(const ComparisonFigures& figures);

// The comparison's set-up, both plans with their totals, the CSV's rows as objects and the
// break-even.
std::string comparisonJson(const ComparisonFigures& figures);

// Both plans' cumulative cost in today's dollars by year, the break-even year marked.
Chart comparisonChart(const ComparisonFigures& figures);
