#pragma once
// The loan cost report: a heading block, the payments, interest and cost tables and the two
// total loan costs, described once and written line by line, each in its style, to a sink.
//
// The comparison analyzer builds its as-used report of one plan from the same pieces:
//   its own lines in place of the heading line (ReportStyle::Title),
//   writeHeadingBlock(plan, OutputTarget::TextFile, sink)  -- the as-used form is the file form
//   writePaymentsTable(plan, years, sink)
//   writeLeftoverPointsNote(amount, sink)                   -- PLAN B with the note only
//   writeInterestTable(plan, years, sink)
//   writeCostTable(plan, comparisonLength, sink)            -- ends at the underscore line
// where `years` is the plan's loanYears as loaded; the cost table's totals are not printed.

#include "engine/loan_plan.h"
#include "engine/number_text.h"
#include "engine/report_sink.h"

// A column of the report's year tables: the schedule it shows, one year a row, and the mask of
// its rows. The tables list them left to right after the year; a comparison's result files keep
// the same schedules in the same order.
struct ReportColumn {
  YearSchedule LoanPlan::*schedule;
  NumberMask mask;
};

inline constexpr ReportColumn PAYMENTS_COLUMNS[] = {
    {&LoanPlan::taxBracket, "###"_mask},
    {&LoanPlan::inflationRate, "    ##.##"_mask},
    {&LoanPlan::interestRate, "  ##.###"_mask},
    {&LoanPlan::originationPoints, " ##.## "_mask},
    {&LoanPlan::refinancePoints, " ##.## "_mask},
    {&LoanPlan::pointsPaid, "$$###,###.##"_mask},
    {&LoanPlan::directCosts, "$$#,###.##"_mask},
    {&LoanPlan::monthlyPayment, "$$###,###,###.##"_mask},
};
inline constexpr ReportColumn INTEREST_COLUMNS[] = {
    {&LoanPlan::interestPaid, "$$##,###,###.##"_mask},
    {&LoanPlan::deductiblePoints, "$$##,###,###.##"_mask},
    {&LoanPlan::taxSaving, "$$##,###,###.##"_mask},
    {&LoanPlan::principalPaid, "$$#,###,###.## "_mask},
    {&LoanPlan::remainingPrincipal, "$$###,###,###.##"_mask},
};
inline constexpr ReportColumn COST_COLUMNS[] = {
    {&LoanPlan::annualCost, "$$##,###,###"_mask},
    {&LoanPlan::annualCostAdjusted, "$$##,###,### "_mask},
    {&LoanPlan::cumulativeCost, "$$##,###,###"_mask},
    {&LoanPlan::cumulativeCostAdjusted, "$$##,###,### "_mask},
    {&LoanPlan::cumulativeCostLessPrincipal, "$$##,###,### "_mask},
    {&LoanPlan::cumulativeCostLessPrincipalAdjusted, "$$##,###,###"_mask},
};

// The whole report for the target: the heading line ("LENDAXIS     Version " and the version of
// engine/version.h, one blank fewer for the printer), then headingAccepted() (false ends the report
// there), the heading block, the three tables over years 1 .. stopYear - 1, a blank line and the
// two totals, and the closing lines: none for the monitor, ten blank lines for the printer, one for
// a text file. rowDone() follows every table row.
void writeLoanReport(const LoanPlan& plan, OutputTarget target, ReportSink& sink);

// The lines after the heading line: blank, planTitle, blank, the loan amount line, the three
// abbreviations (the FEY line ends in four blanks for Printer and TextFile) and a blank line.
void writeHeadingBlock(const LoanPlan& plan, OutputTarget form, ReportSink& sink);

// The tables, each with its headings, `years` rows (years 1 .. years, at most 60) of the year
// and its columns, its closing line and, for the first two, their totals and the two blank
// lines after them.
void writePaymentsTable(const LoanPlan& plan, int years, ReportSink& sink);
void writeInterestTable(const LoanPlan& plan, int years, ReportSink& sink);

// The sums of annualCost and annualCostAdjusted over the cost table's rows, in single precision.
struct CostTotals {
  float nominal = 0;
  float adjusted = 0;
};
// Those sums alone, without the table.
CostTotals costTotals(const LoanPlan& plan, int years);
// Headings, rows and the underscore line; returns the sums for the total lines.
CostTotals writeCostTable(const LoanPlan& plan, int years, ReportSink& sink);

// The three lines that say year 1's deductible points include `carriedDeduction` dollars of
// refinance points left over from the plan refinanced.
void writeLeftoverPointsNote(float carriedDeduction, ReportSink& sink);
