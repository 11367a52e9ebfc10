#pragma once
// The three temporary files of a comparison run: each plan's results as the comparison used
// them, and the year-by-year difference PLAN B minus PLAN A of their costs; their bytes, and
// what their readers take from them.
// The reports are made from what these files give back, so every value passes through its
// plain text (seven significant digits) between the computation and the reports.

#include <optional>
#include <string>
#include <string_view>

#include "analysis/plan_contents.h"
#include "engine/loan_plan.h"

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
