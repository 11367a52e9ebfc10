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

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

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

inline constexpr std::string_view HYPHENS =
    "-------------------------------------------------------------------------------";
inline constexpr std::string_view UNDERSCORES =
    "_______________________________________________________________________________";

// A year table of the report: its headings (a blank line follows them), one row a year of the
// year and the columns, the line under the rows, and the sums of `totals` over the rows; with
// `totalsLine`, the sums follow on one line in their masks after `totalsIndent` blanks, then
// two blank lines.
struct YearTable {
  std::span<const std::string_view> headings;
  NumberMask yearMask;
  std::span<const ReportColumn> columns;
  std::string_view rule;
  std::span<const ReportColumn> totals;  // each summed schedule with the mask of its total
  bool totalsLine;
  std::size_t totalsIndent = 0;
};

using ColumnSums = std::array<float, 4>;

inline constexpr std::string_view PAYMENTS_TABLE_HEADINGS[] = {
    "YEAR TAX BRKT  INFL  LOAN %   SOY POINTS      $POINTS   $DIRECT    MONTHLY PMT.",
    "        FEY    FEY     FEY   ORIG.  REFIN.        SOY       SOY            FEY",
};
inline constexpr ReportColumn PAYMENTS_TOTALS[] = {
    {&LoanPlan::pointsPaid, "$$##,###,###.##"_mask},
    {&LoanPlan::directCosts, "$$#,###.##"_mask},
};
// The year's "###" and the blanks up to column 8 are one mask; the totals stand under their
// columns from column 39.
inline constexpr YearTable PAYMENTS_TABLE = {.headings = PAYMENTS_TABLE_HEADINGS,
                                             .yearMask = "###    "_mask,
                                             .columns = PAYMENTS_COLUMNS,
                                             .rule = HYPHENS,
                                             .totals = PAYMENTS_TOTALS,
                                             .totalsLine = true,
                                             .totalsIndent = 38};

inline constexpr std::string_view INTEREST_TABLE_HEADINGS[] = {
    "YEAR  LOAN INTEREST   DEDUCT. PTS.   TAX DEDUCT.  PRINCIPAL PAID     PRIN. LEFT",
    "           FEY            FEY             EOY         FEY                 EOY",
};
inline constexpr ReportColumn INTEREST_TOTALS[] = {
    {&LoanPlan::interestPaid, "  $$###,###,###.## "_mask},
    {&LoanPlan::deductiblePoints, "$$#,###,###.##"_mask},
    {&LoanPlan::taxSaving, "$$##,###,###.##"_mask},
    {&LoanPlan::principalPaid, "$$#,###,###.##"_mask},
};
inline constexpr YearTable INTEREST_TABLE = {.headings = INTEREST_TABLE_HEADINGS,
                                             .yearMask = "###"_mask,
                                             .columns = INTEREST_COLUMNS,
                                             .rule = HYPHENS,
                                             .totals = INTEREST_TOTALS,
                                             .totalsLine = true};

inline constexpr std::string_view COST_TABLE_HEADINGS[] = {
    "YEAR|   ANNUAL LOAN COST    |   CUMULATIVE LOAN COST  |   CUM. COST MINUS ",
    "    | (INCLUDES TAX BENEFIT)|                         |   PRINCIPAL PAYMENTS",
    "    |             ADJ. FOR  |              ADJ. FOR   |               ADJ. FOR",
    "    |  NOMINAL   INFLATION  |   NOMINAL   INFLATION   |   NOMINAL    INFLATION",
};
inline constexpr NumberMask TOTAL_COST_MASK = "$$###,###,###.##"_mask;
// Nominal, then adjusted: the two totals that end the whole report, each on a line of its own.
inline constexpr ReportColumn COST_TOTALS[] = {
    {&LoanPlan::annualCost, TOTAL_COST_MASK},
    {&LoanPlan::annualCostAdjusted, TOTAL_COST_MASK},
};
inline constexpr YearTable COST_TABLE = {.headings = COST_TABLE_HEADINGS,
                                         .yearMask = "##"_mask,
                                         .columns = COST_COLUMNS,
                                         .rule = UNDERSCORES,
                                         .totals = COST_TOTALS,
                                         .totalsLine = false};

static_assert(std::size(PAYMENTS_TOTALS) <= ColumnSums{}.size() &&
              std::size(INTEREST_TOTALS) <= ColumnSums{}.size() &&
              std::size(COST_TOTALS) <= ColumnSums{}.size());

// The sums of the columns `totals` over the rows, in the rows' order, each in single precision.
ColumnSums columnSums(const LoanPlan& plan, std::span<const ReportColumn> totals, int years);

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
