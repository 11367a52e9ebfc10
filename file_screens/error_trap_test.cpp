/*
 * Runs the traps and the fatal end on an in-memory console and checks the printed lines, their
 * roles, the printer flag and the exit. Paths that return are read back from the screen's
 * transcript, with the answering key queued before the call. Paths that end the program run as
 * death tests, where a child process exits and its stderr and exit code are matched.
 */
#include "file_screens/error_trap.h"

#include <gtest/gtest.h>

#include <vector>

#include "analysis/plan_contents.h"
#include "files/real_file_system.h"
#include "files/real_processes.h"
#include "testing/program_fixture.h"
#include "testing/scratch_directory.h"
#include "testing/worked_example.h"

namespace {

class ErrorTrapTest : public ProgramTest {};

// The lines printed between the trap's clear and the clear of its key wait.
std::vector<std::string> messageScreen(const MemoryConsole& screen) {
  // A clear shows in the transcript as a line holding only a form feed, so the message lies
  // between the first and second of these.
  const auto& lines = screen.transcript();
  std::vector<std::size_t> clears;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == "\f") clears.push_back(i);
  }
  EXPECT_EQ(clears.size(), 2u);
  // The expectation above records a failure but does not stop the function, so this return keeps
  // clears[0] and clears[1] from being read when they do not exist.
  if (clears.size() != 2) return {};
  return {lines.begin() + static_cast<std::ptrdiff_t>(clears[0] + 1),
          lines.begin() + static_cast<std::ptrdiff_t>(clears[1])};
}

const std::vector<std::string> PRINTER = {
    " A problem has been detected with your printer.", "",
    " Check to be sure that it is ready, and has paper loaded."};
// Shared by 53, 75 and 76, which must all give the same lines.
const std::vector<std::string> NOT_FOUND = {
    " An possible error was detected.  ",
    "",
    " The specified path or filename does not exist, or else there are no files on",
    " the disk that match your file specification.",
    "",
    " Please try again."};

// One listed error number, the lines expected between top margin and key prompt, and the value
// printerFault must have afterwards.
struct TrapCase {
  std::int16_t number;
  std::vector<std::string> message;
  bool printerFlag;
};

// Messages as the error table of the trap gives them, blanks included.
TEST_F(ErrorTrapTest, ListedErrorsShowTheirMessageSetTheirFlagAndWaitForAKey) {
  const TrapCase cases[] = {
      {25, PRINTER, true},
      {27, PRINTER, true},
      {61, {" An error has occurred.", " It appears that your disk drive may be full."}, false},
      {64,
       {" An error has been detected.", " It appears that a illegal file name was used.", "",
        " Please try again."},
       false},
      {67,
       {" An error was detected.", " You have exceeded the maximum number of files permitted."},
       false},
      {68, {"An error has occurred.", "The specified drive or device is not available."}, false},
      {53, NOT_FOUND, false},
      {75, NOT_FOUND, false},
      {76, NOT_FOUND, false},
      {71,
       {" An error has been detected.  ",
        " Your disk drive might not be ready, or it may be write protected.", "",
        " Please try again."},
       false},
      {72, {" An error has occurred.", " It appears that your disk may be damaged."}, false},
  };
  // Each case gets its own screen, console and program, so the printerFault set by 25 and 27
  // cannot carry over into the cases that expect false.
  for (const TrapCase& c : cases) {
    SCOPED_TRACE(c.number);
    MemoryConsole caseScreen;
    Console caseConsole{caseScreen};
    Program caseProgram{caseConsole, realFileSystem(), realProcesses()};
    caseScreen.press("x");
    // Leaves the cursor in the middle of a line, as when a prompt has just been answered; the text
    // must stay a transcript line of its own, before the bell and the clear.
    print(caseConsole, "prompt being answered");
    generalTrap(caseProgram, c.number);

    EXPECT_EQ(caseScreen.bells(), 1);
    EXPECT_EQ(caseScreen.keysLeft(), 0u);
    EXPECT_EQ(caseScreen.transcript().front(), "prompt being answered");
    EXPECT_EQ(caseScreen.transcript().back(), "\f");
    // Three blank lines of top margin come first, then the message, a blank line and the key
    // prompt.
    std::vector<std::string> expected = {"", "", ""};
    expected.insert(expected.end(), c.message.begin(), c.message.end());
    expected.push_back("");
    expected.push_back(" Hit any key to continue . . . ");
    EXPECT_EQ(messageScreen(caseScreen), expected);
    EXPECT_EQ(caseProgram.errors.printerFault, c.printerFlag);
  }
}

TEST_F(ErrorTrapTest, MessageKeepsTheRoleInForceAndLeavesRegular) {
  selectRole(console, ColourRole::Title);
  screen.press("x");
  generalTrap(program, 61);
  // Error 61 has two message lines: 3 of margin + 2 + a blank + the key prompt = 7.
  ASSERT_EQ(messageScreen(screen).size(), 7u);
  // The bell line, the clear, the top margin, then the message.
  std::size_t firstMessageLine = 5;
  EXPECT_EQ(piecesOf(firstMessageLine),
            (std::vector<RolePiece>{{ColourRole::Title, " An error has occurred."}}));
  // The role is Regular only once the key wait is over; the message itself was still in Title.
  EXPECT_EQ(console.role, ColourRole::Regular);
}

TEST_F(ErrorTrapTest, FatalScreenPutsTheNumberInTheNextPrintZone) {
  printLine(console, "something on the screen");
  showFatalScreen(console, 62);
  std::vector<std::string> rows = screen.rows();
  // Two top margins of three lines each make the six blank rows, and the earlier text is gone from
  // row 0.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(rows[i], "");
  EXPECT_EQ(rows[6], "A fatal error has occurred that could not be caught.");
  EXPECT_EQ(rows[7], "Please copy this screen, and jot down what you were doing just before this");
  // 36 characters, then blanks to the zone at column 42, where " 62 " begins.
  EXPECT_EQ(rows[8], "happened.  LENDAXIS error code . . .       62 ");
  EXPECT_EQ(rows[9], "");
  // Six blank rows, three lines of text and a closing blank line fill rows 0 to 9, so the cursor
  // stands on row 10.
  EXPECT_EQ(screen.cursorRow(), 10);
  EXPECT_EQ(rolePieces(screen.rowRuns(8)), (std::vector<RolePiece>{{ColourRole::Prompt, rows[8]}}));
}

using ErrorTrapDeathTest = ErrorTrapTest;

TEST_F(ErrorTrapDeathTest, FatalEndReportsTheStandardTextAndFails) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The pattern is anchored at both ends, so a recovery line or other stray text on stderr would
  // fail it.
  EXPECT_EXIT(fatalEnd(program, 62), ::testing::ExitedWithCode(1),
              "^LENDAXIS: Input past end of file \\(error 62\\)\n$");
}

// The child of the fork writes into the parent's scratch directory, which outlives it.
TEST_F(ErrorTrapDeathTest, FatalEndKeepsAnUnsavedPlanFirst) {
  // The threadsafe style would run the test body again in the child, with a ScratchDirectory of
  // its own, and the parent would then not find the file it reads below.
  GTEST_FLAG_SET(death_test_style, "fast");
  ScratchDirectory directory;
  program.directories.defaultPath = directory.path();
  program.plan = workedExampleOne();
  program.flags.unsavedInputs = true;
  // The recovery file's name must come on stderr before the standard error text.
  EXPECT_EXIT(fatalEnd(program, 7), ::testing::ExitedWithCode(1),
              "LENDAXIS-RECOVERED.INP\n.*LENDAXIS: Out of memory \\(error 7\\)\n$");
  EXPECT_EQ(directory.read("LENDAXIS-RECOVERED.INP"), planFileBytes(workedExampleOne()));
}

TEST_F(ErrorTrapDeathTest, UnlistedNumbersAtTheGeneralTrapAreFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Numbers 70 and 6 have no lines in the trap's table, so generalTrap ends in fatalEnd before its
  // key wait and no key is queued. The exit happens in a child, which lets the second check run
  // after the first.
  EXPECT_EXIT(generalTrap(program, 70), ::testing::ExitedWithCode(1),
              "LENDAXIS: Permission denied \\(error 70\\)");
  EXPECT_EXIT(generalTrap(program, 6), ::testing::ExitedWithCode(1),
              "LENDAXIS: Overflow \\(error 6\\)");
}

}  // namespace
