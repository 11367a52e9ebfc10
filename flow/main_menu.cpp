/*
 * Draws the main menu and runs the chosen command, over and over, until one of them reports that
 * the program is to end. The table COMMANDS ties a screen position, a key and a label to an
 * action, and serves both the drawing and the key wait. Actions share one signature, so small
 * wrappers and templates adapt the screens to it; only a confirmed exit returns true. Actions
 * return to the loop instead of calling the menu again, which keeps the stack flat however long
 * the session.
 */
#include "flow/main_menu.h"

#include "compare/analysis_menu.h"
#include "console/menu_table.h"
#include "entry/input_review.h"
#include "entry/input_sequence.h"
#include "file_screens/computation.h"
#include "file_screens/directory.h"
#include "file_screens/output_file.h"
#include "file_screens/printer.h"
#include "file_screens/report_monitor.h"
#include "file_screens/save_load.h"
#include "files/configuration.h"
#include "files/recovery_file.h"
#include "flow/exit_shell.h"
#include "help/help_topics.h"
#include "help/messages.h"
#include "settings/colour_options.h"

namespace {

constexpr ColourRole R = ColourRole::Regular;

// A command's action; true when the program is to end.
using MenuAction = bool (*)(Program&);

// A command after which the menu comes back.
template <auto Command>
bool thenBack(Program& program) {
  // Whatever the command returns is dropped, so a screen wrapped here cannot end the program.
  Command(program);
  return false;
}

template <int Input>
bool showInput(Program& program) {
  // The number is a template argument because the table holds plain function pointers, which
  // cannot carry a value: showInput<3> is a function of its own for input 3.
  displayInput(program, Input);
  return false;
}

// Title step and computation before every report; false when the computation failed and its
// error screen has been shown.
bool computeForReport(Program& program) {
  titleEntry(program);
  return runComputation(program);
}

template <void (*Report)(Program&)>
bool computedReport(Program& program) {
  // The report is skipped after a failed computation, so it never runs on results that were not
  // computed.
  if (computeForReport(program)) Report(program);
  return false;
}

bool reenterInputs(Program& program) {
  // A confirmation has already cleared returnToMenu, so the input screens start without it;
  // mainMenu sets it again on its next round.
  if (reentryConfirmed(program)) runInputScreens(program, 1);
  return false;
}

bool help(Program& program) {
  showHelp(program.console, HelpTopic::MainMenu);
  return false;
}

bool shell(Program& program) {
  // The call is written out because the launcher is a default argument, and thenBack calls through
  // a pointer, where defaults do not apply.
  commandInterpreter(program);
  return false;
}

bool exitProgram(Program& program) {
  if (!exitQuestion(program)) return false;
  // Saved only after Y; answering N leaves the configuration unwritten and brings the menu back.
  saveConfigurationAtExit(program);
  return true;
}

// In screen rows: H follows the heading on row 1, second commands stand in column 49 or 44.
constexpr MenuCommand<MenuAction> COMMANDS[] = {
    {1, 49, 'H', "  HELP", help},
    {2, 49, 'O', "  COLOR OPTIONS", thenBack<colourOptions>},
    {3, 1, '1', "  AMORTIZATION PERIOD (LENGTH) OF LOAN", showInput<1>},
    {3, 49, 'E', "  DOS SHELL", shell},
    {4, 1, '2', "  PRINCIPAL AMOUNT", showInput<2>},
    {5, 1, '3', "  INTEREST RATE", showInput<3>},
    {6, 1, '4', "  TAX BRACKET SCHEDULE", showInput<4>},
    {7, 1, '5', "  LOAN POINTS DEDUCTIBLE IN FIRST YEAR (New Loan)", showInput<5>},
    {8, 1, '6', "  LOAN POINTS TO BE DEDUCTED OVER LENGTH OF LOAN (Refinance)", showInput<6>},
    {9, 1, '7', "  DIRECT COSTS (non-deductible)", showInput<7>},
    {10, 1, '8', "  INFLATION RATE ESTIMATE", showInput<8>},
    {12, 1, 'C', "  TO CHANGE ANY OF THE INPUTS", thenBack<changeInputCommand>},
    {12, 44, 'R', "  TO RE-ENTER ALL OF THE INPUTS", reenterInputs},
    {14, 1, 'M', "  COMPUTE DATA AND SEND TO MONITOR", computedReport<reportToMonitor>},
    {14, 44, 'D', "  DIRECTORY OF FILES OR NEW PATH", thenBack<directoryScreen>},
    {15, 1, 'P', "  COMPUTE DATA AND SEND TO PRINTER", computedReport<reportToPrinter>},
    {15, 44, 'S', "  SAVE CURRENT INPUTS TO A FILE", thenBack<saveCommand>},
    {16, 1, 'F', "  COMPUTE DATA AND WRITE TO A FILE", computedReport<fileReportCommand>},
    {16, 44, 'L', "  LOAD EXISTING INPUT FILE", thenBack<loadCommand>},
    {18, 1, 'A', "  AUTOMATIC COMPARISON OF TWO LOANS (using previously saved input files)",
     thenBack<analysisMenu>},
    {19, 1, 'X', "  EXIT PROGRAM AND RETURN TO OPERATING SYSTEM", exitProgram},
};

}  // namespace

void drawMainMenu(Console& console, const WaitingRecovery& waiting) {
  selectRole(console, R);
  clearScreen(console);
  printLine(console);
  // The line is left open for the H command: the heading fills columns 0 to 37, and 11 blanks then
  // lead to column 49.
  printPieces(console, {{ColourRole::Prompt, " TYPE NUMBER TO DISPLAY CURRENT INPUTS"}});
  drawMenuCommands(console, COMMANDS);
  printLine(console);
  selectRole(console, ColourRole::Prompt);
  printLine(console, " Please enter selection . . . ");
  // The role goes back to Regular here, so the recovery line and whatever is printed after the
  // menu do not come out in the prompt's colour.
  selectRole(console, R);
  // An empty name stands for no waiting file; the blank line below is printed either way.
  if (!waiting.name.empty()) {
    printLine(console, message::recoveryWaitingLine(waiting.name, waiting.needsPath));
  }
  printLine(console);
}

int mainMenu(Program& program) {
  // Shown below the first menu of the run only.
  WaitingRecovery waiting =
      findWaitingRecovery(program.fileSystem, program.directories.defaultPath);
  for (;;) {
    // Entering the menu: an input screen started from here returns to it when done.
    program.flags.returnToMenu = true;
    drawMainMenu(program.console, waiting);
    // Emptied after the first drawing, so later rounds show no recovery line. The search ran once,
    // before the loop, and is not repeated.
    waiting = {};
    if (waitForCommand(program.console, COMMANDS).action(program)) return 0;
  }
}
