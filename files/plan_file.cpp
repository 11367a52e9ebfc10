/*
 * Turns a loan plan into the text of a plan file and brings such a file back into the program's
 * plan. Saving builds all the bytes first and hands them to replaceFile; loading reads all the
 * bytes, parses them into a separate PlanReading and stores that only when it was not refused.
 * Both directions report failures on the screen and return false, and both clear unsavedInputs
 * only on success.
 */
#include "files/plan_file.h"

#include <algorithm>

#include "engine/number_text.h"
#include "files/error_trap.h"
#include "files/text_file.h"

namespace {

// Writes the values as one line, with a zone step before each value but the first: three values
// get two steps.
void appendItems(std::string& file, std::initializer_list<float> values) {
  PrintLine line;
  for (const float* value = values.begin(); value != values.end(); ++value) {
    if (value != values.begin()) printZone(line);
    printNumber(line, *value);
  }
  appendFileLine(file, line.text);
}

}  // namespace

void appendPlanHeader(std::string& file, const LoanPlan& plan) {
  std::string title = plan.planTitle;
  // Double quotes enclose the title in the file, so one inside it would end it early: My "big"
  // loan is written as "My 'big' loan".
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

  // Element 0 of the yearly arrays is not written. Every year up to MAX_LOAN_YEARS gets a line,
  // whatever loanYears is, so the number of lines does not depend on the plan.
  for (int year = 1; year <= MAX_LOAN_YEARS; ++year) {
    auto y = static_cast<std::size_t>(year);
    appendItems(file, {plan.directCosts[y], plan.inflationRate[y], plan.interestRate[y],
                       plan.originationPoints[y], plan.refinancePoints[y], plan.taxBracket[y]});
  }
  endTextFile(file);
  return file;
}

bool writePlanFile(Program& program, const std::string& fileName) {
  int error = replaceFile(program.fileSystem, inDefaultPath(program.directories, fileName),
                          planFileBytes(program.plan));
  if (error != 0) {
    generalTrap(program, errorNumberForHost(error));
    return false;
  }
  // Reached only after the replacement succeeded; a failed save leaves the flag as it was.
  program.flags.unsavedInputs = false;
  return true;
}

std::optional<std::string> openFileBytes(Program& program, const std::string& fullPath) {
  std::string bytes;
  if (int error = readFileBytes(program.fileSystem, fullPath, bytes); error != 0) {
    generalTrap(program, errorNumberForHost(error));
    return std::nullopt;
  }
  return bytes;
}

std::optional<ItemReader> openItemFile(Program& program, const std::string& fullPath) {
  std::optional<std::string> bytes = openFileBytes(program, fullPath);
  if (!bytes) return std::nullopt;
  return itemReaderFor(*bytes);
}

bool planFileAccepted(Program& program, std::optional<PlanRefusal> refusal) {
  if (!refusal) return true;
  unreadablePlanFileMessage(program, *refusal);
  return false;
}

bool readPlanFile(Program& program, const std::string& fileName, bool quiet) {
  std::string fullPath = inDefaultPath(program.directories, fileName);
  std::optional<std::string> bytes = openFileBytes(program, fullPath);
  if (!bytes) return false;
  Console& console = program.console;
  printLine(console);
  if (!quiet) {
    print(console, " Loading input variables from ");
    printLine(console, fullPath);
  }
  // Nothing is stored unless the whole file was read, so that a file that ends early leaves the
  // plan in memory alone.
  PlanReading<PlanContents> reading = readPlanContents(*bytes);
  // A refusal has to return before the store below, which overwrites the plan in memory.
  if (!planFileAccepted(program, reading.refusal)) return false;
  storePlanContents(program.plan, reading.fields);
  program.flags.unsavedInputs = false;
  return true;
}
