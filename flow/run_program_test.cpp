// The built program on a pseudo-terminal: start, keys, the ways it ends, the command interpreter.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "console/colour_schemes.h"
#include "console/colour_sequence.h"
#include "console/terminal.h"
#include "engine/loan_cost.h"
#include "file_screens/plan_file.h"
#include "files/configuration.h"
#include "help/messages.h"
#include "testing/plan_builder.h"
#include "testing/program_on_pty.h"
#include "testing/worked_example.h"

namespace {

namespace fs = std::filesystem;

TEST_F(ProgramOnPty, FirstStartShowsTheBannerInFirstRunColoursAndEndsWithItsInput) {
  PtySession& pty = start({}, /*pipeInput=*/true);
  // Every role is 14 (yellow) on 0 without a configuration file: bright yellow on black.
  ASSERT_TRUE(pty.waitForText("\x1b[93;40m\x1b[2J\x1b[H"));
  ASSERT_TRUE(pty.waitForText(BANNER_TITLE));
  pty.send("k");
  ASSERT_TRUE(pty.waitForText(WELCOME));
  std::size_t welcomeEnd = pty.output().size();

  pty.closeInput();
  std::optional<int> status = pty.waitForExit();
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << *status;
  EXPECT_NE(pty.output().find(std::string(RESTORE_SEQUENCE), welcomeEnd), std::string::npos);
  EXPECT_NE(pty.output().find("the input has ended", welcomeEnd), std::string::npos);
  EXPECT_FALSE(fs::exists(directory / "LENDAXIS.CFG"));
}

// From a pipe, NUL and the byte after it are one extended key: Down (NUL 80, "P") is ignored by
// the menu instead of starting the printer command.
TEST_F(ProgramOnPty, ExtendedKeysFromAPipeAreNotTakenForLetters) {
  PtySession& pty = start({}, /*pipeInput=*/true);
  toMainMenu(pty);
  ASSERT_TRUE(pty.waitForText(" Please enter selection . . . "));
  std::size_t menu = pty.output().size();
  pty.send(std::string("\0P", 2));
  pty.send("x");
  ASSERT_TRUE(pty.waitForText("ARE YOU SURE THAT YOU WANT TO EXIT PROGRAM? (Y/N)", menu));
  EXPECT_EQ(pty.output().find("ENTER OPTIONAL TITLE", menu), std::string::npos);
  pty.send("y");
  std::optional<int> status = pty.waitForExit();
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
}

// How a signal reaches the program, and the signal that ends it.
struct SignalCase {
  const char* name;
  int signalNumber;
  const char* typed;  // nullptr: sent with kill()
};

TEST_F(ProgramOnPty, EndingSignalsGiveTheTerminalBack) {
  const SignalCase cases[] = {
      {"SIGTERM", SIGTERM, nullptr},
      {"SIGHUP", SIGHUP, nullptr},
      {"Ctrl-C", SIGINT, "\x03"},
  };
  for (const SignalCase& c : cases) {
    SCOPED_TRACE(c.name);
    PtySession& pty = start();
    termios before = pty.initialMode();
    ASSERT_TRUE(pty.waitForText(BANNER_TITLE));
    EXPECT_TRUE(isRaw(pty.terminalMode()));
    pty.send("\x1b[A");  // an arrow key ends the banner's key wait
    ASSERT_TRUE(pty.waitForText(WELCOME));
    std::size_t welcomeEnd = pty.output().size();

    if (c.typed != nullptr) {
      pty.send(c.typed);
    } else {
      kill(pty.pid(), c.signalNumber);
    }
    std::optional<int> status = pty.waitForExit();
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == c.signalNumber) << *status;
    EXPECT_TRUE(sameMode(pty.terminalMode(), before));
    EXPECT_NE(pty.output().find(std::string(RESTORE_SEQUENCE), welcomeEnd), std::string::npos);
  }
}

// The interpreter named by SHELL, what is typed into it, and what it must print.
struct ShellCase {
  const char* name;
  std::string shell;  // "stand-in" for the script written by the test
  const char* typed;
  const char* expected;
};

TEST_F(ProgramOnPty, CommandInterpreterRunsOnTheTerminalAndComesBack) {
  fs::path standIn = directory / "stand-in-shell";
  std::ofstream(standIn) << "#!/bin/sh\n"
                            "case \"$(stty -a)\" in *-icanon*) mode=raw ;; *) mode=normal ;; esac\n"
                            "echo \"stand-in: $mode, args $*\"\n"
                            "read line\n"
                            "echo \"stand-in read [$line]\"\n";
  fs::permissions(standIn, fs::perms::owner_all);
  const ShellCase cases[] = {
      {"stand-in", standIn.string(), "hello\r", "stand-in read [hello]"},
      {"bash", "/bin/bash", "echo marker-$((6*7)); EXIT\r", "marker-42"},
      {"sh", "/bin/sh", "echo marker-$((6*7)); EXIT\r", "marker-42"},
  };
  for (const ShellCase& c : cases) {
    SCOPED_TRACE(c.name);
    PtySession& pty = start({"SHELL=" + c.shell});
    toMainMenu(pty);
    pty.send("e");
    ASSERT_TRUE(pty.waitForText("Type EXIT to return to LENDAXIS"));
    // The interpreter's output may come in the same read as the prompt line.
    std::size_t promptEnd = pty.output().find("Type EXIT to return to LENDAXIS");
    if (c.shell == standIn.string()) {
      ASSERT_TRUE(pty.waitForText("stand-in: normal, args -i", promptEnd)) << pty.output();
    }
    // Keys that arrive while the program still holds the terminal raw keep their carriage
    // return, which a shell reading whole lines never takes for the end of the line.
    auto deadline = std::chrono::steady_clock::now() + PTY_WAIT;
    while (isRaw(pty.terminalMode()) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    pty.send(c.typed);
    ASSERT_TRUE(pty.waitForText(c.expected, promptEnd));
    // Keys typed before the program has the terminal back would go to the ending shell.
    std::size_t shellEnd = pty.output().find(c.expected, promptEnd);
    ASSERT_TRUE(pty.waitForText(" Please enter selection . . . ", shellEnd));

    // Back in the program: its keys work in raw mode again, and X then Y ends it.
    pty.send("x");
    ASSERT_TRUE(pty.waitForText("ARE YOU SURE THAT YOU WANT TO EXIT PROGRAM? (Y/N)", promptEnd));
    EXPECT_TRUE(isRaw(pty.terminalMode()));
    pty.send("y");
    std::optional<int> status = pty.waitForExit();
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
    EXPECT_TRUE(sameMode(pty.terminalMode(), pty.initialMode()));
    EXPECT_TRUE(fs::exists(directory / "LENDAXIS.CFG"))
        << "the exit writes a missing configuration";
    EXPECT_TRUE(fs::is_empty(directory / "tmp")) << "the start-up file was left behind";
  }
}

TEST_F(ProgramOnPty, APlanTitleThatWouldSetTheTerminalTitleIsShownWithQuestionMarks) {
  std::ofstream(directory / "T.INP", std::ios::binary)
      << planFileBytes(PlanBuilder("\x1b]2;PWNED\x07").years(1).plan());
  PtySession& pty = start();
  toMainMenu(pty);
  std::size_t loading = loadPlan(pty, "T.INP");
  pty.send("m");
  ASSERT_TRUE(pty.waitForText(" Current title in memory is:", loading));
  ASSERT_TRUE(pty.waitForText("?]2;PWNED?", loading));
  EXPECT_EQ(pty.output().find("]2;PWNED\x07"), std::string::npos);
  EXPECT_EQ(pty.output().find("\x1b]"), std::string::npos);
}

// The locale the program starts in decides whether a title's letters outside ASCII reach the
// terminal; the plan keeps them either way.
TEST_F(ProgramOnPty, OutsideAUtf8LocaleATitleShowsAsciiAlone) {
  const std::string TITLE = "Caf\u00e9 \u4e2d";
  struct LocaleCase {
    const char* locale;
    std::string shown;
  };
  const LocaleCase cases[] = {{"C.UTF-8", TITLE}, {"C", "Caf?? ???"}, {"POSIX", "Caf?? ???"}};
  std::ofstream(directory / "T.INP", std::ios::binary)
      << planFileBytes(PlanBuilder(TITLE).years(1).plan());
  for (const LocaleCase& c : cases) {
    SCOPED_TRACE(c.locale);
    PtySession& pty = start({std::string("LC_ALL=") + c.locale});
    toMainMenu(pty);
    pty.send("l");
    ASSERT_TRUE(pty.waitForText("FILENAME (or Q or *) --->  "));
    pty.send("T.INP\r");
    std::size_t loading = pty.output().size();
    ASSERT_TRUE(pty.waitForText(MENU_PROMPT, loading));
    pty.send("m");
    ASSERT_TRUE(pty.waitForText(" Current title in memory is:", loading));
    ASSERT_TRUE(pty.waitForText(c.shown, loading));
    EXPECT_EQ(pty.output().find(TITLE) == std::string::npos, c.shown != TITLE);
  }
}

// The terminal prints the catalogue's notice, which the manual explains.
const std::string SMALL_WINDOW = message::smallWindowNotice(60, 20);

std::size_t countOf(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

TEST_F(ProgramOnPty, ASmallWindowAtStartIsNamedUntilItIsLargeEnough) {
  PtySession& pty = start({}, false, 60, 20);
  ASSERT_TRUE(pty.waitForText(SMALL_WINDOW));
  EXPECT_FALSE(pty.waitForText(BANNER_TITLE, 0, std::chrono::milliseconds(200)));
  pty.resize(70, 24);  // larger, still too small: the one notice stays
  EXPECT_FALSE(pty.waitForText(BANNER_TITLE, 0, std::chrono::milliseconds(200)));
  pty.resize(80, 25);
  ASSERT_TRUE(pty.waitForText(BANNER_TITLE));
  EXPECT_EQ(countOf(pty.output(), SMALL_WINDOW), 1u);
  std::size_t banner = pty.output().find(BANNER_TITLE);

  // At the banner's key wait a larger window is fine and a smaller one named again.
  pty.resize(132, 50);
  pty.resize(60, 20);
  ASSERT_TRUE(pty.waitForText(SMALL_WINDOW, banner));
  pty.resize(80, 25);
  EXPECT_FALSE(pty.waitForText(WELCOME, banner, std::chrono::milliseconds(200)));
  pty.send("\r");  // the banner's own key wait goes on
  ASSERT_TRUE(pty.waitForText(WELCOME, banner));
  EXPECT_EQ(countOf(pty.output(), SMALL_WINDOW), 2u);
}

TEST_F(ProgramOnPty, AKeyGoesOnInASmallWindow) {
  PtySession& pty = start({}, false, 60, 20);
  ASSERT_TRUE(pty.waitForText(SMALL_WINDOW));
  pty.send("k");
  ASSERT_TRUE(pty.waitForText(BANNER_TITLE));
  // The key went on past the notice; the banner waits for one of its own.
  EXPECT_FALSE(pty.waitForText(WELCOME, 0, std::chrono::milliseconds(200)));
  pty.send("k");
  ASSERT_TRUE(pty.waitForText(WELCOME));
}

// A window made small and large again while a name is typed: the screen is drawn again, the
// prompt line and the answer so far with it, and the answer goes on as typed.
TEST_F(ProgramOnPty, AWindowResizedDuringATypedAnswerDrawsThePromptAndAnswerAgain) {
  std::ofstream(directory / "FIXED15.INP", std::ios::binary)
      << planFileBytes(PlanBuilder("FIFTEEN").years(15).plan());
  PtySession& pty = start();
  toMainMenu(pty);
  pty.send("l");
  const std::string prompt = "FILENAME (or Q or *) --->  ";
  ASSERT_TRUE(pty.waitForText(prompt));
  pty.send("FIXED15");
  ASSERT_TRUE(pty.waitForText(prompt + "FIXED15"));
  std::size_t typed = pty.output().size();
  pty.resize(60, 20);
  ASSERT_TRUE(pty.waitForText(SMALL_WINDOW, typed));
  std::size_t notice = pty.output().find(SMALL_WINDOW, typed);
  pty.resize(80, 25);
  ASSERT_TRUE(pty.waitForText(prompt + "FIXED15", notice)) << pty.output().substr(notice);
  std::size_t redrawn = pty.output().size();
  pty.send(".INP\r");
  ASSERT_TRUE(pty.waitForText(MENU_PROMPT, redrawn));
  pty.send("m");
  EXPECT_TRUE(pty.waitForText("FIFTEEN", redrawn)) << "FIXED15.INP was loaded";
}

// The first SGR sequence in the output ("" when there is none).
std::string firstColourSequence(const std::string& output) {
  for (std::size_t at = output.find("\x1b["); at != std::string::npos;
       at = output.find("\x1b[", at + 1)) {
    std::size_t end = output.find_first_not_of("0123456789;", at + 2);
    if (end != std::string::npos && output[end] == 'm') return output.substr(at, end + 1 - at);
  }
  return "";
}

// NO_COLOR: no colour sequence at all, and the colours chosen are still kept.
TEST_F(ProgramOnPty, WithNoColourTheSchemeIsStillChosenAndSaved) {
  PtySession& pty = start({"NO_COLOR=1", "COLORTERM=truecolor"});
  toMainMenu(pty);
  ASSERT_TRUE(pty.waitForText(" Please enter selection . . . "));
  pty.send("o");
  ASSERT_TRUE(pty.waitForText(" The following are examples of current color selections:"));
  std::size_t options = pty.output().size();
  pty.send("3q");
  ASSERT_TRUE(pty.waitForText(" Please enter selection . . . ", options));
  pty.send("xy");
  std::optional<int> status = pty.waitForExit();
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;

  std::ifstream file(directory / "LENDAXIS.CFG", std::ios::binary);
  std::string saved((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(saved, configurationBytes(readyMadeScheme(3), DirectorySettings{}));
  EXPECT_EQ(firstColourSequence(pty.output()), "");
}

// The terminal's name and COLORTERM choose the form of the colours: bright yellow on black, the
// first-run colours, as the sixteen colours, the 256-colour cube, 24-bit colour or none at all.
struct TerminalColourCase {
  const char* term;
  const char* colorTerm;
  const char* sequence;
};

TEST_F(ProgramOnPty, TheTerminalsNameChoosesTheFormOfTheColours) {
  const TerminalColourCase cases[] = {
      {"TERM=xterm", "COLORTERM=", "\x1b[93;40m"},
      {"TERM=xterm-256color", "COLORTERM=", "\x1b[38;5;227;48;5;16m"},
      {"TERM=xterm-256color", "COLORTERM=truecolor", "\x1b[38;2;255;255;85;48;2;0;0;0m"},
      {"TERM=dumb", "COLORTERM=truecolor", ""},
      {"TERM=", "COLORTERM=", ""},
  };
  for (const TerminalColourCase& c : cases) {
    SCOPED_TRACE(std::string(c.term) + " " + c.colorTerm);
    PtySession& pty = start({c.term, c.colorTerm}, /*pipeInput=*/true);
    ASSERT_TRUE(pty.waitForText(BANNER_TITLE));
    pty.closeInput();
    ASSERT_TRUE(pty.waitForExit());
    EXPECT_EQ(firstColourSequence(pty.output()), c.sequence);
  }
}

// Below the first menu only, the line after its prompt; without a recovery file the menu is as
// ever.
TEST_F(ProgramOnPty, AWaitingRecoveryFileIsNamedBelowTheFirstMenu) {
  const std::string notice = message::recoveryWaitingLine("LENDAXIS-RECOVERED-2.INP", false);
  for (bool waiting : {false, true}) {
    SCOPED_TRACE(waiting ? "a recovery file" : "none");
    if (waiting) std::ofstream(directory / "LENDAXIS-RECOVERED-2.INP") << "plan";
    PtySession& pty = start();
    toMainMenu(pty);
    ASSERT_TRUE(pty.waitForText(MENU_PROMPT));
    pty.send("1");
    std::size_t secondFrom = pty.output().size();
    ASSERT_TRUE(pty.waitForText(message::KEY_WAIT_PLAIN, secondFrom));
    pty.send("k");
    ASSERT_TRUE(pty.waitForText(MENU_PROMPT, secondFrom));
    std::string first = pty.output().substr(0, secondFrom);
    std::size_t prompt = first.rfind(MENU_PROMPT);
    std::size_t line = first.find("Recovered plan waiting");
    ASSERT_EQ(line != std::string::npos, waiting);
    if (waiting) {
      EXPECT_EQ(first.substr(first.rfind('\n', line) + 1).find(notice), 0u) << "a line of its own";
      EXPECT_EQ(std::count(first.begin() + prompt, first.begin() + line, '\n'), 1);
    }
    EXPECT_EQ(pty.output().find("Recovered plan waiting", secondFrom), std::string::npos);
  }
}

const std::string NOT_FOUND = " An possible error was detected.  ";
const std::string FILE_NAME = " FILENAME (or Q or *) --->  ";

// The program once opened a FIFO as it would a file and waited in open() for good.
TEST_F(ProgramOnPty, AFifoNamedAsAPlanFileIsRefusedAtOnce) {
  ASSERT_EQ(::mkfifo((directory / "bad").c_str(), 0600), 0);
  PtySession& pty = start({}, /*pipeInput=*/true);
  pty.send("\r\rLbad\r");
  ASSERT_TRUE(pty.waitForText(NOT_FOUND));
  pty.closeInput();
  std::optional<int> status = pty.waitForExit();
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << *status;
}

// A FIFO as the configuration file and as a save target is refused without a wait; a character
// device takes a report in place.
TEST_F(ProgramOnPty, FifosAreRefusedAndADeviceIsWrittenInPlace) {
  ASSERT_EQ(::mkfifo((directory / "LENDAXIS.CFG").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((directory / "bad").c_str(), 0600), 0);
  std::ofstream(directory / "GOOD.INP", std::ios::binary) << planFileBytes(workedExampleOne());
  PtySession& pty = start();
  toMainMenu(pty);
  // Each text is looked for after the one before it; the keys follow once it has come.
  std::size_t at = 0;
  auto expect = [&](const std::string& text) {
    if (!pty.waitForText(text, at)) return false;
    at = pty.output().find(text, at) + text.size();
    return true;
  };
  const std::pair<std::string, std::string> steps[] = {
      {MENU_PROMPT, "l"},
      {FILE_NAME, "GOOD.INP\r"},
      {MENU_PROMPT, "f"},
      {" Enter new title or just hit ENTER", "\r"},
      {FILE_NAME, "/dev/stdout\r"},
      {" This file already exists.", "r"},
      {"TOTAL LOAN COST WITH EFFECTS OF INFLATION =     $145,234.72\r\n", ""},
      {MENU_PROMPT, "s"},
      {FILE_NAME, "bad\r"},
      {" This file already exists.", "r"},
      {NOT_FOUND, "x"},
      {FILE_NAME, "q\r"},
      {MENU_PROMPT, "xy"},
      {"Error code is  75 ", ""},
  };
  for (const auto& [text, keys] : steps) {
    ASSERT_TRUE(expect(text)) << text;
    pty.send(keys);
  }
  std::optional<int> status = pty.waitForExit();
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << *status;
  EXPECT_TRUE(fs::is_fifo(directory / "LENDAXIS.CFG"));
  EXPECT_TRUE(fs::is_fifo(directory / "bad"));
}

// Each screenful stop of the loan report shows its notice on the bottom row in the Prompt
// colours and erases it again in the colours that row had, so that the report's lines on the
// terminal are the report alone; Q at a stop goes to the closing prompt.
TEST_F(ProgramOnPty, TheReportsNoticeAtEachStopIsErasedAndQEndsTheDisplay) {
  ColourScheme scheme = readyMadeScheme(3);
  std::ofstream(directory / "LENDAXIS.CFG", std::ios::binary)
      << configurationBytes(scheme, DirectorySettings{});
  LoanPlan plan = PlanBuilder("Thirty years").years(30).principal(150000).rate(7).plan();
  std::ofstream(directory / "P.INP", std::ios::binary) << planFileBytes(plan);
  ComputationAdjustments adjustments;
  ASSERT_TRUE(computeLoanCost(plan, adjustments));
  std::vector<std::string> expected = reportLines(plan, OutputTarget::Monitor);
  ASSERT_GT(expected.size(), 72u);

  PtySession& pty = start();
  toMainMenu(pty);
  std::size_t loading = loadPlan(pty, "P.INP");
  pty.send("m");
  ASSERT_TRUE(pty.waitForText(" Enter new title or just hit ENTER", loading));
  pty.send("\r");
  ASSERT_TRUE(pty.waitForText("OUTPUT READY.", loading));
  std::size_t ready = pty.output().find("OUTPUT READY.", loading);
  pty.send("k");
  ASSERT_TRUE(pty.waitForText("\x1b[2J\x1b[H", ready));
  std::size_t report = pty.output().find("\x1b[2J\x1b[H", ready) + 7;

  const std::string notice(message::SCREENFUL_STOP);
  const ColourPair& prompt = scheme[ColourRole::Prompt];
  const std::string shown = colourSequence(prompt.foreground, prompt.background) + notice;
  // The row is erased in the colours of a line of the report (Regular or Title), as the scroll
  // or the clear left it.
  auto erasedIn = [&](ColourRole role) {
    return colourSequence(scheme[role].foreground, scheme[role].background) + "\r\x1b[2K";
  };
  std::size_t from = report;
  for (const char* key : {"n", "n", "q"}) {
    ASSERT_TRUE(pty.waitForText(shown, from)) << pty.output().substr(from);
    from = pty.output().find(shown, from) + shown.size();
    EXPECT_EQ(pty.output().size(), from) << "nothing after the notice before the key";
    pty.send(key);
    ASSERT_TRUE(pty.waitForText("\r\x1b[2K", from));
    std::string after = pty.output().substr(from);
    EXPECT_TRUE(after.starts_with(erasedIn(ColourRole::Regular)) ||
                after.starts_with(erasedIn(ColourRole::Title)))
        << ::testing::PrintToString(after.substr(0, 40));
  }
  ASSERT_TRUE(pty.waitForText("Hit spacebar to continue", from));
  std::string output = pty.output().substr(report);
  output = output.substr(0, output.find("Hit spacebar to continue"));
  // The lines without the colours and without each notice and its erasure.
  for (std::string colours; !(colours = firstColourSequence(output)).empty();) {
    output.erase(output.find(colours), colours.size());
  }
  for (std::size_t at; (at = output.find(notice + "\r\x1b[2K")) != std::string::npos;) {
    output.erase(at, notice.size() + 5);
  }
  std::vector<std::string> lines;
  for (std::size_t at; (at = output.find("\r\n")) != std::string::npos; output.erase(0, at + 2)) {
    lines.push_back(output.substr(0, at));
  }
  expected.resize(72);
  expected.push_back("");  // the blank line before the closing prompt
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(output, "");
  pty.send(" ");
  ASSERT_TRUE(pty.waitForText(MENU_PROMPT, from));
}

}  // namespace
