#include "compare/comparison_report.h"

#include <optional>
#include <string>

#include "compare/result_files.h"
#include "engine/loan_report.h"
#include "engine/number_text.h"
#include "files/output_file.h"
#include "files/plan_contents.h"
#include "files/printer.h"
#include "files/report_monitor.h"
#include "help/help_topics.h"

namespace {

constexpr ReportStyle TITLE = ReportStyle::Title;
constexpr ReportStyle REGULAR = ReportStyle::Regular;

using R = ColourRole;

// A plain integer as a screen or report item: sign place, digits and a trailing blank.
std::string integerItem(std::int16_t value) {
  return plainText(value) + " ";
}

// The text, then a print zone, then what follows, as one report line.
std::string zoned(std::string_view text, std::string_view after) {
  PrintLine line;
  printText(line, text);
  printZone(line);
  printText(line, after);
  return line.text;
}

void blankLines(ReportSink& sink, int count, ReportStyle style) {
  for (int i = 0; i < count; ++i) sink.line("", style);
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

int comparisonRows(const Program& program) {
  return yearRows(float(program.comparison.comparisonLength));
}

void writeHeader(Program& program, ReportSink& sink) {
  const ComparisonSetup& setup = program.comparison;
  sink.line("", TITLE);
  sink.line("The two loans being compared are:", TITLE);
  sink.line("", TITLE);
  sink.line("PLAN A", TITLE);
  sink.line(zoned("File ----->", inDefaultPath(program.directories, setup.planAFileName)), TITLE);
  sink.line(setup.planATitle, TITLE);
  sink.line("", TITLE);
  sink.line("PLAN B", TITLE);
  sink.line(zoned("File ----->", inDefaultPath(program.directories, setup.planBFileName)), TITLE);
  sink.line(setup.planBTitle, TITLE);
  blankLines(sink, 2, TITLE);
  sink.line(
      std::string("Tax and Inflation schedules are set by PLAN ") + letterOf(setup.controlPlan),
      TITLE);
  if (setup.offsetYear > 0) {
    sink.line("", TITLE);
    sink.line(
        "This is a REFINANCE COMPARISON with a" + integerItem(setup.offsetYear) + "year offset.",
        TITLE);
    sink.line("PLAN A is your current loan.  PLAN B is the new loan.", TITLE);
  }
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
      printLine(console, inDefaultPath(program.directories, program.names.outputFileName));
      break;
  }
}

// One plan as the comparison used it, in the layout of the loan report's file form: the plan
// shortened by an OFFSET shows only its remaining years, and its cost table runs on over the
// whole comparison.
void writeAsUsedReport(Program& program, bool planB, OutputTarget target, ReportSink& sink) {
  if (target == OutputTarget::Monitor) startPrompt(program.console);
  const LoanPlan& plan = program.plan;
  if (planB) blankLines(sink, 3, TITLE);
  sink.line("", TITLE);
  sink.line(zoned("AS USED results for ", planB ? "PLAN B" : "PLAN A"), TITLE);
  writeHeadingBlock(plan, OutputTarget::TextFile, sink);
  int years = yearRows(plan.loanYears);
  writePaymentsTable(plan, years, sink);
  if (planB && program.refinance.leftoverPointsNote) {
    writeLeftoverPointsNote(program.adjustments.carriedRefinanceDeduction, sink);
  }
  writeInterestTable(plan, years, sink);
  writeCostTable(plan, comparisonRows(program), sink);
}

// The differences B minus A, loaded into the plan's cost schedules, under the cost table's
// headings.
void writeSummary(Program& program, OutputTarget target, ReportSink& sink) {
  Console& console = program.console;
  if (target == OutputTarget::Monitor) startPrompt(console);
  selectRole(console, R::Title);
  for (int i = 0; i < 4; ++i) sink.line(std::string(44, ' '), TITLE);
  sink.line("                 ******************************************", TITLE);
  sink.line("                 *                                        *", TITLE);
  sink.line("                 *       LENDAXIS COMPARISON REPORT       *", TITLE);
  sink.line("                 *                                        *", TITLE);
  sink.line("                 ******************************************", TITLE);
  sink.line("", TITLE);
  sink.line("The following tables compare the difference in costs, year by year,", TITLE);
  sink.line("of PLAN A and PLAN B.  Interpret the values at any point in time as follows:", TITLE);
  sink.line("", TITLE);
  sink.line("If the value is POSITIVE, PLAN B is MORE COSTLY than PLAN A", TITLE);
  sink.line("If the value is NEGATIVE, PLAN B is LESS EXPENSIVE than PLAN A", TITLE);
  blankLines(sink, 2, TITLE);
  writeCostTable(program.plan, comparisonRows(program), sink);
  blankLines(sink, 4, REGULAR);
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
  sink.line("LENDAXIS                            Version 5.0", TITLE);
  if (!sink.headingAccepted()) {
    program.errors.printerFault = false;
    return;
  }
  writeHeader(program, sink);
  writeProgressLines(program, target);
  if (program.comparison.outputChoice == 1) {
    if (!loadAsUsedResults(program, PLAN_A_RESULTS)) return;
    writeAsUsedReport(program, false, target, sink);
    if (target == OutputTarget::Monitor) pleaseWait(console);
    if (!loadAsUsedResults(program, PLAN_B_RESULTS)) return;
    writeAsUsedReport(program, true, target, sink);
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
        showHelp(console, HelpTopic::ComparisonOutput);
        break;
      default:  // Q or q
        deleteResultFiles(program);
        clearComparisonPlan(program.plan);
        program.refinance.leftoverPointsNote = false;
        return;
    }
  }
}
