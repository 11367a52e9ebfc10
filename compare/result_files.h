#pragma once
// The three temporary files of a comparison run, kept in defaultPath (or in memory, when the
// program's resultFiles say so): each plan's results as the comparison used them, and the
// year-by-year difference PLAN B minus PLAN A of their costs.
// The reports are made from what these files give back, so every value passes through its
// plain text (seven significant digits) between the computation and the reports.

#include <optional>
#include <string>
#include <string_view>

#include "files/plan_contents.h"
#include "state/program.h"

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

// Writes the plan's result file as defaultPath + name. False after the error message of a file
// that could not be written.
bool writeResultFile(Program& program, std::string_view name);

// Reads the cost sections of both plans' result files, prints the progress lines and writes the
// difference file: comparisonLength lines of the six costs, B minus A. False after the message
// of a file that could not be read or written.
bool writeDifferenceFile(Program& program);

// Loads a plan's result file into the plan: title, length, principal, the schedules of the
// payments and interest tables for loanYears years, and the cost schedules for comparisonLength
// years. False, with the plan unchanged, after the message of a file that could not be read.
bool loadAsUsedResults(Program& program, std::string_view name);

// Loads the difference file into the six cost schedules for comparisonLength years.
bool loadSummaryResults(Program& program);

// Deletes the three files, A, B, then the difference; a file that cannot be deleted gets its
// error message and the next one is deleted all the same.
void deleteResultFiles(Program& program);
