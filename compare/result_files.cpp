#include "compare/result_files.h"

#include <array>
#include <cerrno>
#include <optional>
#include <span>

#include "engine/number_text.h"
#include "files/error_trap.h"
#include "files/item_reader.h"
#include "files/plan_contents.h"
#include "files/plan_file.h"
#include "files/text_file.h"

namespace {

using Schedule = YearSchedule LoanPlan::*;

// The sections of a result file, each in the column order of its table in the loan report.
constexpr Schedule PAYMENTS_SECTION[] = {
    &LoanPlan::taxBracket,        &LoanPlan::inflationRate,   &LoanPlan::interestRate,
    &LoanPlan::originationPoints, &LoanPlan::refinancePoints, &LoanPlan::pointsPaid,
    &LoanPlan::directCosts,       &LoanPlan::monthlyPayment,
};
constexpr Schedule INTEREST_SECTION[] = {
    &LoanPlan::interestPaid,  &LoanPlan::deductiblePoints,   &LoanPlan::taxSaving,
    &LoanPlan::principalPaid, &LoanPlan::remainingPrincipal,
};
constexpr Schedule COST_SECTION[] = {
    &LoanPlan::annualCost,
    &LoanPlan::annualCostAdjusted,
    &LoanPlan::cumulativeCost,
    &LoanPlan::cumulativeCostAdjusted,
    &LoanPlan::cumulativeCostLessPrincipal,
    &LoanPlan::cumulativeCostLessPrincipalAdjusted,
};
// The cost section's first two columns are the annual costs; a filler line has 0 there.
constexpr std::size_t ANNUAL_COLUMNS = 2;

using CostRow = std::array<float, std::size(COST_SECTION)>;

void appendNumbers(std::string& file, std::span<const float> values) {
  PrintLine line;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) printZone(line);
    printNumber(line, values[i]);
  }
  appendFileLine(file, line.text);
}

template <std::size_t N>
void appendSectionLine(std::string& file, const LoanPlan& plan, const Schedule (&section)[N],
                       std::size_t year) {
  std::array<float, N> values{};
  for (std::size_t i = 0; i < N; ++i) values[i] = (plan.*section[i])[year];
  appendNumbers(file, values);
}

template <std::size_t N>
void readSectionLine(ItemReader& reader, LoanPlan& plan, const Schedule (&section)[N],
                     std::size_t year) {
  for (Schedule schedule : section) (plan.*schedule)[year] = readSingleItem(reader).value_or(0);
}

void skipItems(ItemReader& reader, int count) {
  for (int i = 0; i < count; ++i) readSingleItem(reader);
}

CostRow readCostRow(ItemReader& reader) {
  CostRow row{};
  for (float& value : row) value = readSingleItem(reader).value_or(0);
  return row;
}

std::string pathOf(const Program& program, std::string_view name) {
  return program.directories.defaultPath + std::string(name);
}

// The three files are written, read and deleted only here: in defaultPath, or in the program's
// memory when the run keeps them there.
// Writes the bytes as the file; false after the error message.
bool writeWhole(Program& program, std::string_view name, const std::string& bytes) {
  program.errors.fileErrorFlag = 0;
  if (program.resultFiles.inMemory) {
    program.resultFiles.files.insert_or_assign(std::string(name), bytes);
    return true;
  }
  if (int error = recreateFile(program.fileSystem, pathOf(program, name), bytes); error != 0) {
    generalTrap(program, errorNumberForHost(error));
    return false;
  }
  return true;
}

// The file's items; nullopt after the message of a file that cannot be opened.
std::optional<ItemReader> openResults(Program& program, std::string_view name) {
  if (!program.resultFiles.inMemory) return openItemFile(program, pathOf(program, name));
  program.errors.fileErrorFlag = 0;
  auto found = program.resultFiles.files.find(name);
  if (found == program.resultFiles.files.end()) {
    generalTrap(program, error_number::FILE_NOT_FOUND);
    return std::nullopt;
  }
  return itemReaderFor(found->second);
}

// A file that cannot be deleted gets its message.
void deleteResults(Program& program, std::string_view name) {
  program.errors.fileErrorFlag = 0;
  int error = 0;
  if (program.resultFiles.inMemory) {
    auto& files = program.resultFiles.files;
    auto found = files.find(name);
    if (found == files.end()) {
      error = ENOENT;
    } else {
      files.erase(found);
    }
  } else {
    error = program.fileSystem.unlink(pathOf(program, name));
  }
  if (error != 0) generalTrap(program, errorNumberForHost(error));
}

// False after the message of a file that could not give every item asked of it.
bool allItemsRead(Program& program, const ItemReader& reader) {
  return planFileAccepted(program, planRefusal(reader));
}

// The reader of a result file positioned at its cost section.
std::optional<ItemReader> openAtCostSection(Program& program, std::string_view name) {
  std::optional<ItemReader> reader = openResults(program, name);
  if (!reader) return std::nullopt;
  int years = yearRows(readPlanHeader(*reader).loanYears);
  skipItems(*reader, years * int{std::size(PAYMENTS_SECTION) + std::size(INTEREST_SECTION)});
  return reader;
}

}  // namespace

std::string resultFileBytes(const LoanPlan& plan, int comparisonLength) {
  std::string file;
  appendPlanHeader(file, plan);

  auto years = static_cast<std::size_t>(yearRows(plan.loanYears));
  for (std::size_t y = 1; y <= years; ++y) appendSectionLine(file, plan, PAYMENTS_SECTION, y);
  for (std::size_t y = 1; y <= years; ++y) appendSectionLine(file, plan, INTEREST_SECTION, y);
  for (std::size_t y = 1; y <= years; ++y) appendSectionLine(file, plan, COST_SECTION, y);
  // After the plan's end its annual costs are 0 and its cumulative costs stay where they ended.
  CostRow filler{};
  for (std::size_t i = ANNUAL_COLUMNS; i < filler.size(); ++i) {
    filler[i] = (plan.*COST_SECTION[i])[years];
  }
  auto rows = static_cast<std::size_t>(yearRows(float(comparisonLength)));
  for (std::size_t y = years + 1; y <= rows; ++y) appendNumbers(file, filler);
  endTextFile(file);
  return file;
}

bool writeResultFile(Program& program, std::string_view name) {
  return writeWhole(program, name,
                    resultFileBytes(program.plan, program.comparison.comparisonLength));
}

bool writeDifferenceFile(Program& program) {
  std::optional<ItemReader> planA = openAtCostSection(program, PLAN_A_RESULTS);
  if (!planA) return false;
  std::optional<ItemReader> planB = openAtCostSection(program, PLAN_B_RESULTS);
  if (!planB) return false;

  Console& console = program.console;
  printLine(console);
  printLine(console, " Calculating differential cost, and storing in temporary file.");
  printLine(console);

  std::string file;
  int rows = yearRows(float(program.comparison.comparisonLength));
  for (int y = 1; y <= rows; ++y) {
    CostRow a = readCostRow(*planA);
    CostRow b = readCostRow(*planB);
    CostRow difference{};
    for (std::size_t i = 0; i < difference.size(); ++i) {
      difference[i] = static_cast<float>(double(b[i]) - double(a[i]));
    }
    appendNumbers(file, difference);
  }
  endTextFile(file);
  if (!allItemsRead(program, *planA) || !allItemsRead(program, *planB)) return false;
  return writeWhole(program, DIFFERENCE_RESULTS, file);
}

bool loadAsUsedResults(Program& program, std::string_view name) {
  std::optional<ItemReader> reader = openResults(program, name);
  if (!reader) return false;
  LoanPlan loaded = program.plan;
  storePlanHeader(loaded, readPlanHeader(*reader));
  auto years = static_cast<std::size_t>(yearRows(loaded.loanYears));
  for (std::size_t y = 1; y <= years; ++y) readSectionLine(*reader, loaded, PAYMENTS_SECTION, y);
  for (std::size_t y = 1; y <= years; ++y) readSectionLine(*reader, loaded, INTEREST_SECTION, y);
  auto rows = static_cast<std::size_t>(yearRows(float(program.comparison.comparisonLength)));
  for (std::size_t y = 1; y <= rows; ++y) readSectionLine(*reader, loaded, COST_SECTION, y);
  if (!allItemsRead(program, *reader)) return false;
  program.plan = loaded;
  return true;
}

bool loadSummaryResults(Program& program) {
  std::optional<ItemReader> reader = openResults(program, DIFFERENCE_RESULTS);
  if (!reader) return false;
  LoanPlan loaded = program.plan;
  auto rows = static_cast<std::size_t>(yearRows(float(program.comparison.comparisonLength)));
  for (std::size_t y = 1; y <= rows; ++y) readSectionLine(*reader, loaded, COST_SECTION, y);
  if (!allItemsRead(program, *reader)) return false;
  program.plan = loaded;
  return true;
}

void deleteResultFiles(Program& program) {
  for (std::string_view name : {PLAN_A_RESULTS, PLAN_B_RESULTS, DIFFERENCE_RESULTS}) {
    deleteResults(program, name);
  }
  program.errors.fileErrorFlag = 0;
}
