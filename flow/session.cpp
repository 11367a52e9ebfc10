#include "flow/session.h"

#include "flow/exit_shell.h"
#include "flow/startup.h"

// TEMPORARY: stands in for the session until the configuration file and the main menu are
// wired in. The colours are the first-run ones (14 on 0 in every role), and the loop offers
// only E, R and X.
int runSession(Program& program) {
  for (ColourPair& pair : program.colours.pairs) pair = {14, 0};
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
