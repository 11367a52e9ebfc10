#include "flow/session.h"

#include "flow/exit_shell.h"
#include "flow/startup.h"
#include "help/colour_schemes.h"

// TEMPORARY: stands in for the session until the configuration file and the main menu are
// wired in. The colours are the first-run ones, and the loop offers only E, R and X.
int runSession(Program& program) {
  program.colours = firstRunScheme();
  startUp(program);
  for (;;) {
    selectRole(program.console, ColourRole::Regular);
    clearScreen(program.console);
    printLine(program.console, " MAIN MENU (temporary): E shell, R re-enter, X exit");
    char key = waitForKeyIn(program.console, "EeRrXx");
    if (key == 'E' || key == 'e') commandInterpreter(program);
    if (key == 'R' || key == 'r') reentryConfirmed(program);
    if ((key == 'X' || key == 'x') && exitQuestion(program)) return 0;
  }
}
