#pragma once
// The bottom line of a completed comparison run, from what its result files give back: each
// plan as the comparison used it, the yearly difference PLAN B minus PLAN A, the break-even
// years with and without the principal repaid, and a refinance's payback; as plain sentences,
// CSV records, JSON and a chart.

#include <optional>
#include <string>

#include "analysis/comparison.h"
#include "analysis/comparison_setup.h"
#include "cli/break_even.h"
#include "cli/shortest_float.h"
#include "cli/svg_chart.h"
#include "engine/loan_plan.h"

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
};

// The figures of a run that did not stop, from the as-used plans and the difference it gives.
ComparisonFigures comparisonFigures(const ComparisonSetup& setup, const ComparisonResult& result);

// The break-even of one of the difference file's cumulative costs, in today's dollars unless
// another is named.
BreakEven comparisonBreakEven(
    const LoanPlan& difference, int years,
    YearSchedule LoanPlan::*cumulative = &LoanPlan::cumulativeCostAdjusted);

// Each plan's title, first monthly payment and total cost with and without inflation; which
// costs less in today's dollars, and by how much, with and without inflation; the break-even,
// then the break-even less the principal repaid; a refinance's payback; lines of at most 80
// columns, a sentence's further lines indented.
std::string comparisonSummary(const ComparisonFigures& figures);

// A record a year: each plan's four cumulative costs, the six differences B minus A, then the
// cheaper plan ("A", "B" or "same"), the break-even year and the break-even year less the
// principal repaid (each empty when the two cost the same), and the payback months (empty for a
// plain comparison or none) on every row.
std::string comparisonCsv(const ComparisonFigures& figures, Precision precision);

// The comparison's set-up, both plans with their totals, the CSV's rows as objects, the two
// break-evens and the payback months (null for a plain comparison or none).
std::string comparisonJson(const ComparisonFigures& figures, Precision precision);

// Both plans' cumulative cost in today's dollars by year, the break-even year marked.
Chart comparisonChart(const ComparisonFigures& figures);
// PLAN B minus PLAN A cumulative cost in today's dollars by year, from 0 at year 0, with the zero
// line and the break-even year marked: the gap that two nearly equal curves hide.
Chart differenceChart(const ComparisonFigures& figures);
