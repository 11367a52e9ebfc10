#pragma once
// The command line. Every command is an entry of one table, selected by the first argument:
// the options that answer at once (--help, --version) and the commands that run without the
// terminal. With no arguments the interactive program starts.

#include <optional>
#include <ostream>
#include <span>
#include <string_view>

// The exit status of a command line the program does not understand.
constexpr int USAGE_ERROR_STATUS = 2;

// What a command gets: the arguments after its name, and the streams for its output.
struct CommandInvocation {
  std::span<const std::string_view> arguments;
  std::ostream& out;
  std::ostream& err;
};

// One entry of the command table: the first argument that selects it and its other spelling
// ("" when none), the lines --help shows for it (each ending in a line end), the example that its
// own --help adds after them (a command line on the sample plans; "" for the options that answer
// at once), and what it runs, which returns the exit status.
struct CommandLineCommand {
  std::string_view name;
  std::string_view alias;
  std::string_view usage;
  std::string_view example;
  int (*run)(const CommandInvocation& invocation);
};

// The program's version, the project version of CMakeLists.txt (engine/version.h).
std::string_view programVersion();

// "lendaxis: <problem>" and the hint to --help on `err`; returns USAGE_ERROR_STATUS.
int usageError(std::ostream& err, std::string_view problem);

// Runs the command that the arguments name and returns its exit status; nullopt when there are
// no arguments, so that the interactive program starts.
std::optional<int> runCommandLine(int argc, const char* const* argv, std::ostream& out,
                                  std::ostream& err);

// runCommandLine on this process's standard output and error. What a command writes to one of
// them that is a terminal is shown there as the screens show text (text/display_text.h), so
// that a title or a name from a file sends the terminal no control sequence; a pipe or a file
// gets the bytes as they are.
std::optional<int> runCommandLineOnStandardStreams(int argc, const char* const* argv);
