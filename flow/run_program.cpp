#include "flow/run_program.h"

#include <unistd.h>

#include <string>

#include "compare/result_files.h"
#include "console/console.h"
#include "console/terminal.h"
#include "files/real_file_system.h"
#include "files/real_processes.h"
#include "files/recovery_file.h"
#include "flow/session.h"
#include "state/program.h"

namespace {

// Before a signal or a closed terminal ends the program: a comparison's result files go, a plan
// not saved goes to a recovery file, and once the terminal is given back one line on standard
// error says where it went.
void endWithPlanKept(Program& program, Terminal& terminal) {
  removeResultFilesQuietly(program);
  std::string line = keepUnsavedPlan(program);
  if (line.empty()) return;
  terminal.restore();
  reportOnStandardError(program.fileSystem, line);
}

}  // namespace

int runProgram() {
  Terminal terminal(STDIN_FILENO, STDOUT_FILENO);
  terminal.checkWindowSize();
  Console console{terminal};
  Program program{console, realFileSystem(), realProcesses()};
  terminal.setBeforeEnding([&program, &terminal] { endWithPlanKept(program, terminal); });
  int status = runSession(program);
  terminal.restore();
  return status;
}
