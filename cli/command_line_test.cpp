#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/plan_contents.h"
#include "engine/loan_report.h"
#include "flow/startup.h"
#include "help/messages.h"
#include "testing/command_run.h"
#include "testing/memory_console.h"
#include "testing/scratch_directory.h"
#include "testing/worked_example.h"

namespace {

const std::string HINT = "Try 'lendaxis --help' for more information.\n";

struct LineRun {
  std::optional<int> status;
  std::string out;
  std::string err;
};

// Puts the program's name in front as argv[0], so argc is one more than the arguments given:
// run({"-h"}) passes 2. The pointers stay valid because the vector lives until the call returns.
LineRun run(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "lendaxis");
  std::ostringstream out, err;
  LineRun result;
  result.status = runCommandLine(static_cast<int>(arguments.size()), arguments.data(), out, err);
  result.out = out.str();
  result.err = err.str();
  return result;
}

// getline drops the line ends and gives no empty last line for a text that ends in one, so the
// count is that of the lines seen.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(CommandLine, NoArgumentsStartTheInteractiveProgram) {
  LineRun result = run({});
  // Tests for no value at all; a status of 0 would be a value and count as true here.
  EXPECT_FALSE(result.status);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
}

TEST(CommandLine, HelpIsAShortUsageOnStandardOutput) {
  LineRun help = run({"--help"});
  ASSERT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(run({"-h"}).out, help.out);
  std::vector<std::string> lines = linesOf(help.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "Usage:");
  for (const char* expected : {"  lendaxis", "  lendaxis -h | --help", "  lendaxis --version",
                               "The manual is LENDAXIS.DOC; see also lendaxis(1)."}) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
  }
  // Short: a screen and a half at most; `lendaxis COMMAND --help` gives one command's part alone.
  EXPECT_LE(lines.size(), 36u);
  for (const std::string& line : lines) EXPECT_LE(line.size(), 79u) << line;
}

// Each command's own --help is its part of the usage, as the whole help shows it, and an example
// of that command that the manual gives too (the manual's examples are run by
// testing/manual_examples_test.cpp).
TEST(CommandLine, EachCommandsHelpIsItsPartOfTheUsageAndAnExample) {
  LineRun whole = run({"--help"});
  // If the manual cannot be opened the text stays empty and the search at the end of the loop
  // fails, so a missing manual does not go unnoticed.
  std::ifstream manualFile(std::string(LENDAXIS_SOURCE_DIR) + "/LENDAXIS.DOC", std::ios::binary);
  std::string manual{std::istreambuf_iterator<char>(manualFile), {}};
  for (const char* command : {"report", "compare", "plan", "offers"}) {
    SCOPED_TRACE(command);
    for (const char* flag : {"--help", "-h"}) {
      LineRun own = run({command, flag});
      EXPECT_EQ(own.status, 0);
      EXPECT_EQ(own.err, "");
      std::string commandLine = "  lendaxis " + std::string(command) + " ";
      ASSERT_TRUE(own.out.starts_with("Usage:\n" + commandLine));
      std::size_t example = own.out.find("\nExample:\n");
      ASSERT_NE(example, std::string::npos);
      // "Usage:\n" is 7 characters, so this is the usage part up to and with its own line end;
      // `example` points at the line end of the blank line after it.
      EXPECT_NE(whole.out.find(own.out.substr(7, example - 7)), std::string::npos);
      // Skips the 10 characters of "\nExample:\n"; what is left is the example alone.
      std::string exampleLine = own.out.substr(example + 10);
      ASSERT_TRUE(exampleLine.starts_with(commandLine));
      ASSERT_TRUE(exampleLine.ends_with("\n"));
      EXPECT_EQ(exampleLine.find('\n'), exampleLine.size() - 1) << "one line";
      exampleLine.pop_back();
      // The manual gives its examples after the shell's prompt.
      std::string prompted = "  $ " + exampleLine.substr(2) + "\r\n";
      // The two leading spaces give way to the prompt and the manual's CR LF is added, so an
      // example "  lendaxis plan ..." is looked for as "  $ lendaxis plan ..." up to the end of
      // its line.
      EXPECT_NE(manual.find(prompted), std::string::npos) << prompted;
    }
  }
}

TEST(CommandLine, VersionIsTheNameAndTheProjectVersion) {
  LineRun version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "LENDAXIS version 5.0\n");
  EXPECT_EQ(version.err, "");
}

// The screens and reports carry the version in their own texts; they must name the same one.
TEST(CommandLine, TheScreensShowTheSameVersion) {
  const std::string version = "Version " + std::string(programVersion());
  MemoryConsole screen;
  screen.type("k");
  Console console{screen};
  showOpeningBanner(console);
  const std::vector<std::string>& banner = screen.transcript();
  auto title = std::find_if(banner.begin(), banner.end(), [](const std::string& line) {
    return line.starts_with(" L E N D A X I S");
  });
  // Stops here when no banner line has the title, as `title` could not be read below.
  ASSERT_NE(title, banner.end());
  EXPECT_NE(title->find(version), std::string::npos) << *title;
  for (OutputTarget target :
       {OutputTarget::Monitor, OutputTarget::Printer, OutputTarget::TextFile}) {
    std::vector<std::string> lines = reportLines(workedExampleOne(), target);
    EXPECT_TRUE(lines.front().starts_with("LENDAXIS ")) << lines.front();
    EXPECT_TRUE(lines.front().ends_with(version)) << lines.front();
  }
}

struct UsageErrorCase {
  std::vector<const char*> arguments;
  std::string firstLine;
};

TEST(CommandLine, UnknownOptionsAndStrayArgumentsAreNamedWithAHint) {
  // Option names are matched whole and by case, so "--help=all" and "--HELP" are unknown. A lone
  // "-" is a stray argument. In the last three the option itself is known and its extra argument
  // is named, even where that is a known option too.
  const UsageErrorCase cases[] = {
      {{"--colour"}, "lendaxis: unknown option '--colour'"},
      {{"-x"}, "lendaxis: unknown option '-x'"},
      {{"--help=all"}, "lendaxis: unknown option '--help=all'"},
      {{"--HELP"}, "lendaxis: unknown option '--HELP'"},
      {{"PLAN.INP"}, "lendaxis: unexpected argument 'PLAN.INP'"},
      {{"-"}, "lendaxis: unexpected argument '-'"},
      {{"--help", "extra"}, "lendaxis: unexpected argument 'extra'"},
      {{"--version", "--help"}, "lendaxis: unexpected argument '--help'"},
      {{"-h", "-h"}, "lendaxis: unexpected argument '-h'"},
  };
  for (const UsageErrorCase& c : cases) {
    LineRun result = run(c.arguments);
    EXPECT_EQ(result.status, USAGE_ERROR_STATUS) << c.firstLine;
    EXPECT_EQ(result.out, "") << c.firstLine;
    EXPECT_EQ(result.err, c.firstLine + "\n" + HINT);
  }
}

// The same on the built program: streams, texts and exit status as a shell sees them.
TEST(CommandLineOfTheProgram, OptionsAnswerOnTheirStreamsWithTheirStatus) {
  CommandResult help = runCommand({LENDAXIS_BINARY, "--help"});
  EXPECT_TRUE(help.exitedWith(0)) << help.status;
  EXPECT_EQ(help.out, run({"--help"}).out);
  EXPECT_EQ(help.err, "");

  CommandResult shortHelp = runCommand({LENDAXIS_BINARY, "-h"});
  EXPECT_TRUE(shortHelp.exitedWith(0));
  EXPECT_EQ(shortHelp.out, help.out);

  CommandResult version = runCommand({LENDAXIS_BINARY, "--version"});
  EXPECT_TRUE(version.exitedWith(0));
  EXPECT_EQ(version.out, "LENDAXIS version 5.0\n");
  EXPECT_EQ(version.err, "");

  CommandResult unknown = runCommand({LENDAXIS_BINARY, "--frobnicate"});
  // The number is written out instead of USAGE_ERROR_STATUS, so a change of the constant shows up
  // here.
  EXPECT_TRUE(unknown.exitedWith(2)) << unknown.status;
  EXPECT_EQ(unknown.out, "");
  EXPECT_EQ(unknown.err, "lendaxis: unknown option '--frobnicate'\n" + HINT);

  CommandResult stray = runCommand({LENDAXIS_BINARY, "LOAN.INP"});
  EXPECT_TRUE(stray.exitedWith(2));
  EXPECT_EQ(stray.out, "");
  EXPECT_EQ(stray.err, "lendaxis: unexpected argument 'LOAN.INP'\n" + HINT);
}

// Output that standard output refuses (a full device, a closed descriptor) is one line on
// standard error and status 1, for the options that answer at once as for the commands.
TEST(CommandLineOfTheProgram, RefusedStandardOutputIsOneLineAndStatusOne) {
  // `report --help` stands for the path where runCommandLine answers for a command without running
  // it.
  for (const char* arguments : {"--help", "--version", "report --help"}) {
    for (const char* redirection : {">/dev/full", ">&-"}) {
      SCOPED_TRACE(std::string(arguments) + " " + redirection);
      // The shell makes the redirection: /dev/full can be opened but fails each write for want of
      // space, while >&- starts the program with descriptor 1 closed.
      CommandResult result = runCommand(
          {"/bin/sh", "-c", std::string(LENDAXIS_BINARY) + " " + arguments + " " + redirection});
      EXPECT_TRUE(result.exitedWith(1)) << result.status;
      // The two redirections fail with different causes, so the text is compared only up to the
      // cause.
      EXPECT_TRUE(result.err.starts_with("lendaxis: standard output: ")) << result.err;
      EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    }
  }
}

// -o that names one of the command's input files, by its own name or through a link, is refused
// and the input keeps its bytes.
TEST(CommandLineOfTheProgram, AnOutputThatIsAnInputIsRefused) {
  ScratchDirectory directory;
  const std::string plan = planFileBytes(workedExampleOne());
  // The output leads to A.INP each time: by the same name, through the link, by another path as
  // the second of two inputs, and through the link as the first of two.
  const std::vector<std::vector<std::string>> commands = {
      {"report", "A.INP", "-o", "A.INP"},
      {"report", "A.INP", "-o", "LINK.INP"},
      {"compare", "B.INP", "A.INP", "-o", "./A.INP"},
      {"offers", "A.INP", "B.INP", "-o", "LINK.INP"},
  };
  for (const std::vector<std::string>& command : commands) {
    // Each case starts afresh; create_symlink throws when the link is still there from the case
    // before.
    directory.empty();
    directory.write("A.INP", plan);
    directory.write("B.INP", plan);
    std::filesystem::create_symlink("A.INP", directory.file("LINK.INP"));
    std::vector<std::string> argv{LENDAXIS_BINARY};
    argv.insert(argv.end(), command.begin(), command.end());
    SCOPED_TRACE(command.front() + " -o " + command.back());
    CommandResult result = runCommand(argv, "", directory.path());
    EXPECT_TRUE(result.exitedWith(1)) << result.status << result.err;
    // The message gives the name as it was typed after -o, not the file it leads to.
    EXPECT_EQ(result.err, "lendaxis: " + command.back() + ": " +
                              std::string(message::OUTPUT_IS_AN_INPUT) + "\n");
    // A.INP is read back because a refusal made after the file was emptied could give the same
    // message.
    EXPECT_EQ(directory.read("A.INP"), plan);
  }
}

// Without arguments the program starts as it always did: the banner, then, with its input at an
// end, the one line that says so.
TEST(CommandLineOfTheProgram, WithoutArgumentsTheInteractiveProgramStarts) {
  ScratchDirectory directory;
  // The empty second argument is the program's input, so reading it meets the end at once.
  CommandResult started = runCommand({LENDAXIS_BINARY}, "", directory.path());
  EXPECT_TRUE(started.exitedWith(1)) << started.status;
  EXPECT_NE(started.out.find(" L E N D A X I S"), std::string::npos);
  EXPECT_EQ(started.err, std::string(message::INPUT_ENDED) + "\n");
}

}  // namespace
