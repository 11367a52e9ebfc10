#include "flow/main_menu.h"

#include "compare/analysis_menu.h"
#include "entry/input_review.h"
#include "entry/input_sequence.h"
#include "files/computation.h"
#include "files/configuration.h"
#include "files/directory.h"
#include "files/output_file.h"
#include "files/printer.h"
#include "files/report_monitor.h"
#include "files/save_load.h"
#include "flow/exit_shell.h"
#include "help/colour_options.h"
#include "help/help_topics.h"

namespace {

constexpr ColourRole R = ColourRole::Regular;
constexpr ColourRole K = ColourRole::MenuLetter;

// A command line: a blank, the key, its text.
void commandLine(Console& console, std::string_view key, std::string_view text) {
  printLinePieces(console, {{R, " "}, {K, key}, {R, text}});
}

// Two commands on one line; the second key stands in column 45.
void commandPair(Console& console, std::string_view key, std::string_view text,
                 std::string_view secondKey, std::string_view secondText) {
  printLinePieces(console, {{R, " "}, {K, key}, {R, text}, {K, secondKey}, {R, secondText}});
}

// Title step and computation before every report; false when the computation failed and its
// error screen has been shown.
bool computeForReport(Program& program) {
  titleEntry(program);
  return runComputation(program);
}

}  // namespace

void drawMainMenu(Console& console) {
  selectRole(console, R);
  clearScreen(console);
  printLine(console);
  printLinePieces(console, {{ColourRole::Prompt, " TYPE NUMBER TO DISPLAY CURRENT INPUTS"},
                            {R, "           "},
                            {K, "H"},
                            {R, "  HELP"}});
  printLinePieces(console,
                  {{R, std::string_view("                                                 ")},
                   {K, "O"},
                   {R, "  COLOR OPTIONS"}});
  commandPair(console, "1", "  AMORTIZATION PERIOD (LENGTH) OF LOAN         ", "E", "  DOS SHELL");
  commandLine(console, "2", "  PRINCIPAL AMOUNT");
  commandLine(console, "3", "  INTEREST RATE");
  commandLine(console, "4", "  TAX BRACKET SCHEDULE");
  commandLine(console, "5", "  LOAN POINTS DEDUCTIBLE IN FIRST YEAR (New Loan)");
  commandLine(console, "6", "  LOAN POINTS TO BE DEDUCTED OVER LENGTH OF LOAN (Refinance)");
  commandLine(console, "7", "  DIRECT COSTS (non-deductible)");
  commandLine(console, "8", "  INFLATION RATE ESTIMATE");
  printLine(console);
  commandPair(console, "C", "  TO CHANGE ANY OF THE INPUTS             ", "R",
              "  TO RE-ENTER ALL OF THE INPUTS");
  printLine(console);
  commandPair(console, "M", "  COMPUTE DATA AND SEND TO MONITOR        ", "D",
              "  DIRECTORY OF FILES OR NEW PATH");
  commandPair(console, "P", "  COMPUTE DATA AND SEND TO PRINTER        ", "S",
              "  SAVE CURRENT INPUTS TO A FILE");
  commandPair(console, "F", "  COMPUTE DATA AND WRITE TO A FILE        ", "L",
              "  LOAD EXISTING INPUT FILE");
  printLine(console);
  commandLine(console, "A",
              "  AUTOMATIC COMPARISON OF TWO LOANS (using previously saved input files)");
  commandLine(console, "X", "  EXIT PROGRAM AND RETURN TO OPERATING SYSTEM");
  printLine(console);
  selectRole(console, ColourRole::Prompt);
  printLine(console, " Please enter selection . . . ");
  selectRole(console, R);
  printLine(console);
}

int mainMenu(Program& program) {
  Console& console = program.console;
  for (;;) {
    // Entering the menu: an input screen started from here returns to it when done.
    program.flags.returnToMenu = true;
    drawMainMenu(console);
    char key = waitForKeyIn(console, "12345678CcRrMmPpFfSsLlDdAaHhOoEeXx");
    switch (key) {
      case '1':
      case '2':
      case '3':
      case '4':
      case '5':
      case '6':
      case '7':
      case '8':
        displayInput(program, key - '0');
        break;
      case 'C':
      case 'c':
        changeInputCommand(program);
        break;
      case 'R':
      case 'r':
        if (reentryConfirmed(program)) runInputScreens(program, 1);
        break;
      case 'M':
      case 'm':
        if (computeForReport(program)) reportToMonitor(program);
        break;
      case 'P':
      case 'p':
        if (computeForReport(program)) reportToPrinter(program);
        break;
      case 'F':
      case 'f':
        if (computeForReport(program)) fileReportCommand(program);
        break;
      case 'S':
      case 's':
        saveCommand(program);
        break;
      case 'L':
      case 'l':
        loadCommand(program);
        break;
      case 'D':
      case 'd':
        directoryScreen(program);
        break;
      case 'A':
      case 'a':
        analysisMenu(program);
        break;
      case 'H':
      case 'h':
        showHelp(console, HelpTopic::MainMenu);
        break;
      case 'O':
      case 'o':
        colourOptions(program);
        break;
      case 'E':
      case 'e':
        commandInterpreter(program);
        break;
      case 'X':
      case 'x':
        if (exitQuestion(program)) {
          saveConfigurationAtExit(program);
          return 0;
        }
        break;
    }
  }
}
