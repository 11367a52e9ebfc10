#include "compare/result_files.h"

#include <array>
#include <cerrno>
#include <optional>
#include <span>

#include "engine/loan_report.h"
#include "engine/number_text.h"
#include "files/error_trap.h"
#include "files/item_reader.h"
#include "files/plan_contents.h"
#include "files/plan_file.h"
#include "files/text_file.h"

namespace {

// The sections of a result file are the loan report's three tables, column for column.
constexpr const auto& PAYMENTS_SECTION = PAYMENTS_COLUMNS;
constexpr const auto& INTEREST_SECTION = INTEREST_COLUMNS;
constexpr const auto& COST_SECTION = COST_COLUMNS;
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
void appendSectionLine(std::string& file, const LoanPlan& plan, const ReportColumn (&section)[N],
                       std::size_t year) {
  std::array<float, N> values{};
  for (std::size_t i = 0; i < N; ++i) values[i] = (plan.*section[i].schedule)[year];
  appendNumbers(file, values);
}

template <std::size_t N>
void readSectionLine(ItemReader& reader, LoanPlan& plan, const ReportColumn (&section)[N],
                     std::size_t year) {
  for (const ReportColumn& column : section)
    (plan.*column.schedule)[year] = readSingleItem(reader).value_or(0);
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

// The file's bytes; nullopt after the message of a file that cannot be opened.
std::optional<std::string> openResults(Program& program, std::string_view name) {
  if (!program.resultFiles.inMemory) return openFileBytes(program, pathOf(program, name));
  auto found = program.resultFiles.files.find(name);
  if (found == program.resultFiles.files.end()) {
    generalTrap(program, error_number::FILE_NOT_FOUND);
    return std::nullopt;
  }
  return found->second;
}

// A file that cannot be deleted gets its message.
void deleteResults(Program& program, std::string_view name) {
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

// Skips a result file's header and its payments and interest sections.
void skipToCostSection(ItemReader& reader) {
  int years = yearRows(readPlanHeader(reader).loanYears);
  skipItems(reader, years * int{std::size(PAYMENTS_SECTION) + std::size(INTEREST_SECTION)});
}

}  // namespace

std::string resultFileBytes(const LoanPlan& plan, int comparisonLength) {
  std::string file;
  appendPlanHeader(file, plan);

  // The loaders take the length from the header's plain text, so the sections follow the value
  // that text gives back: 29.999996 years is written, and read, as 30.
  ItemReader header = itemReaderFor(plainText(plan.loanYears));
  auto years = static_cast<std::size_t>(yearRows(readSingleItem(header).value_or(0)));
  for (std::size_t y = 1; y <= years; ++y) appendSectionLine(file, plan, PAYMENTS_SECTION, y);
  for (std::size_t y = 1; y <= years; ++y) appendSectionLine(file, plan, INTEREST_SECTION, y);
  for (std::size_t y = 1; y <= years; ++y) appendSectionLine(file, plan, COST_SECTION, y);
  // After the plan's end its annual costs are 0 and its cumulative costs stay where they ended.
  CostRow filler{};
  for (std::size_t i = ANNUAL_COLUMNS; i < filler.size(); ++i) {
    filler[i] = (plan.*COST_SECTION[i].schedule)[years];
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

PlanReading<LoanPlan> readAsUsedResults(std::string_view fileBytes, const LoanPlan& plan,
                                        int comparisonLength) {
  ItemReader reader = itemReaderFor(fileBytes);
  PlanReading<LoanPlan> reading{plan, std::nullopt};
  LoanPlan& loaded = reading.fields;
  storePlanHeader(loaded, readPlanHeader(reader));
  auto years = static_cast<std::size_t>(yearRows(loaded.loanYears));
  for (std::size_t y = 1; y <= years; ++y) readSectionLine(reader, loaded, PAYMENTS_SECTION, y);
  for (std::size_t y = 1; y <= years; ++y) readSectionLine(reader, loaded, INTEREST_SECTION, y);
  auto rows = static_cast<std::size_t>(yearRows(float(comparisonLength)));
  for (std::size_t y = 1; y <= rows; ++y) readSectionLine(reader, loaded, COST_SECTION, y);
  reading.refusal = planRefusal(reader);
  return reading;
}

PlanReading<LoanPlan> readSummaryResults(std::string_view fileBytes, const LoanPlan& plan,
                                         int comparisonLength) {
  ItemReader reader = itemReaderFor(fileBytes);
  PlanReading<LoanPlan> reading{plan, std::nullopt};
  auto rows = static_cast<std::size_t>(yearRows(float(comparisonLength)));
  for (std::size_t y = 1; y <= rows; ++y) readSectionLine(reader, reading.fields, COST_SECTION, y);
  reading.refusal = planRefusal(reader);
  return reading;
}

DifferenceReading differenceFileFrom(std::string_view planABytes, std::string_view planBBytes,
                                     int comparisonLength) {
  ItemReader planA = itemReaderFor(planABytes);
  ItemReader planB = itemReaderFor(planBBytes);
  skipToCostSection(planA);
  skipToCostSection(planB);
  DifferenceReading reading;
  int rows = yearRows(float(comparisonLength));
  for (int y = 1; y <= rows; ++y) {
    CostRow a = readCostRow(planA);
    CostRow b = readCostRow(planB);
    CostRow difference{};
    for (std::size_t i = 0; i < difference.size(); ++i) {
      difference[i] = static_cast<float>(double(b[i]) - double(a[i]));
    }
    appendNumbers(reading.fileBytes, difference);
  }
  endTextFile(reading.fileBytes);
  reading.planARefusal = planRefusal(planA);
  reading.planBRefusal = planRefusal(planB);
  return reading;
}

bool writeDifferenceFile(Program& program) {
  std::optional<std::string> planA = openResults(program, PLAN_A_RESULTS);
  if (!planA) return false;
  std::optional<std::string> planB = openResults(program, PLAN_B_RESULTS);
  if (!planB) return false;

  Console& console = program.console;
  printLine(console);
  printLine(console, " Calculating differential cost, and storing in temporary file.");
  printLine(console);

  DifferenceReading difference =
      differenceFileFrom(*planA, *planB, program.comparison.comparisonLength);
  if (!planFileAccepted(program, difference.planARefusal) ||
      !planFileAccepted(program, difference.planBRefusal)) {
    return false;
  }
  return writeWhole(program, DIFFERENCE_RESULTS, difference.fileBytes);
}

// Loads what `read` takes from the file into the plan; false, with the plan unchanged, after the
// message of a file that could not be opened or read.
template <typename Reader>
bool loadResults(Program& program, std::string_view name, Reader read) {
  std::optional<std::string> bytes = openResults(program, name);
  if (!bytes) return false;
  PlanReading<LoanPlan> reading = read(*bytes, program.plan, program.comparison.comparisonLength);
  if (!planFileAccepted(program, reading.refusal)) return false;
  program.plan = reading.fields;
  return true;
}

bool loadAsUsedResults(Program& program, std::string_view name) {
  return loadResults(program, name, readAsUsedResults);
}

bool loadSummaryResults(Program& program) {
  return loadResults(program, DIFFERENCE_RESULTS, readSummaryResults);
}

void deleteResultFiles(Program& program) {
  for (std::string_view name : {PLAN_A_RESULTS, PLAN_B_RESULTS, DIFFERENCE_RESULTS}) {
    deleteResults(program, name);
  }
}
