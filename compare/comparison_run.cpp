#include "compare/comparison_run.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "compare/comparison_report.h"
#include "compare/result_files.h"
#include "files/computation.h"
#include "files/plan_contents.h"
#include "files/plan_file.h"
#include "help/messages.h"

namespace {

// The computation, after which no adjustment of year 1's points may carry into the next one.
bool compute(Program& program) {
  bool computed = runComputation(program);
  program.adjustments.yearOnePointsAdjustment = 0;
  return computed;
}

std::string pathOf(const Program& program, const std::string& fileName) {
  return program.directories.defaultPath + fileName;
}

// The whole plan file but for the inflation and tax bracket of its 60 year lines, so that those
// of the controlling plan stay in memory.
bool loadPartialPlan(Program& program, const std::string& fileName) {
  Console& console = program.console;
  printLine(console);
  printLine(console, " Loading part of " + pathOf(program, fileName) + " into memory.");
  printLine(console);
  printLine(console, " Calculating loan cost and storing in temporary file.");
  printLine(console);
  std::optional<std::string> bytes = openFileBytes(program, pathOf(program, fileName));
  if (!bytes) return false;
  PlanReading<PlanContents> reading = readPlanContents(*bytes);
  if (!planFileAccepted(program, reading.refusal)) return false;
  storePlanContents(program.plan, reading.fields, StoredValues::LoanTerms);
  program.flags.unsavedInputs = 0;
  return true;
}

// PLAN A from the end of its OFFSET year on: its years after the offset become years 1, 2, ...
// under PLAN B's inflation and tax bracket, starting from the balance left, and it goes on
// deducting its old refinance points without paying them again.
bool loadRemainingYears(Program& program) {
  const ComparisonSetup& setup = program.comparison;
  std::optional<std::string> bytes = openFileBytes(program, pathOf(program, setup.planAFileName));
  if (!bytes) return false;
  int offset = setup.offsetYear;
  PlanReading<PlanContents> reading = readRemainingYears(*bytes, offset);
  if (!planFileAccepted(program, reading.refusal)) return false;

  LoanPlan& plan = program.plan;
  storePlanContents(plan, reading.fields, StoredValues::LoanTerms);
  plan.loanYears = static_cast<float>(double(plan.loanYears) - offset);
  plan.stopYear = static_cast<std::int16_t>(plan.stopYear - offset);
  plan.principal() = program.refinance.offsetRemainingPrincipal;
  plan.refinancePoints[1] = static_cast<float>(double(plan.refinancePoints[1]) +
                                               double(program.refinance.leftoverRefinancePercent));
  program.adjustments.yearOnePointsAdjustment = -program.adjustments.carriedRefinanceDeduction;
  return true;
}

// The balance PLAN A leaves at the end of the OFFSET year and the refinance points it has not yet
// deducted then. False when they cannot be stated as a percentage of that balance.
bool setCarriedDeduction(Program& program) {
  const LoanPlan& plan = program.plan;
  auto y = static_cast<std::size_t>(program.comparison.offsetYear);
  RefinanceValues& refinance = program.refinance;
  float& carried = program.adjustments.carriedRefinanceDeduction;

  refinance.offsetRemainingPrincipal = plan.remainingPrincipal[y];
  // Year y's deduction less its origination points is the yearly share of the refinance points;
  // the years still to go after y each had one such share to come.
  double originationShare =
      double(plan.remainingPrincipal[y - 1]) * double(plan.originationPoints[y]) / 100;
  carried = static_cast<float>((double(plan.deductiblePoints[y]) - originationShare) *
                               (double(plan.loanYears) - double(y)));
  if (carried > 1) refinance.leftoverPointsNote = 1;
  if (refinance.offsetRemainingPrincipal == 0) return false;
  auto percent =
      static_cast<float>(double(carried) * 100 / double(refinance.offsetRemainingPrincipal));
  if (!std::isfinite(percent)) return false;
  refinance.leftoverRefinancePercent = percent;
  return true;
}

void showOffsetRefusal(Console& console) {
  clearScreen(console);
  for (std::string_view line : message::OFFSET_TOO_LARGE) printLine(console, line);
  keyWaitPrompt(console);
}

RunResult runPlainComparison(Program& program) {
  ComparisonSetup& setup = program.comparison;
  bool controlIsA = setup.controlPlan == PlanLetter::A;
  const std::string& controlFile = controlIsA ? setup.planAFileName : setup.planBFileName;
  const std::string& otherFile = controlIsA ? setup.planBFileName : setup.planAFileName;
  std::string_view controlResults = controlIsA ? PLAN_A_RESULTS : PLAN_B_RESULTS;
  std::string_view otherResults = controlIsA ? PLAN_B_RESULTS : PLAN_A_RESULTS;

  Console& console = program.console;
  clearScreen(console);
  printTopMargin(console);
  printLine(console, " Loading " + pathOf(program, controlFile) + " into memory.");
  printLine(console);
  printLine(console, " Calculating loan cost and storing in temporary file.");
  setup.planInRun = letterOf(setup.controlPlan);
  if (!readPlanFile(program, controlFile, true)) return RunResult::Stopped;
  if (!compute(program)) return RunResult::CalculationError;
  if (!writeResultFile(program, controlResults)) return RunResult::Stopped;

  setup.planInRun = controlIsA ? 'B' : 'A';
  if (!loadPartialPlan(program, otherFile)) return RunResult::Stopped;
  if (!compute(program)) return RunResult::CalculationError;
  if (!writeResultFile(program, otherResults)) return RunResult::Stopped;

  if (!writeDifferenceFile(program)) return RunResult::Stopped;
  return RunResult::ResultsWritten;
}

RunResult runRefinanceComparison(Program& program) {
  ComparisonSetup& setup = program.comparison;
  Console& console = program.console;
  clearScreen(console);
  printTopMargin(console);
  printLine(console, " Calculating remaining principal for PLAN A.");
  setup.planInRun = 'A';
  if (!readPlanFile(program, setup.planAFileName, true)) return RunResult::Stopped;
  if (!compute(program)) return RunResult::CalculationError;
  if (setup.offsetYear >= program.plan.loanYears) {
    showOffsetRefusal(console);
    return RunResult::Stopped;
  }
  if (!setCarriedDeduction(program)) {
    showCalculationError(console);
    return RunResult::CalculationError;
  }

  printLine(console);
  printLine(console, " Calculating PLAN B cost and storing in temporary file.");
  program.adjustments.applyCarriedDeduction = 1;
  setup.planInRun = 'B';
  if (!readPlanFile(program, setup.planBFileName, true)) return RunResult::Stopped;
  if (setup.useRemainingPrincipal) {
    program.plan.principal() = program.refinance.offsetRemainingPrincipal;
  }
  if (!compute(program)) return RunResult::CalculationError;
  if (!writeResultFile(program, PLAN_B_RESULTS)) return RunResult::Stopped;

  printLine(console);
  printLine(console, " Calculating remaining years of PLAN A and storing in temporary file.");
  printLine(console);
  setup.planInRun = 'A';
  if (!loadRemainingYears(program)) return RunResult::Stopped;
  if (!compute(program)) return RunResult::CalculationError;
  if (!writeResultFile(program, PLAN_A_RESULTS)) return RunResult::Stopped;

  if (!writeDifferenceFile(program)) return RunResult::Stopped;
  return RunResult::ResultsWritten;
}

}  // namespace

std::int16_t comparisonLength(const ComparisonSetup& setup) {
  int planA = setup.planALength - (setup.offsetYear > 0 ? setup.offsetYear : 0);
  return static_cast<std::int16_t>(std::max(planA, int{setup.planBLength}));
}

RunResult writeComparisonResults(Program& program) {
  selectRole(program.console, ColourRole::Regular);
  RunResult result = program.comparison.offsetYear > 0 ? runRefinanceComparison(program)
                                                       : runPlainComparison(program);
  // A run that stopped early must leave nothing that a later computation would add to its plan,
  // nor a leftover points note that belongs to no comparison on file.
  program.adjustments.applyCarriedDeduction = 0;
  program.adjustments.yearOnePointsAdjustment = 0;
  if (result != RunResult::ResultsWritten) program.refinance.leftoverPointsNote = 0;
  return result;
}

Outcome runComparison(Program& program) {
  RunResult result = writeComparisonResults(program);
  if (result == RunResult::CalculationError) return Outcome::BackToMenu;
  if (result == RunResult::ResultsWritten) outputScreen(program);
  return Outcome::Completed;
}
