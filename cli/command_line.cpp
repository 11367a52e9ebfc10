/*
 * Matches the first argument against a table of commands and passes the remaining ones to the
 * entry's function, whose result becomes the exit status. The same table supplies the usage text,
 * for the whole help and for one command's own. On the process's own streams the file size limit
 * is dealt with before a command runs; a stream that is a terminal is replaced by a buffer, which
 * is printed through displayText once the command has returned.
 */
#include "cli/command_line.h"

#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/command_output.h"
#include "cli/compare_command.h"
#include "cli/offers_command.h"
#include "cli/plan_command.h"
#include "cli/report_command.h"
#include "cli/standard_streams.h"
#include "engine/version.h"
#include "help/messages.h"
#include "text/display_text.h"

namespace {

constexpr std::string_view USAGE_HEAD =
    "Usage:\n"
    "  lendaxis\n"
    "      Start the interactive program on this terminal (80 x 25 or larger).\n";

constexpr std::string_view USAGE_TAIL =
    "\n"
    "LENDAXIS works out the true cost of a mortgage loan: interest, points, tax\n"
    "savings, direct costs and inflation, year by year, for one plan or two.\n"
    "The manual is LENDAXIS.DOC; see also lendaxis(1).\n";

// Declared ahead of the table because the table points to it and its body walks the table.
int printHelp(const CommandInvocation& invocation);
int printVersion(const CommandInvocation& invocation);

// The order here is the order of the commands in --help.
constexpr CommandLineCommand COMMANDS[] = {
    {"--help", "-h", "  lendaxis -h | --help\n      Print this help and exit.\n", "", printHelp},
    {"--version", "",
     "  lendaxis --version\n      Print the program's name and version and exit.\n", "",
     printVersion},
    {"report", "", REPORT_USAGE, REPORT_EXAMPLE, runReportCommand},
    {"compare", "", COMPARE_USAGE, COMPARE_EXAMPLE, runCompareCommand},
    {"plan", "", PLAN_USAGE, PLAN_EXAMPLE, runPlanCommand},
    {"offers", "", OFFERS_USAGE, OFFERS_EXAMPLE, runOffersCommand},
};

// The options that answer at once take nothing after them.
int refuseArguments(const CommandInvocation& invocation) {
  // Needs at least one argument, which both callers check; only the first is named.
  return usageError(invocation.err, std::string(message::UNEXPECTED_ARGUMENT) + " '" +
                                        std::string(invocation.arguments.front()) + "'");
}

int printHelp(const CommandInvocation& invocation) {
  if (!invocation.arguments.empty()) return refuseArguments(invocation);
  std::string text(USAGE_HEAD);
  for (const CommandLineCommand& command : COMMANDS) text += command.usage;
  text += USAGE_TAIL;
  return deliverOutput(text, std::nullopt, invocation.out, invocation.err);
}

int printVersion(const CommandInvocation& invocation) {
  if (!invocation.arguments.empty()) return refuseArguments(invocation);
  return deliverOutput("LENDAXIS version " + std::string(programVersion()) + "\n", std::nullopt,
                       invocation.out, invocation.err);
}

}  // namespace

std::string_view programVersion() {
  return LENDAXIS_VERSION;
}

int usageError(std::ostream& err, std::string_view problem) {
  err << "lendaxis: " << problem << '\n' << message::USAGE_HINT << '\n';
  return USAGE_ERROR_STATUS;
}

std::optional<int> runCommandLine(int argc, const char* const* argv, std::ostream& out,
                                  std::ostream& err) {
  if (argc < 2) return std::nullopt;
  std::string_view first = argv[1];
  // The check of argc above keeps argv + 2 within the array; with argc 2 the range is empty.
  std::vector<std::string_view> rest(argv + 2, argv + argc);
  for (const CommandLineCommand& command : COMMANDS) {
    // Without the test for an empty alias, an empty first argument would match --version.
    if (first == command.name || (!command.alias.empty() && first == command.alias)) {
      // A command's own --help: its part of the usage and an example.
      bool ownHelp =
          rest.size() == 1 && (rest[0] == "--help" || rest[0] == "-h") && !first.starts_with('-');
      // Only a lone --help or -h is answered here; with more arguments the command gets them all.
      // After an option, as in --version --help, it is refused as a stray argument.
      if (ownHelp) {
        return deliverOutput(
            "Usage:\n" + std::string(command.usage) + "\nExample:\n" + std::string(command.example),
            std::nullopt, out, err);
      }
      return command.run(CommandInvocation{rest, out, err});
    }
  }
  // A lone '-' counts as a stray argument, and the size test keeps front() off an empty string.
  if (first.size() > 1 && first.front() == '-') {
    return usageError(err, std::string(message::UNKNOWN_OPTION) + " '" + std::string(first) + "'");
  }
  return usageError(err,
                    std::string(message::UNEXPECTED_ARGUMENT) + " '" + std::string(first) + "'");
}

std::optional<int> runCommandLineOnStandardStreams(int argc, const char* const* argv) {
  // Comes before any output, so that a write past the limit fails and can be reported instead of a
  // signal ending the process.
  ignoreFileSizeLimit();
  bool outIsTerminal = ::isatty(STDOUT_FILENO) == 1;
  bool errIsTerminal = ::isatty(STDERR_FILENO) == 1;
  if (!outIsTerminal) enlargeOutputPipe();
  // On a terminal the output is held and shown before the error line, the order it came in.
  std::ostringstream heldOut, heldErr;
  std::ostream& standardOut = standardOutput();
  std::ostream& standardErr = standardError();
  std::optional<int> status = runCommandLine(argc, argv, outIsTerminal ? heldOut : standardOut,
                                             errIsTerminal ? heldErr : standardErr);
  if (outIsTerminal) {
    standardOut << displayText(heldOut.str()) << std::flush;
    // Writing to the buffer could not show a failure of the terminal, so it is looked for here,
    // after the flush. A command's own failure status is kept, and nullopt does not equal 0, so
    // the interactive start is unaffected.
    if (!standardOut && status == 0) status = 1;
  }
  if (errIsTerminal) standardErr << displayText(heldErr.str());
  return status;
}
