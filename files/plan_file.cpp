#include "files/plan_file.h"

#include <algorithm>
#include <array>

#include "engine/number_text.h"
#include "files/error_trap.h"
#include "files/text_file.h"

namespace {

void appendItems(std::string& file, std::initializer_list<float> values) {
  PrintLine line;
  for (const float* value = values.begin(); value != values.end(); ++value) {
    if (value != values.begin()) printZone(line);
    printNumber(line, *value);
  }
  appendFileLine(file, line.text);
}

float single(ItemReader& reader) {
  return readSingleItem(reader).value_or(0.0f);
}

}  // namespace

void appendPlanHeader(std::string& file, const LoanPlan& plan) {
  std::string title = plan.planTitle;
  std::replace(title.begin(), title.end(), '"', '\'');
  appendFileLine(file, "\"" + title + "\"");

  PrintLine header;
  printNumber(header, plan.loanYears);
  printZone(header);
  printNumber(header, plan.stopYear);
  printZone(header);
  printNumber(header, plan.principal());
  appendFileLine(file, header.text);
}

std::string planFileBytes(const LoanPlan& plan) {
  std::string file;
  appendPlanHeader(file, plan);

  for (int year = 1; year <= MAX_LOAN_YEARS; ++year) {
    auto y = static_cast<std::size_t>(year);
    appendItems(file, {plan.directCosts[y], plan.inflationRate[y], plan.interestRate[y],
                       plan.originationPoints[y], plan.refinancePoints[y], plan.taxBracket[y]});
  }
  endTextFile(file);
  return file;
}

bool writePlanFile(Program& program, const std::string& fileName) {
  program.errors.fileErrorFlag = 0;
  int error = replaceFile(program.directories.defaultPath + fileName, planFileBytes(program.plan));
  if (error != 0) {
    generalTrap(program, errorNumberForHost(error));
    return false;
  }
  program.flags.unsavedInputs = 0;
  return true;
}

std::optional<ItemReader> openItemFile(Program& program, const std::string& fullPath) {
  program.errors.fileErrorFlag = 0;
  std::string bytes;
  if (int error = readFileBytes(fullPath, bytes); error != 0) {
    generalTrap(program, errorNumberForHost(error));
    return std::nullopt;
  }
  return itemReaderFor(bytes);
}

PlanFileHeader readPlanHeader(ItemReader& reader) {
  PlanFileHeader header;
  header.planTitle = readTextItem(reader).value_or("");
  header.loanYears = single(reader);
  header.stopYear = readIntegerItem(reader).value_or(0);
  header.principal = single(reader);
  return header;
}

PlanYearLine readPlanYearLine(ItemReader& reader) {
  PlanYearLine line;
  line.directCosts = single(reader);
  line.inflationRate = single(reader);
  line.interestRate = single(reader);
  line.originationPoints = single(reader);
  line.refinancePoints = single(reader);
  line.taxBracket = single(reader);
  return line;
}

bool planItemsComplete(Program& program, const ItemReader& reader) {
  if (reader.fault == ItemFault::None) return true;
  unreadablePlanFileMessage(program, reader.fault == ItemFault::OutOfRange);
  return false;
}

bool loadPlanItems(Program& program, ItemReader& reader) {
  // Everything is read before anything is stored, so that a file that ends early leaves the
  // plan in memory alone.
  PlanFileHeader header = readPlanHeader(reader);
  std::array<PlanYearLine, MAX_LOAN_YEARS + 1> years{};
  for (std::size_t year = 1; year <= MAX_LOAN_YEARS; ++year) years[year] = readPlanYearLine(reader);
  if (!planItemsComplete(program, reader)) return false;

  LoanPlan& plan = program.plan;
  plan.planTitle = header.planTitle;
  plan.loanYears = header.loanYears;
  plan.stopYear = header.stopYear;
  plan.principal() = header.principal;
  for (std::size_t year = 1; year <= MAX_LOAN_YEARS; ++year) {
    const PlanYearLine& line = years[year];
    plan.directCosts[year] = line.directCosts;
    plan.inflationRate[year] = line.inflationRate;
    plan.interestRate[year] = line.interestRate;
    plan.originationPoints[year] = line.originationPoints;
    plan.refinancePoints[year] = line.refinancePoints;
    plan.taxBracket[year] = line.taxBracket;
  }
  program.flags.unsavedInputs = 0;
  return true;
}

bool readPlanFile(Program& program, const std::string& fileName, bool quiet) {
  std::string fullPath = program.directories.defaultPath + fileName;
  std::optional<ItemReader> reader = openItemFile(program, fullPath);
  if (!reader) return false;
  Console& console = program.console;
  printLine(console);
  if (!quiet) {
    print(console, " Loading input variables from ");
    printLine(console, fullPath);
  }
  return loadPlanItems(program, *reader);
}
