#include <optional>

#include "cli/command_line.h"
#include "flow/run_program.h"

int main(int argc, char** argv) {
  // Arguments are commands that answer without the terminal; none starts the program itself,
  // without a look at the command line's streams.
  if (argc > 1) {
    if (std::optional<int> status = runCommandLineOnStandardStreams(argc, argv)) return *status;
  }
  return runProgram();
}
