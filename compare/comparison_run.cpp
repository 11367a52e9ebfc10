#include "compare/comparison_run.h"

#include <string>
#include <utility>

#include "analysis/comparison.h"
#include "analysis/plan_contents.h"
#include "compare/comparison_report.h"
#include "compare/result_files.h"
#include "file_screens/computation.h"
#include "file_screens/error_trap.h"
#include "file_screens/plan_file.h"
#include "files/file_opening.h"
#include "help/messages.h"

namespace {

// A plan file as the run found it: its bytes, or the error of reading it.
struct PlanFileRead {
  std::string bytes;
  int error = 0;
};

PlanFileRead readPlan(Program& program, const std::string& fileName) {
  PlanFileRead read;
  read.error =
      readFileBytes(program.fileSystem, inDefaultPath(program.directories, fileName), read.bytes);
  return read;
}

// A file replaced since its choice is run as it now reads: its title and length are taken
// again from the bytes read, and bytes the choice would have refused get the choice's message.
// A file that could not be read is left to the step that needs it.
bool checkedAgain(Program& program, const PlanFileRead& read, std::string& title,
                  std::int16_t& length) {
  if (read.error != 0) return true;
  PlanReading<PlanTitleAndLength> reading = readPlanTitleAndLength(read.bytes);
  if (reading.refusal) {
    clearScreen(program.console);
    printTopMargin(program.console);
    return planFileAccepted(program, reading.refusal);
  }
  title = reading.fields.planTitle;
  length = reading.fields.loanYears;
  return true;
}

void showOffsetRefusal(Console& console) {
  clearScreen(console);
  for (std::string_view line : message::OFFSET_TOO_LARGE) printLine(console, line);
  keyWaitPrompt(console);
}

// The screen of a run: each step's progress lines, then the step, then what it made or why it
// stopped, as the step's own message or screen.
class RunScreen {
 public:
  RunScreen(Program& program, const PlanFileRead& planA, const PlanFileRead& planB)
      : program_(program), console_(program.console), planA_(planA), planB_(planB) {}

  // The lines shown before the step is taken.
  void before(const ComparisonStep& step) {
    bool refinance = program_.comparison.offsetYear > 0;
    switch (step.kind) {
      case StepKind::LoadWhole:
        if (!refinance) {
          clearScreen(console_);
          printTopMargin(console_);
          printLine(console_, " Loading " + pathOf(step.plan) + " into memory.");
          printLine(console_);
          printLine(console_, " Calculating loan cost and storing in temporary file.");
        } else if (step.plan == PlanLetter::A) {
          clearScreen(console_);
          printTopMargin(console_);
          printLine(console_, " Calculating remaining principal for PLAN A.");
        } else {
          printLine(console_);
          printLine(console_, " Calculating PLAN B cost and storing in temporary file.");
        }
        break;
      case StepKind::LoadPart:
        printLine(console_);
        printLine(console_, " Loading part of " + pathOf(step.plan) + " into memory.");
        printLine(console_);
        printLine(console_, " Calculating loan cost and storing in temporary file.");
        printLine(console_);
        break;
      case StepKind::LoadRemaining:
        printLine(console_);
        printLine(console_,
                  " Calculating remaining years of PLAN A and storing in temporary file.");
        printLine(console_);
        break;
      case StepKind::Compute:
        selectRole(console_, ColourRole::Prompt);
        printLine(console_, " Please wait . . . ");
        selectRole(console_, ColourRole::Regular);
        break;
      case StepKind::WriteDifference:
        printLine(console_);
        printLine(console_, " Calculating differential cost, and storing in temporary file.");
        printLine(console_);
        break;
      case StepKind::CarryDeduction:
      case StepKind::WriteResults:
        break;
    }
  }

  // A step that went through: a load shows its blank line (a whole load) or nothing, a result
  // file is written. False after the message of a file that could not be written.
  bool after(const ComparisonStep& step, const ComparisonResult& progress) {
    switch (step.kind) {
      case StepKind::LoadWhole:
        printLine(console_);
        return true;
      case StepKind::WriteResults:
        return writeResultFile(
            program_, step.plan == PlanLetter::A ? PLAN_A_RESULTS : PLAN_B_RESULTS,
            step.plan == PlanLetter::A ? *progress.planAResults : *progress.planBResults);
      case StepKind::WriteDifference:
        return writeResultFile(program_, DIFFERENCE_RESULTS, *progress.differenceResults);
      default:
        return true;
    }
  }

  // The message of the step that stopped the run.
  RunResult stopped(const ComparisonStep& step, const ComparisonStop& stop) {
    switch (stop.cause) {
      case StopCause::PlanNotRead:
        generalTrap(program_, errorNumberForHost(fileOf(stop.plan).error));
        return RunResult::Stopped;
      case StopCause::PlanRefused:
        // A whole load shows its blank line once the file is open, before it is read.
        if (step.kind == StepKind::LoadWhole) printLine(console_);
        planFileAccepted(program_, stop.refusal);
        return RunResult::Stopped;
      case StopCause::OffsetRefused:
        showOffsetRefusal(console_);
        return RunResult::Stopped;
      case StopCause::CalculationError:
        break;
    }
    showCalculationError(console_);
    return RunResult::CalculationError;
  }

 private:
  const PlanFileRead& fileOf(PlanLetter plan) const {
    return plan == PlanLetter::A ? planA_ : planB_;
  }
  std::string pathOf(PlanLetter plan) const {
    const ComparisonSetup& setup = program_.comparison;
    return inDefaultPath(program_.directories,
                         plan == PlanLetter::A ? setup.planAFileName : setup.planBFileName);
  }

  Program& program_;
  Console& console_;
  const PlanFileRead& planA_;
  const PlanFileRead& planB_;
};

// What the run leaves in the program: the plan record as the run left it and the values a
// refinance keeps.
void keepRunState(Program& program, const ComparisonResult& result, RunResult outcome) {
  program.plan = result.record.plan;
  program.adjustments = result.record.adjustments;
  if (result.planLoaded) program.flags.unsavedInputs = false;
  RefinanceValues& refinance = program.refinance;
  if (result.offsetRemainingPrincipal) {
    refinance.offsetRemainingPrincipal = *result.offsetRemainingPrincipal;
  }
  if (result.leftoverRefinancePercent) {
    refinance.leftoverRefinancePercent = *result.leftoverRefinancePercent;
  }
  // A note belongs only to a comparison whose files are all on disk.
  bool noted = result.leftoverPointsNote && outcome == RunResult::ResultsWritten;
  refinance.leftoverPointsNote = noted;
}

}  // namespace

std::int16_t comparisonLength(const ComparisonSetup& setup) {
  return static_cast<std::int16_t>(
      comparisonLengthOf(setup.planALength, setup.planBLength, setup.offsetYear));
}

RunResult writeComparisonResults(Program& program) {
  selectRole(program.console, ColourRole::Regular);
  ComparisonSetup& setup = program.comparison;
  // Each plan file is read once, in the order the run needs them.
  bool controlFirst = setup.offsetYear == 0 && setup.controlPlan == PlanLetter::B;
  PlanFileRead planB = controlFirst ? readPlan(program, setup.planBFileName) : PlanFileRead{};
  PlanFileRead planA = readPlan(program, setup.planAFileName);
  if (!controlFirst) planB = readPlan(program, setup.planBFileName);
  bool accepted = checkedAgain(program, planA, setup.planATitle, setup.planALength) &&
                  checkedAgain(program, planB, setup.planBTitle, setup.planBLength);
  setup.comparisonLength = comparisonLength(setup);
  ComparisonOptions options{setup.offsetYear, setup.controlPlan, setup.useRemainingPrincipal,
                            setup.comparisonLength};

  ComparisonInput input{
      planA.error == 0 ? std::optional<std::string_view>(planA.bytes) : std::nullopt,
      planB.error == 0 ? std::optional<std::string_view>(planB.bytes) : std::nullopt,
      options,
      {program.plan, program.adjustments}};
  ComparisonRun run(input);
  RunScreen screen(program, planA, planB);
  RunResult outcome = accepted ? RunResult::ResultsWritten : RunResult::Stopped;
  while (const ComparisonStep* next = accepted ? run.nextStep() : nullptr) {
    ComparisonStep step = *next;
    screen.before(step);
    if (std::optional<ComparisonStop> stop = run.runNext()) {
      outcome = screen.stopped(step, *stop);
      break;
    }
    if (!screen.after(step, run.progress())) {
      outcome = RunResult::Stopped;
      break;
    }
  }
  keepRunState(program, std::move(run).finish(ComparisonRun::ReadBack::None), outcome);
  return outcome;
}

void showRunRefusal(Console& console, std::span<const std::string_view> lines) {
  clearScreen(console);
  printTopMargin(console);
  bellLine(console);
  for (std::string_view line : lines) printLine(console, line);
  keyWaitPrompt(console);
}

Outcome runComparison(Program& program) {
  ResultFilesHold hold(program);
  if (!hold.refusal().empty()) {
    showRunRefusal(program.console, hold.refusal());
    return Outcome::Completed;
  }
  program.comparison.resultFilesOnDisk = true;
  RunResult result = writeComparisonResults(program);
  program.comparison.resultFilesOnDisk = result == RunResult::ResultsWritten;
  if (result == RunResult::CalculationError) return Outcome::BackToMenu;
  if (result == RunResult::ResultsWritten) outputScreen(program);
  return Outcome::Completed;
}
