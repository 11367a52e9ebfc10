#pragma once
// The three temporary files of a comparison run: each plan's results as the comparison used
// them, and the year-by-year difference PLAN B minus PLAN A of their costs; their bytes, and
// what their readers take from them.
// The reports are made from what these files give back, so every value passes through its
// plain text (seven significant digits) between the computation and the reports. A caller that
// needs no bytes takes the same figures without the text (ResultFigures).

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/plan_contents.h"
#include "engine/loan_plan.h"
#include "engine/loan_report.h"

constexpr std::string_view PLAN_A_RESULTS = "AOUT#Q9P.#-_";
constexpr std::string_view PLAN_B_RESULTS = "BOUT#Q9P.#-_";
constexpr std::string_view DIFFERENCE_RESULTS = "DOUT#Q9P.#-_";

// The result file of the plan: the quoted title; loanYears, stopYear, principal; then for the
// loanYears years the eight values of the payments table, the five of the interest table and
// the six of the cost table; then filler cost lines (no annual cost, the final cumulative
// costs) up to comparisonLength. Lines end in CR LF, and the byte 1A follows the last one.
std::string resultFileBytes(const LoanPlan& plan, int comparisonLength);

// What the loaders take from a result file's bytes, over a copy of `plan`: the title, length and
// principal, the payments and interest sections for the loanYears read, and the cost section
// for comparisonLength years. Nothing is shown; the first cause of refusal met is given.
PlanReading<LoanPlan> readAsUsedResults(std::string_view fileBytes, const LoanPlan& plan,
                                        int comparisonLength);
// What the summary loader takes from the difference file's bytes: the six cost schedules for
// comparisonLength years, over a copy of `plan`.
PlanReading<LoanPlan> readSummaryResults(std::string_view fileBytes, const LoanPlan& plan,
                                         int comparisonLength);

// The difference file made from the bytes of both result files, each read to the end of the
// cost lines the comparison needs, with the refusal of each.
struct DifferenceReading {
  std::string fileBytes;
  std::optional<PlanRefusal> planARefusal;
  std::optional<PlanRefusal> planBRefusal;
};
DifferenceReading differenceFileFrom(std::string_view planABytes, std::string_view planBBytes,
                                     int comparisonLength);

// A value as a result file gives it back: the single that its plain text reads as (0 for a text
// that is no number, " inf" and " nan").
float resultFileValue(float value);

// What the readers take from a result file, made without its text: each value as
// resultFileValue gives it back. The plan's title is the one a plan file gave (no 1A byte).
template <std::size_t N>
using SectionLines = std::array<std::array<float, N>, MAX_LOAN_YEARS + 1>;
struct ResultFigures {
  PlanFileHeader header;  // a plan's result file only
  int years = 0;          // the payments and interest lines, from the length read back
  int rows = 0;           // the cost lines the readers take: the comparison's years
  SectionLines<std::size(PAYMENTS_COLUMNS)> payments{};  // years 1 .. years
  SectionLines<std::size(INTEREST_COLUMNS)> interest{};
  SectionLines<std::size(COST_COLUMNS)> costs{};  // years 1 .. rows, filler lines included
};

// The figures of resultFileBytes(plan, comparisonLength).
ResultFigures resultFigures(const LoanPlan& plan, int comparisonLength);
// The figures of the difference file made from both plans' result files: PLAN B's cost lines
// less PLAN A's, each taken back through its text once more.
ResultFigures differenceFigures(const ResultFigures& planA, const ResultFigures& planB);

// What readAsUsedResults takes from a plan's result file, into `plan`.
void storeAsUsedFigures(LoanPlan& plan, const ResultFigures& figures);
// What readSummaryResults takes from the difference file: the cost lines alone.
void storeSummaryFigures(LoanPlan& plan, const ResultFigures& difference);
