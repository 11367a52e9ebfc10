/*
 * Tests the menu's drawing and its loop by feeding keys to a MemoryConsole and reading back what
 * was shown. Since mainMenu returns only after a confirmed exit, these tests let the keys run out
 * and expect ScriptExhausted, which is thrown at the next wait for a key; the transcript and flags
 * are examined afterwards. They cover the layout piece by piece, keys that are no command, the
 * screen behind each command, the way back after a refusal or an error, and a very long session.
 */
#include "flow/main_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "files/real_file_system.h"
#include "files/real_processes.h"
#include "testing/program_fixture.h"
#include "testing/scoped_environment.h"
#include "testing/stand_in_printer.h"
#include "testing/worked_example.h"

namespace {

using enum ColourRole;

class MainMenuTest : public ProgramTest {};

TEST_F(MainMenuTest, DrawsEveryLineInItsPieces) {
  drawMainMenu(console);
  const std::vector<std::vector<RolePiece>> expected = {
      {},
      {{Prompt, " TYPE NUMBER TO DISPLAY CURRENT INPUTS"},
       {Regular, "           "},
       {MenuLetter, "H"},
       {Regular, "  HELP"}},
      {{Regular, std::string(49, ' ')}, {MenuLetter, "O"}, {Regular, "  COLOR OPTIONS"}},
      {{Regular, " "},
       {MenuLetter, "1"},
       {Regular, "  AMORTIZATION PERIOD (LENGTH) OF LOAN         "},
       {MenuLetter, "E"},
       {Regular, "  DOS SHELL"}},
      {{Regular, " "}, {MenuLetter, "2"}, {Regular, "  PRINCIPAL AMOUNT"}},
      {{Regular, " "}, {MenuLetter, "3"}, {Regular, "  INTEREST RATE"}},
      {{Regular, " "}, {MenuLetter, "4"}, {Regular, "  TAX BRACKET SCHEDULE"}},
      {{Regular, " "},
       {MenuLetter, "5"},
       {Regular, "  LOAN POINTS DEDUCTIBLE IN FIRST YEAR (New Loan)"}},
      {{Regular, " "},
       {MenuLetter, "6"},
       {Regular, "  LOAN POINTS TO BE DEDUCTED OVER LENGTH OF LOAN (Refinance)"}},
      {{Regular, " "}, {MenuLetter, "7"}, {Regular, "  DIRECT COSTS (non-deductible)"}},
      {{Regular, " "}, {MenuLetter, "8"}, {Regular, "  INFLATION RATE ESTIMATE"}},
      {},
      {{Regular, " "},
       {MenuLetter, "C"},
       {Regular, "  TO CHANGE ANY OF THE INPUTS             "},
       {MenuLetter, "R"},
       {Regular, "  TO RE-ENTER ALL OF THE INPUTS"}},
      {},
      {{Regular, " "},
       {MenuLetter, "M"},
       {Regular, "  COMPUTE DATA AND SEND TO MONITOR        "},
       {MenuLetter, "D"},
       {Regular, "  DIRECTORY OF FILES OR NEW PATH"}},
      {{Regular, " "},
       {MenuLetter, "P"},
       {Regular, "  COMPUTE DATA AND SEND TO PRINTER        "},
       {MenuLetter, "S"},
       {Regular, "  SAVE CURRENT INPUTS TO A FILE"}},
      {{Regular, " "},
       {MenuLetter, "F"},
       {Regular, "  COMPUTE DATA AND WRITE TO A FILE        "},
       {MenuLetter, "L"},
       {Regular, "  LOAD EXISTING INPUT FILE"}},
      {},
      {{Regular, " "},
       {MenuLetter, "A"},
       {Regular, "  AUTOMATIC COMPARISON OF TWO LOANS (using previously saved input files)"}},
      {{Regular, " "},
       {MenuLetter, "X"},
       {Regular, "  EXIT PROGRAM AND RETURN TO OPERATING SYSTEM"}},
      {},
      {{Prompt, " Please enter selection . . . "}},
      {},
  };
  // The clear itself is not among these lines: index 0 is the blank row 0, so indices here match
  // the row numbers of the command table.
  std::vector<std::string> lines = screen.sinceLastClear();
  // An assertion that stops the test, because the loop below indexes by the expected count and
  // would run past a shorter screen.
  ASSERT_EQ(lines.size(), expected.size());
  // The lines are the tail of the transcript. With the form feed and 23 menu lines it holds 24
  // entries, so the first line is entry 1.
  std::size_t first = screen.transcript().size() - lines.size();
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(piecesOf(first + i), expected[i]) << "menu line " << i;
  }
  // The key letters stand in column 50 on the first three lines and 45 for second commands.
  EXPECT_EQ(screen.row(1).find('H'), 49u);
  // Row 3 has other E's, as in PERIOD, so the letter is searched with a blank on both sides; the
  // match begins at the blank in column 48, hence the 1 added.
  EXPECT_EQ(screen.row(3).find(" E ") + 1, 49u);
  // Looked up by position because D already occurs earlier in the row, in DATA.
  EXPECT_EQ(screen.row(14)[44], 'D');
  EXPECT_EQ(console.role, Regular);
}

TEST_F(MainMenuTest, IgnoresKeysThatAreNoCommandWithoutRedrawing) {
  // 9 and 0 lie just outside the inputs 1 to 8, and z is a letter without a command. The arrow key
  // arrives as an extended key, not as a single character.
  for (const std::string& key :
       {std::string("9"), std::string("0"), std::string("z"), std::string(1, keys::ESCAPE),
        extendedKey(keys::SCAN_UP), std::string("\r")}) {
    screen.press(key);
  }
  EXPECT_THROW(mainMenu(program), ScriptExhausted);
  // The one clear belongs to the first drawing; a key that led back to the top of the loop would
  // have added another.
  EXPECT_EQ(screen.clears(), 1);
  EXPECT_TRUE(program.flags.returnToMenu);
}

// Each command opens its screen, known by the start of a line it shows, whichever case its letter
// is typed in. M, P and F first keep the title with ENTER.
TEST(MainMenuCommands, EveryCommandLetterCapitalAndSmallToTheScreenItOpens) {
  // One row of the table: the command, the keys its screen needs before the line appears, and how
  // that line begins.
  struct Case {
    char key;
    std::string_view afterKey;
    // Menu lines start with a blank and the key letter, as in " 4  TAX BRACKET SCHEDULE", so the
    // menu alone cannot pass for the opened screen.
    std::string_view shown;
  };
  const Case cases[] = {
      {'1', "", "THE CURRENT VALUE FOR THE AMORTIZATION PERIOD IS"},
      {'2', "", "LOAN PRINCIPAL AMOUNT EQUALS $"},
      {'3', "", "LOAN INTEREST RATE SCHEDULE"},
      {'4', "", "TAX BRACKET SCHEDULE"},
      {'5', "", "POINTS THAT ARE DEDUCTIBLE IN FIRST YEAR OF LOAN"},
      {'6', "", "POINTS THAT MUST BE DEDUCTED OVER LENGTH OF LOAN"},
      {'7', "", "LOAN DIRECT COSTS"},
      {'8', "", "INFLATION RATE SCHEDULE"},
      {'C', "", "ENTER NUMBER OF DESIRED INPUT TO CHANGE (1-8)"},
      {'R', "", " You have hit R to RE-ENTER all of the loan inputs."},
      {'M', "\r", "OUTPUT READY.  HIT ANY KEY TO START OR STOP DISPLAY."},
      {'P', "\r", " You should be getting output now."},
      {'F', "\r", " Enter a filename to save output results to a text file, Q to Quit,"},
      {'S', "", " Enter a filename for saving current inputs, Q to Quit,"},
      {'L', "", " Enter input filename, Q to Quit,"},
      {'D', "", " Current DEFAULT DRIVE/PATH -->  "},
      {'A', "", " AUTOMATIC COMPARISON ANALYSIS OF TWO LOAN PLANS (from input files)"},
      {'H', "", " MAIN MENU HELP"},
      {'O', "", " The following are examples of current color selections:"},
      {'E', "", "Type EXIT to return to LENDAXIS"},
      {'X', "", "ARE YOU SURE THAT YOU WANT TO EXIT PROGRAM? (Y/N)"},
  };
  StandInPrinter printer(StandInPrinter::Behaviour::Missing);
  // E uses the real launcher here; /bin/true ends at once, so no interactive shell holds up the
  // test.
  ScopedEnvironment shell("SHELL", "/bin/true");
  for (const Case& c : cases) {
    const std::string both = {c.key, static_cast<char>(std::tolower(c.key))};
    // A digit has no small form and would be tried twice, so '1' gives one round while 'C' gives
    // "C" and "c".
    for (char typed : std::string_view(both).substr(0, std::isdigit(c.key) ? 1 : 2)) {
      SCOPED_TRACE(std::string("key ") + typed);
      // Console and program are built anew for every key, so neither settings nor lines from an
      // earlier command can make a later one pass.
      MemoryConsole screen;
      Console console{screen};
      Program program{console, realFileSystem(), realProcesses()};
      // M, P and F compute before they show anything; on an empty plan they would end at the
      // calculation error instead of their own screens.
      program.plan = workedExampleOne();
      screen.type(std::string(1, typed));
      screen.type(c.afterKey);
      EXPECT_THROW(mainMenu(program), ScriptExhausted);
      const std::vector<std::string>& lines = screen.transcript();
      // The whole transcript is searched, since the screen may have been cleared again by the time
      // the keys run out. Only the beginning is compared because values or further text may
      // follow.
      EXPECT_TRUE(std::ranges::any_of(
          lines, [&](const std::string& line) { return line.starts_with(c.shown); }));
    }
  }
}

TEST_F(MainMenuTest, ExitAsksAndNoComesBackToAFreshMenu) {
  screen.type("xqN");  // q is ignored by the question
  EXPECT_THROW(mainMenu(program), ScriptExhausted);
  // One clear for each drawing of the menu, before X and after N; the question itself clears
  // nothing.
  EXPECT_EQ(screen.clears(), 2);
  const auto& lines = screen.transcript();
  bool asked = false;
  for (const std::string& line : lines) {
    asked = asked || line == "ARE YOU SURE THAT YOU WANT TO EXIT PROGRAM? (Y/N)";
  }
  EXPECT_TRUE(asked);
}

TEST_F(MainMenuTest, ReportOnTheEmptyPlanShowsTheCalculationErrorAndReturns) {
  // M asks for the title first, then computes; the failed computation must skip the report and
  // come back to the menu.
  screen.type("M");
  screen.press("\r");  // keep the empty title
  screen.press(" ");   // the error screen's key wait
  EXPECT_THROW(mainMenu(program), ScriptExhausted);
  bool errorShown = false;
  for (const std::string& line : screen.transcript()) {
    errorShown = errorShown || line == " An ERROR has occurred in the calculations section.";
  }
  EXPECT_TRUE(errorShown);
  // Row 0 is blank and row 1 holds the heading, so this shows that the menu, not the error screen,
  // was drawn last.
  EXPECT_EQ(screen.sinceLastClear().at(1),
            " TYPE NUMBER TO DISPLAY CURRENT INPUTS           H  HELP");
  // Keeping the title with ENTER does not count as a change to the inputs.
  EXPECT_FALSE(program.flags.unsavedInputs);
}

// Many commands in a row must not pile up: every command returns to the one loop.
TEST_F(MainMenuTest, LongSessionRunsInTheOneLoop) {
  // All keys are queued before the menu starts: ten a round, 25000 in all, for four commands a
  // round. Nested menus would go 10000 calls deep.
  for (int i = 0; i < 2500; ++i) {
    screen.type("1");
    screen.press(" ");  // display of the loan length, key to go back
    screen.type("O");
    // Each R moves the Regular foreground on by one of 16 colours. 2500 steps are 156 full turns
    // and 4 more, so a start at 14 would end at 2.
    screen.type("Rq");  // a colour change, then back
    screen.type("H");
    screen.press(" ");
    screen.press(" ");  // the two help screens
    screen.type("C");
    screen.press(std::string(1, keys::ESCAPE));
  }
  EXPECT_THROW(mainMenu(program), ScriptExhausted);
  // Nothing may be left over: had one screen taken a key too many or too few, the following keys
  // would have gone to the wrong place.
  EXPECT_EQ(screen.keysLeft(), 0u);
  // One Regular-foreground step per round, wrapping from 15 to 0.
  EXPECT_EQ(
      program.console.scheme[ColourRole::Regular].foreground,
      static_cast<std::int16_t>((distinctScheme()[ColourRole::Regular].foreground + 2500) % 16));
}

}  // namespace
