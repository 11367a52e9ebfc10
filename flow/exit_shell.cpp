/*
 * Three commands of the main menu that talk to the user through program.console. The two questions
 * print their text and then wait in waitForKeyIn for one of the keys it is given; only a confirmed
 * re-entry changes program.flags. The command interpreter puts the launch between suspend and
 * resume of the console's device.
 */
#include "flow/exit_shell.h"

#include "help/messages.h"

bool exitQuestion(Program& program) {
  Console& console = program.console;
  printLine(console);
  printLine(console);
  printLinePieces(console, {{ColourRole::Title, "***CAUTION***"}, {ColourRole::Regular, ""}});
  printLine(console);
  printLinePieces(console,
                  {{ColourRole::Prompt, "ARE YOU SURE THAT YOU WANT TO EXIT PROGRAM? (Y/N)"},
                   {ColourRole::Regular, ""}});
  return waitForKeyIn(console, "YN") == 'Y';
}

bool reentryConfirmed(Program& program) {
  Console& console = program.console;
  clearScreen(console);
  printTopMargin(console);
  printLinePieces(console, {{ColourRole::Regular, " You have hit "},
                            {ColourRole::MenuLetter, "R"},
                            {ColourRole::Regular, " to RE-ENTER all of the loan inputs."}});
  printLine(console);
  printLine(console, " If you continue, any input data not already saved to file will be lost.");
  printLine(console);
  printLinePieces(console, {{ColourRole::Prompt, " Hit "},
                            {ColourRole::MenuLetter, "ENTER"},
                            {ColourRole::Prompt, " to proceed, or "},
                            {ColourRole::MenuLetter, "Q"},
                            {ColourRole::Prompt, " to return to the Main Menu."},
                            {ColourRole::Regular, ""}});
  // Carriage return and line feed both count as ENTER, so whatever is not Q confirms; Q leaves
  // before the flags are touched.
  if (waitForKeyIn(console, "\r\nQ") == 'Q') return false;
  program.flags.unsavedInputs = 1;
  program.flags.returnToMenu = false;
  clearScreen(console);
  return true;
}

void commandInterpreter(Program& program, const ShellLauncher& launch) {
  Console& console = program.console;
  printTopMargin(console);
  printLinePieces(console, {{ColourRole::Prompt, "Type EXIT to return to LENDAXIS"},
                            {ColourRole::Regular, ""}});
  // The prompt has to be out before the device is suspended. The resume comes before the result is
  // looked at, because the failure message and its key wait use the console again.
  console.device.suspend();
  bool ran = launch(program.fileSystem, program.processes);
  console.device.resume();
  if (!ran) {
    printLine(console, message::SHELL_NOT_STARTED);
    keyWaitPrompt(console);
  }
}
