/*
 * Sends the results of a finished comparison to the monitor, the printer or a text file.
 * outputScreen draws the choices and runs the action of the chosen command until one of them
 * returns true. The send commands build a sink for their target and pass it to
 * writeComparisonOutput, which loads the stored results part by part into the Program and writes
 * each before loading the next. The result files must therefore last until Q, which deletes them
 * and clears the plan.
 */
#include "compare/comparison_report.h"

#include <optional>
#include <span>
#include <string>

#include "analysis/comparison_reports.h"
#include "analysis/plan_contents.h"
#include "compare/comparison_run.h"
#include "compare/result_files.h"
#include "console/menu_table.h"
#include "engine/loan_report.h"
#include "engine/number_text.h"
#include "file_screens/output_file.h"
#include "file_screens/printer.h"
#include "file_screens/report_monitor.h"
#include "help/help_topics.h"

namespace {

using R = ColourRole;

// A plain integer as a screen or report item: sign place, digits and a trailing blank.
std::string integerItem(std::int16_t value) {
  return plainText(value) + " ";
}

// Used before each part of a report on the monitor, so that the part does not start scrolling
// until the reader is ready.
void startPrompt(Console& console) {
  printLine(console);
  printLine(console);
  selectRole(console, R::Prompt);
  printLine(console, "HIT ANY KEY TO START OR STOP DISPLAY.");
  selectRole(console, R::Regular);
  waitKey(console);
}

// Stands on the screen while the next set of results is being loaded.
void pleaseWait(Console& console) {
  selectRole(console, R::Prompt);
  printLine(console, "Please Wait");
  selectRole(console, R::Regular);
}

// Brings together what identifies the comparison; both file names get the default path, as the
// menu shows them.
ComparisonHeading headingOf(const Program& program) {
  const ComparisonSetup& setup = program.comparison;
  return {inDefaultPath(program.directories, setup.planAFileName),
          setup.planATitle,
          inDefaultPath(program.directories, setup.planBFileName),
          setup.planBTitle,
          setup.controlPlan,
          setup.offsetYear};
}

// These lines go to the console and not to the sink, so they never become part of a printed or
// saved report.
void writeProgressLines(Program& program, OutputTarget target) {
  Console& console = program.console;
  selectRole(console, R::Regular);
  printLine(console);
  switch (target) {
    case OutputTarget::Monitor:
      printLine(console);
      pleaseWait(console);
      break;
    case OutputTarget::Printer:
      printLine(console, "You should be getting printed output");
      break;
    case OutputTarget::TextFile:
      print(console, "Writing results to file ");
      printZone(console);
      printLine(console, inDefaultPath(program.directories, program.names.outputFileName));
      break;
  }
}

void writeAsUsed(Program& program, PlanLetter letter, OutputTarget target, ReportSink& sink) {
  if (target == OutputTarget::Monitor) startPrompt(program.console);
  // A null pointer stands for no note. Otherwise it points at the Program's own value, so the
  // results of this plan must already be loaded when the report is written.
  const float* leftoverPoints = program.refinance.leftoverPointsNote
                                    ? &program.adjustments.carriedRefinanceDeduction
                                    : nullptr;
  writeAsUsedReport(program.plan, letter, leftoverPoints, program.comparison.comparisonLength,
                    sink);
}

void writeSummary(Program& program, OutputTarget target, ReportSink& sink) {
  Console& console = program.console;
  if (target == OutputTarget::Monitor) startPrompt(console);
  selectRole(console, R::Title);
  writeSummaryReport(program.plan, program.comparison.comparisonLength, sink);
  // The output screen clears the display as soon as it is drawn again, so without this wait the
  // end of the summary would vanish.
  if (target == OutputTarget::Monitor) keyWaitPrompt(console);
}

// Each sink lives only for one output, so the same comparison can be sent to several targets in
// turn.
void produceOutput(Program& program, OutputTarget target) {
  switch (target) {
    case OutputTarget::Monitor: {
      clearScreen(program.console);
      MonitorSink sink(program.console);
      showPagedToKeyWait(program.console, [&] { writeComparisonOutput(program, target, sink); });
      break;
    }
    case OutputTarget::Printer: {
      PrinterSink sink(program);
      writeComparisonOutput(program, target, sink);
      // Comes after the whole report, and also when writeComparisonOutput has stopped early, since
      // it reports nothing back.
      sink.submit();
      break;
    }
    case OutputTarget::TextFile: {
      TextFileWriter file(program.fileSystem);
      // Giving up at the file name question ends here, before any sink exists, and returns to the
      // output screen.
      if (!chooseOutputFile(program, OverwriteQuit::GiveUp, file)) return;
      TextFileSink sink(program, file);
      writeComparisonOutput(program, target, sink);
      closeOutputFile(program, file);
      break;
    }
  }
}

// An output screen command's action; true when it leaves the screen.
using OutputAction = bool (*)(Program&);

// The choice is a template argument so that each menu row has a plain function of its own to point
// to. Returning false has the screen drawn again with the new selection.
template <decltype(ComparisonSetup::outputChoice) Choice>
bool chooseOutput(Program& program) {
  program.comparison.outputChoice = Choice;
  return false;
}

template <OutputTarget Target>
bool sendOutput(Program& program) {
  produceOutput(program, Target);
  return false;
}

bool outputHelp(Program& program) {
  showHelp(program.console, HelpTopic::ComparisonOutput);
  return false;
}

// Leaves nothing of this comparison behind for the next one. Only this action returns true, which
// ends outputScreen.
bool quitOutput(Program& program) {
  deleteResultFiles(program);
  clearComparisonPlan(program.plan);
  program.refinance.leftoverPointsNote = false;
  return true;
}

// In screen rows; 1 and 2 have lines of their own between them.
constexpr MenuCommand<OutputAction> OUTPUT_COMMANDS[] = {
    {5, 3, '1', "    for cost analysis of both PLAN A and PLAN B as used,", chooseOutput<1>},
    {8, 3, '2', "    for the summary report only.", chooseOutput<2>},
    {15, 8, 'M', "  to send output to Monitor.", sendOutput<OutputTarget::Monitor>},
    {16, 8, 'P', "  to send output to Printer.", sendOutput<OutputTarget::Printer>},
    {17, 8, 'F', "  to send output to File.", sendOutput<OutputTarget::TextFile>},
    {18, 8, 'H', "  for HELP.", outputHelp},
    {20, 8, 'Q', "  to Quit to the Analysis Menu.", quitOutput},
};

void drawOutputScreen(Program& program) {
  Console& console = program.console;
  clearScreen(console);
  printLine(console);
  printLine(console, " YOUR LOAN COMPARISON ANALYSIS IS READY.");
  printLine(console);
  selectRole(console, R::Prompt);
  printLine(console, " Select what output to receive by typing . . . ");
  selectRole(console, R::Regular);
  printLine(console);
  // The table is drawn in three pieces because fixed text stands between them: row 0 is choice 1,
  // row 1 is choice 2, and the rest are the commands from M to Q. A row inserted near the top
  // would shift these positions.
  const std::span<const MenuCommand<OutputAction>> commands(OUTPUT_COMMANDS);
  drawMenuCommands(console, commands.first(1));
  printLine(console, "        plus the summary report showing the difference in cost.");
  printLine(console);
  drawMenuCommands(console, commands.subspan(1, 1));
  printLine(console);
  std::string choice = integerItem(program.comparison.outputChoice);
  printLinePieces(console, {{R::Regular, " The current selection is "}, {R::Selection, choice}});
  selectRole(console, R::Regular);
  printLine(console);
  printLine(console);
  selectRole(console, R::Prompt);
  printLine(console, " Hit . . .");
  selectRole(console, R::Regular);
  printLine(console);
  drawMenuCommands(console, commands.subspan(2));
}

}  // namespace

void writeComparisonOutput(Program& program, OutputTarget target, ReportSink& sink) {
  Console& console = program.console;
  selectRole(console, R::Title);
  sink.line(COMPARISON_REPORT_FIRST_LINE, ReportStyle::Title);
  // A heading that is not accepted ends the output before any results are loaded. The printer
  // fault is reset so that it does not linger into the next try.
  if (!sink.headingAccepted()) {
    program.errors.printerFault = false;
    return;
  }
  writeComparisonHeader(headingOf(program), sink);
  writeProgressLines(program, target);
  if (program.comparison.outputChoice == 1) {
    // Both plans are loaded into the same place in the Program, so Plan A has to be written before
    // Plan B is loaded. A failed load ends the output with what has been written so far.
    if (!loadAsUsedResults(program, PLAN_A_RESULTS)) return;
    writeAsUsed(program, PlanLetter::A, target, sink);
    if (target == OutputTarget::Monitor) pleaseWait(console);
    if (!loadAsUsedResults(program, PLAN_B_RESULTS)) return;
    writeAsUsed(program, PlanLetter::B, target, sink);
    if (target == OutputTarget::Monitor) pleaseWait(console);
  }
  // Reached for either choice: 1 puts the two plans in front of the summary, 2 gives the summary
  // alone.
  if (!loadSummaryResults(program)) return;
  writeSummary(program, target, sink);
}

void clearComparisonPlan(LoanPlan& plan) {
  plan.planTitle.clear();
  plan.loanYears = 0;
  plan.principal() = 0;
  // Years count from 1, and the last one, MAX_LOAN_YEARS, is included. All years are cleared and
  // not just those of the loan, so a shorter plan cannot leave old values behind it.
  for (std::size_t y = 1; y <= MAX_LOAN_YEARS; ++y) {
    for (YearSchedule* schedule :
         {&plan.taxBracket, &plan.directCosts, &plan.inflationRate, &plan.remainingPrincipal,
          &plan.refinancePoints, &plan.interestRate, &plan.originationPoints}) {
      (*schedule)[y] = 0;
    }
  }
}

void outputScreen(Program& program) {
  ComparisonSetup& setup = program.comparison;
  // Zero means that nothing has been chosen yet and becomes 1, the full report. A later visit
  // keeps the last choice.
  if (setup.outputChoice == 0) setup.outputChoice = 1;
  for (;;) {
    drawOutputScreen(program);
    if (waitForCommand(program.console, OUTPUT_COMMANDS).action(program)) return;
  }
}
