#include "flow/main_menu.h"

#include <gtest/gtest.h>

#include "testing/program_fixture.h"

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
  std::vector<std::string> lines = screen.sinceLastClear();
  ASSERT_EQ(lines.size(), expected.size());
  std::size_t first = screen.transcript().size() - lines.size();
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(piecesOf(first + i), expected[i]) << "menu line " << i;
  }
  // The key letters stand in column 50 on the first three lines and 45 for second commands.
  EXPECT_EQ(screen.row(1).find('H'), 49u);
  EXPECT_EQ(screen.row(3).find(" E ") + 1, 49u);
  EXPECT_EQ(screen.row(14)[44], 'D');
  EXPECT_EQ(console.role, Regular);
}

TEST_F(MainMenuTest, IgnoresKeysThatAreNoCommandWithoutRedrawing) {
  for (const std::string& key :
       {std::string("9"), std::string("0"), std::string("z"), std::string(1, keys::ESCAPE),
        extendedKey(keys::SCAN_UP), std::string("\r")}) {
    screen.press(key);
  }
  EXPECT_THROW(mainMenu(program), ScriptExhausted);
  EXPECT_EQ(screen.clears(), 1);
  EXPECT_TRUE(program.flags.returnToMenu);
}

TEST_F(MainMenuTest, ExitAsksAndNoComesBackToAFreshMenu) {
  screen.type("xqN");  // q is ignored by the question
  EXPECT_THROW(mainMenu(program), ScriptExhausted);
  EXPECT_EQ(screen.clears(), 2);
  const auto& lines = screen.transcript();
  bool asked = false;
  for (const std::string& line : lines) {
    asked = asked || line == "ARE YOU SURE THAT YOU WANT TO EXIT PROGRAM? (Y/N)";
  }
  EXPECT_TRUE(asked);
}

TEST_F(MainMenuTest, ReportOnTheEmptyPlanShowsTheCalculationErrorAndReturns) {
  screen.type("M");
  screen.press("\r");  // keep the empty title
  screen.press(" ");   // the error screen's key wait
  EXPECT_THROW(mainMenu(program), ScriptExhausted);
  bool errorShown = false;
  for (const std::string& line : screen.transcript()) {
    errorShown = errorShown || line == " An ERROR has occurred in the calculations section.";
  }
  EXPECT_TRUE(errorShown);
  EXPECT_EQ(screen.sinceLastClear().at(1),
            " TYPE NUMBER TO DISPLAY CURRENT INPUTS           H  HELP");
  EXPECT_FALSE(program.flags.unsavedInputs);
}

// Many commands in a row must not pile up: every command returns to the one loop.
TEST_F(MainMenuTest, LongSessionRunsInTheOneLoop) {
  for (int i = 0; i < 2500; ++i) {
    screen.type("1");
    screen.press(" ");  // display of the loan length, key to go back
    screen.type("O");
    screen.type("Rq");  // a colour change, then back
    screen.type("H");
    screen.press(" ");
    screen.press(" ");  // the two help screens
    screen.type("C");
    screen.press(std::string(1, keys::ESCAPE));
  }
  EXPECT_THROW(mainMenu(program), ScriptExhausted);
  EXPECT_EQ(screen.keysLeft(), 0u);
  // One Regular-foreground step per round, wrapping from 15 to 0.
  EXPECT_EQ(
      program.console.scheme[ColourRole::Regular].foreground,
      static_cast<std::int16_t>((distinctScheme()[ColourRole::Regular].foreground + 2500) % 16));
}

}  // namespace
