#include "flow/run_program.h"

#include <unistd.h>

#include <cstring>
#include <string>

#include "console/console.h"
#include "console/terminal.h"
#include "files/real_file_system.h"
#include "files/recovery_file.h"
#include "flow/session.h"
#include "help/messages.h"
#include "state/program.h"

namespace {

// Before a signal or a closed terminal ends the program: a plan not saved goes to a recovery
// file, and once the terminal is given back one line on standard error says where it went.
void keepUnsavedPlan(const Program& program, Terminal& terminal) {
  if (!program.flags.unsavedInputs) return;
  RecoveryOutcome outcome =
      writeRecoveryFile(program.fileSystem, planToRecover(program.plan, program.scheduleEntry),
                        program.directories.defaultPath);
  terminal.restore();
  std::string line =
      outcome.path.empty()
          ? std::string(message::RECOVERY_FAILED) + " " + std::strerror(outcome.error)
          : std::string(message::RECOVERY_SAVED) + " " + outcome.path;
  line += '\n';
  for (std::string_view rest = line; !rest.empty();) {
    std::size_t written = 0;
    // A closed terminal takes nothing.
    if (program.fileSystem.write(STDERR_FILENO, rest, written) != 0 || written == 0) break;
    rest.remove_prefix(written);
  }
}

}  // namespace

int runProgram() {
  Terminal terminal(STDIN_FILENO, STDOUT_FILENO);
  terminal.checkWindowSize();
  Console console{terminal};
  Program program{console, realFileSystem()};
  terminal.setBeforeEnding([&program, &terminal] { keepUnsavedPlan(program, terminal); });
  int status = runSession(program);
  terminal.restore();
  return status;
}
