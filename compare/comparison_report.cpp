#include "compare/comparison_report.h"

#include <optional>
#include <string>

#include "analysis/comparison_reports.h"
#include "analysis/plan_contents.h"
#include "compare/comparison_run.h"
#include "compare/result_files.h"
#include "engine/loan_report.h"
#include "engine/number_text.h"
#include "files/output_file.h"
#include "files/printer.h"
#include "files/report_monitor.h"
#include "help/help_topics.h"

namespace {

using R = ColourRole;

// A plain integer as a screen or report item: sign place, digits and a trailing blank.
std::string integerItem(std::int16_t value) {
  return plainText(value) + " ";
}

void startPrompt(Console& console) {
  printLine(console);
  printLine(console);
  selectRole(console, R::Prompt);
  printLine(console, "HIT ANY KEY TO START OR STOP DISPLAY.");
  selectRole(console, R::Regular);
  waitKey(console);
}

void pleaseWait(Console& console) {
  selectRole(console, R::Prompt);
  printLine(console, "Please Wait");
  selectRole(console, R::Regular);
}

ComparisonHeading headingOf(const Program& program) {
  const ComparisonSetup& setup = program.comparison;
  const std::string& path = program.directories.defaultPath;
  return {path + setup.planAFileName, setup.planATitle,     path + setup.planBFileName,
          setup.planBTitle,           controlPlanOf(setup), setup.offsetYear};
}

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
      printLine(console, program.directories.defaultPath + program.names.outputFileName);
      break;
  }
}

void writeAsUsed(Program& program, PlanLetter letter, OutputTarget target, ReportSink& sink) {
  if (target == OutputTarget::Monitor) startPrompt(program.console);
  const float* leftoverPoints = program.refinance.leftoverPointsNote == 1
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
  if (target == OutputTarget::Monitor) keyWaitPrompt(console);
}

void produceOutput(Program& program, OutputTarget target) {
  switch (target) {
    case OutputTarget::Monitor: {
      clearScreen(program.console);
      MonitorSink sink(program.console);
      program.console.stopAtScreenful = true;
      writeComparisonOutput(program, target, sink);
      program.console.stopAtScreenful = false;
      break;
    }
    case OutputTarget::Printer: {
      PrinterSink sink(program);
      writeComparisonOutput(program, target, sink);
      sink.submit();
      break;
    }
    case OutputTarget::TextFile: {
      TextFileWriter file(program.fileSystem);
      if (!chooseOutputFile(program, OverwriteQuit::GiveUp, file)) return;
      TextFileSink sink(program, file);
      writeComparisonOutput(program, target, sink);
      closeOutputFile(program, file);
      break;
    }
  }
}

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
  printLinePieces(console,
                  {{R::Regular, "   "},
                   {R::MenuLetter, "1"},
                   {R::Regular, "    for cost analysis of both PLAN A and PLAN B as used,"}});
  printLine(console, "        plus the summary report showing the difference in cost.");
  printLine(console);
  printLinePieces(console, {{R::Regular, "   "},
                            {R::MenuLetter, "2"},
                            {R::Regular, "    for the summary report only."}});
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
  struct ChoiceLine {
    std::string_view key;
    std::string_view text;
  };
  constexpr ChoiceLine CHOICES[] = {
      {"M", "  to send output to Monitor."},    {"P", "  to send output to Printer."},
      {"F", "  to send output to File."},       {"H", "  for HELP."},
      {"Q", "  to Quit to the Analysis Menu."},
  };
  for (const ChoiceLine& line : CHOICES) {
    if (line.key == "Q") printLine(console);
    printLinePieces(console,
                    {{R::Regular, "        "}, {R::MenuLetter, line.key}, {R::Regular, line.text}});
  }
}

}  // namespace

void writeComparisonOutput(Program& program, OutputTarget target, ReportSink& sink) {
  Console& console = program.console;
  selectRole(console, R::Title);
  sink.line(COMPARISON_REPORT_FIRST_LINE, ReportStyle::Title);
  if (!sink.headingAccepted()) {
    program.errors.printerFault = 0;
    return;
  }
  writeComparisonHeader(headingOf(program), sink);
  writeProgressLines(program, target);
  if (program.comparison.outputChoice == 1) {
    if (!loadAsUsedResults(program, PLAN_A_RESULTS)) return;
    writeAsUsed(program, PlanLetter::A, target, sink);
    if (target == OutputTarget::Monitor) pleaseWait(console);
    if (!loadAsUsedResults(program, PLAN_B_RESULTS)) return;
    writeAsUsed(program, PlanLetter::B, target, sink);
    if (target == OutputTarget::Monitor) pleaseWait(console);
  }
  if (!loadSummaryResults(program)) return;
  writeSummary(program, target, sink);
}

void clearComparisonPlan(LoanPlan& plan) {
  plan.planTitle.clear();
  plan.loanYears = 0;
  plan.principal() = 0;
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
  if (setup.outputChoice == 0) setup.outputChoice = 1;
  Console& console = program.console;
  for (;;) {
    drawOutputScreen(program);
    switch (waitForKeyIn(console, "12MmPpFfHhQq")) {
      case '1':
        setup.outputChoice = 1;
        break;
      case '2':
        setup.outputChoice = 2;
        break;
      case 'M':
      case 'm':
        produceOutput(program, OutputTarget::Monitor);
        break;
      case 'P':
      case 'p':
        produceOutput(program, OutputTarget::Printer);
        break;
      case 'F':
      case 'f':
        produceOutput(program, OutputTarget::TextFile);
        break;
      case 'H':
      case 'h':
        showHelp(console, HelpTopic::T16);
        break;
      default:  // Q or q
        deleteResultFiles(program);
        clearComparisonPlan(program.plan);
        program.refinance.leftoverPointsNote = 0;
        return;
    }
  }
}
