#pragma once
// What a plan file holds, read from its bytes: the title; loanYears, stopYear and principal; then
// for each of the 60 years directCosts, inflationRate, interestRate, originationPoints,
// refinancePoints and taxBracket. Nothing is shown and nothing outside the result changes; a
// file that cannot give the items asked of it is refused with the cause, for the caller to tell.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/item_reader.h"
#include "engine/loan_plan.h"

// Why a file cannot give the items asked of it; the first cause met counts.
enum class PlanRefusal {
  EndedEarly,      // the file ends before the last item asked for
  NumberTooLarge,  // a number beyond its field: the single range, or 16 bits for stopYear
};

// The fields read, or the cause of refusal. Refused fields hold what came before the cause and
// are not to be stored.
template <typename Fields>
struct PlanReading {
  Fields fields{};
  std::optional<PlanRefusal> refusal;
};

// The first two lines of a plan file, which the comparison's result files begin with too.
struct PlanFileHeader {
  std::string planTitle;
  float loanYears = 0;
  std::int16_t stopYear = 0;
  float principal = 0;
};

// One year line, its six values in the order they stand in the file.
struct PlanYearLine {
  float directCosts = 0;
  float inflationRate = 0;
  float interestRate = 0;
  float originationPoints = 0;
  float refinancePoints = 0;
  float taxBracket = 0;
};

struct PlanContents {
  PlanFileHeader header;
  int yearLines = 0;  // years[1 .. yearLines] were read; the rest are 0
  std::array<PlanYearLine, MAX_LOAN_YEARS + 1> years{};
};

// What the comparison's file prompt takes from a plan file.
struct PlanTitleAndLength {
  std::string planTitle;
  std::int16_t loanYears = 0;  // the first item of line 2, rounded to a whole number
};

// The whole file: the header and all 60 year lines.
PlanReading<PlanContents> readPlanContents(std::string_view fileBytes);

// PLAN A of a refinance comparison after its OFFSET year: the header; the first offsetYear year
// lines, read and dropped; then the lines of the years that remain of the loan (loanYears less
// offsetYear, within the 60 lines), which become years 1, 2, ... The lines after them are not
// read, so a file may end or hold anything there.
PlanReading<PlanContents> readRemainingYears(std::string_view fileBytes, int offsetYear);

// The title and the loan length only.
PlanReading<PlanTitleAndLength> readPlanTitleAndLength(std::string_view fileBytes);

// The header from a reader at the start of a file; a fault stays in the reader.
PlanFileHeader readPlanHeader(ItemReader& reader);

// The refusal for the first fault the reader met; nullopt when every item asked for was read.
std::optional<PlanRefusal> planRefusal(const ItemReader& reader);

// The rows a year loop "1 to years" covers, for a count held as a single: its whole part, kept
// within 0..60 so that no loop leaves the schedules.
int yearRows(float years);

// The header into the plan's title, loanYears, stopYear and principal.
void storePlanHeader(LoanPlan& plan, const PlanFileHeader& header);

// What a load stores of each year line read: all six values, or the plan's own loan terms
// alone, which leaves the inflation and tax bracket in memory as they are.
enum class StoredValues { All, LoanTerms };

// The header and the stored values of the year lines read, into the plan.
void storePlanContents(LoanPlan& plan, const PlanContents& contents,
                       StoredValues stored = StoredValues::All);

// Appends the first two lines of a plan file, which the comparison's result files share: the
// quoted title, then loanYears, stopYear and principal in print zones. A double quote in the
// title, which the file cannot carry, is written as an apostrophe.
void appendPlanHeader(std::string& file, const LoanPlan& plan);

// The bytes of the plan file for these inputs: 62 lines ending in CR LF, then 1A. A double quote
// in the title, which the file cannot carry, is written as an apostrophe.
std::string planFileBytes(const LoanPlan& plan);
