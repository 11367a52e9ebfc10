/*
 * Runs the input display, the change command and the title prompt against a scripted screen and
 * compares what they print. A case queues its keys or typed lines first, then calls the function
 * under test, and afterwards reads the transcript, the role pieces of single lines and the program
 * state. Where several calls share one fixture, positions are counted from the transcript length
 * recorded before the call, or from the last clear. The schedule cases fill the plan directly and
 * do not go through the input screens.
 */
#include "entry/input_review.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/program_fixture.h"

namespace {

using enum ColourRole;
using Line = std::vector<RolePiece>;

class InputReviewTest : public ProgramTest {
 protected:
  // With returnToMenu set, runInputScreens stops after the one chosen screen; otherwise the change
  // command would run on to the last screen and need more input.
  InputReviewTest() { program.flags.returnToMenu = true; }
};

// One display of input 1 or 2. Both plan values are set in each case, so none carries over from
// the case before.
struct SingleValueCase {
  int input;
  float loanYears;
  float principal;
  Line shown;
};

TEST_F(InputReviewTest, LoanLengthAndPrincipalAreShownAsPlainNumbers) {
  // The number text brings a blank on either side, so two blanks stand around the year count: its
  // own and the literal's. 123456.78 comes out as 123456.8, with seven digits.
  const SingleValueCase cases[] = {
      {1,
       30,
       0,
       {{Regular, "THE CURRENT VALUE FOR THE "},
        {Title, "AMORTIZATION PERIOD"},
        {Regular, " IS  30  YEARS."}}},
      {1,
       0,
       0,
       {{Regular, "THE CURRENT VALUE FOR THE "},
        {Title, "AMORTIZATION PERIOD"},
        {Regular, " IS  0  YEARS."}}},
      {2, 0, 60000, {{Title, "LOAN PRINCIPAL"}, {Regular, " AMOUNT EQUALS $ 60000 "}}},
      {2, 0, 123456.78f, {{Title, "LOAN PRINCIPAL"}, {Regular, " AMOUNT EQUALS $ 123456.8 "}}},
  };
  for (const SingleValueCase& c : cases) {
    SCOPED_TRACE(c.input);
    program.plan.loanYears = c.loanYears;
    program.plan.principal() = c.principal;
    std::size_t start = screen.transcript().size();
    screen.press(extendedKey(keys::SCAN_F1));
    displayInput(program, c.input);
    const std::vector<std::string> texts(screen.transcript().begin() + start,
                                         screen.transcript().end());
    // Nine lines: the clear, three blank lines, the value line at index 4, three more blank lines
    // and the key prompt at index 8.
    ASSERT_EQ(texts.size(), 9u);
    EXPECT_EQ(texts[0], "\f");
    EXPECT_EQ(piecesOf(start + 4), c.shown);
    EXPECT_EQ(piecesOf(start + 8), (Line{{Prompt, "Hit any key to continue"}}));
    for (std::size_t i : {1, 2, 3, 5, 6, 7}) EXPECT_EQ(texts[i], "") << i;
    EXPECT_EQ(screen.cursorColumn(), 0);
    EXPECT_EQ(screen.keysLeft(), 0u);
  }
}

// Years shown per row, from the display rules: years run down the columns in blocks of 20 and
// stop at the loan length; an empty plan (0 years) shows 20 one-column rows.
struct LayoutCase {
  float loanYears;
  int rows;
  int rowsWithSecondColumn;  // rows 1 .. this one show year r + 20
  int rowsWithThirdColumn;   // rows 1 .. this one show year r + 40
};

constexpr int COLUMN_WIDTH = 8 + 13;  // year mask and value mask

TEST_F(InputReviewTest, ScheduleRowsFollowTheLoanLength) {
  // For 45 years, rows 1 to 5 reach years 41 to 45 and get a third column; for 21 years only row 1
  // has a second one. A length of 7 ends after row 7.
  const LayoutCase cases[] = {
      {7, 7, 0, 0},    {20, 20, 0, 0},  {21, 20, 1, 0},   {30, 20, 10, 0},
      {40, 20, 20, 0}, {45, 20, 20, 5}, {60, 20, 20, 20}, {0, 20, 0, 0},
  };
  // Storing the year number as its own value ties each printed value to the year beside it, so a
  // value from the wrong year would be noticed.
  for (int year = 0; year <= MAX_LOAN_YEARS; ++year) {
    program.plan.originationPoints[static_cast<std::size_t>(year)] = static_cast<float>(year);
  }
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.loanYears);
    program.plan.loanYears = c.loanYears;
    screen.press(" ");
    displayInput(program, 5);
    std::vector<std::string> shown = screen.sinceLastClear();
    // Heading, blank line and column titles come before the rows, so row 1 is at index 3; the key
    // prompt adds the last line.
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(3 + c.rows + 1));
    EXPECT_EQ(shown.back(), "Hit any key to continue");
    for (int row = 1; row <= c.rows; ++row) {
      const std::string& text = shown[static_cast<std::size_t>(2 + row)];
      int columns = 1 + (row <= c.rowsWithSecondColumn) + (row <= c.rowsWithThirdColumn);
      ASSERT_EQ(text.size(), static_cast<std::size_t>(columns * COLUMN_WIDTH)) << "row " << row;
      for (int column = 0; column < columns; ++column) {
        int year = row + 20 * column;
        // Each column holds the year and the value stored for it (here the year itself).
        EXPECT_EQ(std::stoi(text.substr(static_cast<std::size_t>(column * COLUMN_WIDTH), 8)), year);
        EXPECT_EQ(std::stof(text.substr(static_cast<std::size_t>(column * COLUMN_WIDTH + 8), 13)),
                  static_cast<float>(year));
      }
    }
  }
}

struct ScheduleCase {
  int input;
  YearSchedule LoanPlan::*schedule;
  float value;
  const char* heading;
  const char* firstRow;  // years 1 and 21 of a 30-year loan, both holding `value`
};

TEST_F(InputReviewTest, EachScheduleHasItsHeadingAndValueMask) {
  // 123.4 has more digits before the point than the mask ##.## allows, so it prints in full behind
  // a % sign and makes its column two characters wider than the others.
  const ScheduleCase cases[] = {
      {3, &LoanPlan::interestRate, 11.5f, "LOAN INTEREST RATE SCHEDULE",
       "  1     11.500        21     11.500       "},
      {4, &LoanPlan::taxBracket, 28, "TAX BRACKET SCHEDULE",
       "  1     28.0          21     28.0         "},
      {5, &LoanPlan::originationPoints, 2.5f, "POINTS THAT ARE DEDUCTIBLE IN FIRST YEAR OF LOAN",
       "  1      2.50         21      2.50        "},
      {6, &LoanPlan::refinancePoints, 0.5f, "POINTS THAT MUST BE DEDUCTED OVER LENGTH OF LOAN",
       "  1      0.50         21      0.50        "},
      {7, &LoanPlan::directCosts, 450, "LOAN DIRECT COSTS",
       "  1       450         21       450        "},
      {8, &LoanPlan::inflationRate, 123.4f, "INFLATION RATE SCHEDULE",
       "  1     %123.40         21     %123.40        "},
  };
  // Thirty years give row 1 a second column, so one line shows the mask applied twice.
  program.plan.loanYears = 30;
  for (const ScheduleCase& c : cases) {
    SCOPED_TRACE(c.heading);
    (program.plan.*c.schedule).fill(c.value);
    std::size_t start = screen.transcript().size();
    screen.press("x");
    displayInput(program, c.input);
    EXPECT_EQ(program.displaySchedule, program.plan.*c.schedule);
    EXPECT_EQ(screen.transcript()[start], "\f");
    EXPECT_EQ(piecesOf(start + 1), (Line{{Title, c.heading}}));
    EXPECT_EQ(screen.transcript()[start + 2], "");
    EXPECT_EQ(piecesOf(start + 3),
              (Line{{Title, "YEAR    VALUE        YEAR    VALUE        YEAR    VALUE"}}));
    EXPECT_EQ(piecesOf(start + 4), (Line{{Regular, c.firstRow}}));
  }
}

TEST_F(InputReviewTest, ChangeCommandIgnoresOtherKeysUntilEscape) {
  program.flags.unsavedInputs = false;
  // None of the first five keys is accepted: 9 and 0 lie just outside 1 to 8, and the up arrow
  // arrives as an extended key. They are consumed without output until ESCape ends the command.
  screen.press("9");
  screen.press("a");
  screen.press("0");
  screen.press(extendedKey(keys::SCAN_UP));
  screen.press("\r");
  screen.press(std::string(1, keys::ESCAPE));
  changeInputCommand(program);
  EXPECT_EQ(screen.keysLeft(), 0u);
  const std::vector<std::string> shown = {"", "ENTER NUMBER OF DESIRED INPUT TO CHANGE (1-8)",
                                          "(Hit ESCape key to return to menu)"};
  EXPECT_EQ(screen.transcript(), shown);
  EXPECT_EQ(piecesOf(1), (Line{{Prompt, "ENTER NUMBER OF DESIRED INPUT TO CHANGE (1-8)"}}));
  EXPECT_EQ(piecesOf(2), (Line{{Regular, "(Hit ESCape key to return to menu)"}}));
  EXPECT_FALSE(program.flags.unsavedInputs);
  EXPECT_EQ(screen.clears(), 0);
}

TEST_F(InputReviewTest, ChangeCommandRunsTheChosenScreenOnly) {
  // Input 1 is cleared here, the others clear for themselves; both return after one screen.
  for (const char* key : {"1", "2"}) {
    SCOPED_TRACE(key);
    program.flags.unsavedInputs = false;
    int clears = screen.clears();
    screen.press("a");
    screen.press(key);
    screen.typeLine("25");
    changeInputCommand(program);
    EXPECT_EQ(screen.keysLeft(), 0u);
    EXPECT_TRUE(program.flags.unsavedInputs);
    EXPECT_EQ(screen.clears(), clears + 1);
    EXPECT_EQ(screen.sinceLastClear().at(3),
              key[0] == '1' ? " AMORTIZATION PERIOD" : " LOAN PRINCIPAL");
  }
  EXPECT_EQ(program.plan.loanYears, 25.0f);
  EXPECT_EQ(program.plan.principal(), 25.0f);
}

TEST_F(InputReviewTest, TitleEntryShowsTheCurrentTitleAndEnterKeepsIt) {
  program.plan.planTitle = "Old plan";
  // A leftover adjustment, to show that the title prompt zeroes it even when the title is kept.
  program.adjustments.yearOnePointsAdjustment = 250;
  screen.typeLine("");
  titleEntry(program);
  EXPECT_EQ(program.plan.planTitle, "Old plan");
  EXPECT_FALSE(program.flags.unsavedInputs);
  EXPECT_EQ(program.adjustments.yearOnePointsAdjustment, 0.0f);
  const std::vector<std::string> shown = {
      "",
      "",
      " ENTER OPTIONAL TITLE (1 line)",
      " Current title in memory is:",
      "",
      " Old plan",
      "",
      " Enter new title or just hit ENTER to accept current title as is",
      "",
      " ",
      ""};
  EXPECT_EQ(screen.transcript(), shown);
  // The empty Regular piece that titleEntry adds at the end switches the role but does not appear
  // among the line's pieces.
  EXPECT_EQ(piecesOf(5), (Line{{Regular, " "}, {Selection, "Old plan"}}));
  EXPECT_EQ(piecesOf(7),
            (Line{{Prompt, " Enter new title or just hit ENTER to accept current title as is"}}));
  EXPECT_EQ(console.role, Regular);
}

TEST_F(InputReviewTest, TitleEntryTakesTheWholeLineAndAnyAnswerCountsAsAChange) {
  // The same title twice: the second answer equals the title in memory and still has to set the
  // flag, which is lowered before each pass.
  for (const char* title : {"Smith, 30 years \"fixed\"", "Smith, 30 years \"fixed\""}) {
    program.flags.unsavedInputs = false;
    std::size_t start = screen.transcript().size();
    screen.typeLine(title);
    titleEntry(program);
    EXPECT_EQ(program.plan.planTitle, title);
    EXPECT_TRUE(program.flags.unsavedInputs);
    EXPECT_EQ(piecesOf(start + 9), (Line{{Regular, " "}, {Selection, title}}));
  }
}

}  // namespace
