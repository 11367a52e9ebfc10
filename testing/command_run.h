#pragma once
// The real program (or any command) run to its end without a terminal: arguments, bytes for its
// standard input, and what it wrote to standard output and error. For tests of the command line.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CommandResult {
  int status = -1;  // as waitpid gives it
  std::string out;
  std::string err;
  bool exitedWith(int code) const;
};

// Runs `argv` (argv[0] the program's path) in `workingDirectory` ("" for the current one) with
// `input` on standard input, which then ends; `setUp`, where given, runs in the child just before
// the program (a limit set, a user taken), and a child whose set-up fails exits with 126. The
// program runs in a process group of its own: a program still running after 10 s is killed, and
// whatever it started and left behind is killed with the group when it ends.
CommandResult runCommand(const std::vector<std::string>& argv, std::string_view input = {},
                         const std::string& workingDirectory = {},
                         const std::function<bool()>& setUp = {});

// `lendaxis ARGUMENTS...` run by runCommandLine in this process, its streams gathered; its exit
// status as waitpid would give it.
CommandResult runCommandLineHere(std::vector<std::string> arguments);
