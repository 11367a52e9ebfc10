#include "flow/run_program.h"

#include <unistd.h>

#include "console/console.h"
#include "console/terminal.h"
#include "flow/session.h"
#include "state/program.h"

int runProgram() {
  Terminal terminal(STDIN_FILENO, STDOUT_FILENO);
  terminal.checkWindowSize();
  Console console{terminal};
  Program program{console};
  int status = runSession(program);
  terminal.restore();
  return status;
}
