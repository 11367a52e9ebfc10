/*
 * Runs the exit question, the re-entry screen and the command interpreter against a MemoryConsole,
 * which is fed its keys beforehand and records what is printed. Each test queues keys, makes one
 * call at a time, and then compares the transcript, the colour roles, the flags and the number of
 * clears. That no key is left over shows that the code read as many as were queued. The
 * interpreter is tested with a lambda as launcher and once with the default launcher on failing
 * processes.
 */
#include "flow/exit_shell.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "files/real_file_system.h"
#include "files/real_processes.h"
#include "testing/failing_processes.h"
#include "testing/program_fixture.h"

namespace {

using R = ColourRole;
using Pieces = std::vector<RolePiece>;

class ExitShellTest : public ProgramTest {
 protected:
  // Looks at the transcript from entry `first` on, so that a test calling the same question
  // repeatedly can compare the latest output alone.
  std::vector<Pieces> piecesFrom(std::size_t first) const {
    std::vector<Pieces> lines;
    for (std::size_t i = first; i < screen.transcript().size(); ++i) lines.push_back(piecesOf(i));
    return lines;
  }
  // Keys every single-key question here must ignore.
  void pressIgnoredKeys() {
    // These go in ahead of the real answer; a question that took one of them would leave the
    // answer unread, and the keysLeft checks would fail.
    for (const std::string& key :
         {std::string("x"), std::string(" "), std::string("\x1b"), extendedKey(keys::SCAN_DOWN),
          extendedKey(21)}) {  // 21: the scan code of Y
      screen.press(key);
    }
  }
};

TEST_F(ExitShellTest, ExitQuestionBelowTheMenuTakesOnlyYesOrNo) {
  // Small letters must answer like capitals, although the code compares with 'Y' only.
  const std::pair<const char*, bool> answers[] = {
      {"Y", true}, {"y", true}, {"N", false}, {"n", false}};
  for (const auto& [key, ends] : answers) {
    SCOPED_TRACE(key);
    // The transcript grows through all four rounds, so its length before the call marks where this
    // round's lines begin.
    std::size_t first = screen.transcript().size();
    pressIgnoredKeys();
    screen.press(key);
    EXPECT_EQ(exitQuestion(program), ends);
    EXPECT_EQ(screen.keysLeft(), 0u);
    EXPECT_EQ(
        piecesFrom(first),
        (std::vector<Pieces>{{},
                             {},
                             {{R::Title, "***CAUTION***"}},
                             {},
                             {{R::Prompt, "ARE YOU SURE THAT YOU WANT TO EXIT PROGRAM? (Y/N)"}}}));
    // The empty Regular piece that ends the prompt adds nothing to the pieces compared above, but
    // it switches the role back from Prompt.
    EXPECT_EQ(console.role, R::Regular);
  }
  // Still zero after four questions: the question is added below what is on the screen and never
  // wipes it.
  EXPECT_EQ(screen.clears(), 0);
}

TEST_F(ExitShellTest, ReentryScreen) {
  screen.press("q");
  reentryConfirmed(program);
  // The four empty entries at the top are the form feed of the clear, which has no pieces, and the
  // three blank lines of the top margin.
  EXPECT_EQ(piecesFrom(0),
            (std::vector<Pieces>{
                {},
                {},
                {},
                {},
                {{R::Regular, " You have hit "},
                 {R::MenuLetter, "R"},
                 {R::Regular, " to RE-ENTER all of the loan inputs."}},
                {},
                {{R::Regular,
                  " If you continue, any input data not already saved to file will be lost."}},
                {},
                {{R::Prompt, " Hit "},
                 {R::MenuLetter, "ENTER"},
                 {R::Prompt, " to proceed, or "},
                 {R::MenuLetter, "Q"},
                 {R::Prompt, " to return to the Main Menu."}}}));
  // In the comparison above the clear looks like a blank line; the raw entry tells them apart.
  EXPECT_EQ(screen.transcript()[0], "\f");
  EXPECT_EQ(console.role, R::Regular);
}

// The key that answers the re-entry question, and what it must leave behind.
struct ReentryCase {
  const char* key;
  bool proceed;
};

TEST(Reentry, EnterProceedsWithInputsMarkedUnsavedQReturnsWithNothingChanged) {
  const ReentryCase cases[] = {{"\r", true}, {"\n", true}, {"Q", false}, {"q", false}};
  for (const ReentryCase& c : cases) {
    // Printed this way, a carriage return or line feed shows as an escape in the trace instead of
    // breaking the line.
    SCOPED_TRACE(testing::PrintToString(std::string(c.key)));
    MemoryConsole screen;
    Console console{screen};
    Program program{console, realFileSystem(), realProcesses()};
    program.console.scheme = distinctScheme();
    // Both flags start opposite to what ENTER sets, so a proceed must change both and Q must leave
    // both as they are.
    program.flags = {true, 0};
    program.plan.planTitle = "kept";
    for (const std::string& key : {std::string("x"), extendedKey(keys::SCAN_F1)}) {
      screen.press(key);
    }
    screen.press(c.key);
    EXPECT_EQ(reentryConfirmed(program), c.proceed);
    EXPECT_EQ(screen.keysLeft(), 0u);
    EXPECT_EQ(program.flags.returnToMenu, !c.proceed);
    EXPECT_EQ(program.flags.unsavedInputs, c.proceed);
    EXPECT_EQ(program.plan.planTitle, "kept");
    // The screen is cleared once to show the question and a second time only after ENTER.
    EXPECT_EQ(screen.clears(), c.proceed ? 2 : 1);
    // After ENTER the second clear is the last output; after Q it is still the prompt line.
    EXPECT_EQ(screen.transcript().back() == "\f", c.proceed);
  }
}

// The interpreter stands in for the shell: the E command hands the terminal over around it and
// says so when it could not be started.
TEST(CommandInterpreter, HandsTheTerminalOverAndSaysSoWhenNoInterpreterStarts) {
  for (bool starts : {true, false}) {
    SCOPED_TRACE(starts ? "starts" : "does not start");
    MemoryConsole screen;
    Console console{screen};
    Program program{console, realFileSystem(), realProcesses()};
    program.console.scheme = distinctScheme();
    // A key is queued only for the failing launch. If the successful one waited for a key too, the
    // script would run out.
    if (!starts) screen.press(" ");

    int launches = 0;
    // The checks inside the lambda run in the middle of the command, the only moment at which the
    // device is suspended but not yet resumed.
    commandInterpreter(program, [&](FileSystem&, Processes&) {
      ++launches;
      EXPECT_EQ(screen.suspends(), 1) << "the terminal is handed over first";
      EXPECT_EQ(screen.resumes(), 0);
      EXPECT_EQ(screen.transcript().back(), "Type EXIT to return to LENDAXIS");
      return starts;
    });
    EXPECT_EQ(launches, 1);
    EXPECT_EQ(screen.keysLeft(), 0u);
    EXPECT_EQ(screen.suspends(), 1);
    EXPECT_EQ(screen.resumes(), 1);

    // Three blank lines of the top margin come first, which is why the prompt is entry 3 when its
    // roles are checked below.
    std::vector<std::string> expected = {"", "", "", "Type EXIT to return to LENDAXIS"};
    if (!starts) {
      expected.insert(expected.end(), {" The command interpreter could not be started.", "",
                                       " Hit any key to continue . . . ", "\f"});
    }
    EXPECT_EQ(screen.transcript(), expected);
    EXPECT_EQ(rolePieces(screen.transcriptRuns(3)),
              (Pieces{{R::Prompt, "Type EXIT to return to LENDAXIS"}}));
  }
}

// The real launcher, whose interpreter cannot be started: the E command says so.
TEST(CommandInterpreter, AnInterpreterThatCannotBeSpawnedIsReported) {
  MemoryConsole screen;
  Console console{screen};
  FailingProcesses processes;
  Program program{console, realFileSystem(), processes};
  // The default launcher runs here, so the failure has to travel from the spawn through
  // launchShell back to the command as false.
  processes.failStep("spawn", EAGAIN);
  screen.press(" ");
  commandInterpreter(program);
  // EAGAIN is not retried: one failed spawn is enough for the message.
  EXPECT_EQ(std::count(processes.steps().begin(), processes.steps().end(), "spawn"), 1);
  EXPECT_EQ(screen.keysLeft(), 0u);
  // The same lines as with the failing lambda above, so the launcher adds no output of its own.
  EXPECT_EQ(screen.transcript(),
            (std::vector<std::string>{"", "", "", "Type EXIT to return to LENDAXIS",
                                      " The command interpreter could not be started.", "",
                                      " Hit any key to continue . . . ", "\f"}));
}

}  // namespace
