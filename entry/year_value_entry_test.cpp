/*
 * Tests the year and value loop on its own, without any input screen around it. The fixture owns a
 * schedule and a set of parameters that refers to it; a test adjusts the parameters, queues its
 * answers up to a final Q and calls run, then checks the schedule and the transcript. The Q is
 * needed in every script, because the loop has no other way to return.
 */
#include "entry/year_value_entry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "testing/program_fixture.h"

namespace {

using enum ColourRole;

// A points-style instance whose redraw block is one marker line; tests adjust its fields.
class YearValueEntryTest : public ProgramTest {
 protected:
  // The entry below holds a reference to this schedule, so what the loop stores can be read here
  // directly.
  YearSchedule schedule{};
  YearValueEntry entry{.schedule = schedule,
                       .valuePrompt = " POINTS--> ",
                       .limitWording = LimitWording::Value,
                       .roleAfterYear = Regular,
                       .helpTopic = HelpTopic::OriginationPoints,
                       .redrawBlock = [this] { printLine(console, "BLOCK"); },
                       .rejectsFractionalBracket = false,
                       .blankLinesOnQuit = 0,
                       .carryForwardOnQuit = false};

  void run() { runYearValueEntry(console, entry); }
  // An empty answer adds no piece, so the expected line then consists of the prompt alone.
  std::vector<RolePiece> yearLine(const std::string& answer) {
    std::vector<RolePiece> line = {{Prompt, " YEAR--> "}};
    if (!answer.empty()) line.push_back({Selection, answer});
    return line;
  }
};

// The wording and the role vary independently of the answer, which lets the table cover both kinds
// of instance.
struct RefusedYear {
  const char* answer;
  LimitWording wording;
  ColourRole roleAfterYear;
  const char* message;
};

// Messages and blanks as the year/value loop prints them; the interest instance keeps Prompt.
TEST_F(YearValueEntryTest, RefusedYearsStoreNothingAndAskAgain) {
  const char* const NOT_WHOLE = "YEAR MUST BE A POSITIVE WHOLE NUMBER, TRY AGAIN";
  const RefusedYear cases[] = {
      {"4.5", LimitWording::Value, Regular, NOT_WHOLE},
      {"0", LimitWording::Value, Regular, NOT_WHOLE},
      {"-3", LimitWording::Value, Regular, NOT_WHOLE},
      {"HELP", LimitWording::Value, Regular, NOT_WHOLE},
      {"", LimitWording::Value, Regular, NOT_WHOLE},
      {"-3", LimitWording::Entry, Prompt, NOT_WHOLE},
      {"61", LimitWording::Value, Regular, "MAXIMUM VALUE =     60 RE-ENTER"},
      {"61", LimitWording::Entry, Prompt, "MAXIMUM ENTRY = 60     RE-ENTER"},
  };
  for (const RefusedYear& c : cases) {
    SCOPED_TRACE(c.answer);
    std::size_t start = screen.transcript().size();
    entry.limitWording = c.wording;
    entry.roleAfterYear = c.roleAfterYear;
    screen.typeLine(c.answer);
    screen.typeLine("q");
    run();
    // Three new lines: the refused year, its message and the year prompt that takes the q. A value
    // prompt would make a fourth.
    ASSERT_EQ(screen.transcript().size(), start + 3);
    EXPECT_EQ(piecesOf(start), yearLine(c.answer));
    EXPECT_EQ(piecesOf(start + 1), (std::vector<RolePiece>{{c.roleAfterYear, c.message}}));
    EXPECT_EQ(piecesOf(start + 2), yearLine("q"));
    EXPECT_EQ(schedule, YearSchedule{});
    EXPECT_EQ(console.role, Regular);
  }
}

TEST_F(YearValueEntryTest, ValuesGoIntoTheYearTypedUpToSixty) {
  // Year 45 lies beyond a 30-year loan but within the schedule; a year typed twice keeps the
  // later value; "30 years" is the year 30.
  for (const char* line :
       {"1", "2.5", "5", "1", "45", "-7", "5", "3e2", "30 years", "450", "60", "9", "Q"}) {
    screen.typeLine(line);
  }
  run();
  YearSchedule expected{};
  expected[1] = 2.5f;
  expected[5] = 300;
  expected[45] = -7;
  expected[30] = 450;
  expected[60] = 9;
  EXPECT_EQ(schedule, expected);
  // Year and value lines alternate with nothing between them.
  EXPECT_EQ(screen.transcript().size(), 13u);
  EXPECT_EQ(piecesOf(0), yearLine("1"));
  EXPECT_EQ(piecesOf(1), (std::vector<RolePiece>{{Prompt, " POINTS--> "}, {Selection, "2.5"}}));
}

// The role set after the year answer must not leak into the typed value, which stays in Selection,
// nor outlast the loop, which ends in Regular.
TEST_F(YearValueEntryTest, InterestInstanceShowsValuePromptInPromptRole) {
  entry.roleAfterYear = Prompt;
  entry.valuePrompt = " INTEREST RATE--> ";
  screen.typeLine("4");
  screen.typeLine("13");
  screen.typeLine("Q");
  run();
  EXPECT_EQ(piecesOf(1),
            (std::vector<RolePiece>{{Prompt, " INTEREST RATE--> "}, {Selection, "13"}}));
  EXPECT_EQ(schedule[4], 13.0f);
  EXPECT_EQ(console.role, Regular);
}

// At the value prompt Q is just text that is not a number. The reader asks for it again without
// repeating the prompt, so abc and 7 stand on lines of their own.
TEST_F(YearValueEntryTest, ValueMustBeANumberAndQuitIsNotAcceptedThere) {
  for (const char* line : {"2", "Q", "abc", "7", "q"}) screen.typeLine(line);
  run();
  EXPECT_EQ(schedule[2], 7.0f);
  const std::vector<std::string> expected = {
      " YEAR--> 2", " POINTS--> Q", "Redo from start", "abc", "Redo from start", "7", " YEAR--> q"};
  EXPECT_EQ(screen.transcript(), expected);
}

// Covers both edges of the fraction check: .28 and -5 are below 1 and asked again, while 0 and
// exactly 1 are accepted. The retry goes back to the value prompt, not to the year.
TEST_F(YearValueEntryTest, FractionalTaxBracketIsAskedAgainForTheSameYear) {
  entry.valuePrompt = " TAX BRACKET--> ";
  entry.rejectsFractionalBracket = true;
  for (const char* line : {"3", ".28", "-5", "28", "4", "0", "5", "1", "Q"}) screen.typeLine(line);
  run();
  EXPECT_EQ(schedule[3], 28.0f);
  EXPECT_EQ(schedule[4], 0.0f);
  EXPECT_EQ(schedule[5], 1.0f);
  const std::vector<std::string> expected = {" YEAR--> 3",
                                             " TAX BRACKET--> .28",
                                             "RE-ENTER AS NON-DECIMAL",
                                             " TAX BRACKET--> -5",
                                             "RE-ENTER AS NON-DECIMAL",
                                             " TAX BRACKET--> 28",
                                             " YEAR--> 4",
                                             " TAX BRACKET--> 0",
                                             " YEAR--> 5",
                                             " TAX BRACKET--> 1",
                                             " YEAR--> Q"};
  EXPECT_EQ(screen.transcript(), expected);
  // The role is switched back to Regular after the value is read and before it is checked, so the
  // message does not appear in the colour of the answer.
  EXPECT_EQ(rolePieces(screen.transcriptRuns(2)),
            (std::vector<RolePiece>{{Regular, "RE-ENTER AS NON-DECIMAL"}}));
}

TEST_F(YearValueEntryTest, QuitCarriesValuesForwardAfterItsBlankLines) {
  // Unlike the zeros of the fixture, this marks the years as not typed yet, which is what the
  // carry forward fills in.
  schedule.fill(NOT_ENTERED);
  schedule[1] = 11.5f;
  entry.blankLinesOnQuit = 2;
  entry.carryForwardOnQuit = true;
  // Year 9 before year 5, and year 1 overwritten in the loop.
  for (const char* line : {"9", "14", "5", "13", "1", "11", "Q"}) screen.typeLine(line);
  run();
  for (int year = 1; year <= MAX_LOAN_YEARS; ++year) {
    // The order of typing does not matter: 11 covers years 1 to 4, 13 covers 5 to 8 and 14 covers
    // 9 to 60.
    float expected = year < 5 ? 11.0f : year < 9 ? 13.0f : 14.0f;
    EXPECT_EQ(schedule[static_cast<std::size_t>(year)], expected) << "year " << year;
  }
  EXPECT_EQ(schedule[0], NOT_ENTERED);
  EXPECT_EQ(screen.transcript().size(), 9u);
  EXPECT_EQ(lastLine(), "");
  EXPECT_EQ(lastLine(1), "");
  EXPECT_EQ(lastLine(2), " YEAR--> Q");
}

TEST_F(YearValueEntryTest, HelpShowsTheTopicThenTheBlockAndKeepsTheValues) {
  screen.typeLine("5");
  screen.typeLine("2");
  screen.typeLine("h");
  screen.press(" ");  // ends the help screen
  screen.typeLine("Q");
  run();
  EXPECT_EQ(schedule[5], 2.0f);
  const std::vector<std::string> after = {"BLOCK", " YEAR--> Q"};
  // BLOCK comes first after the clear, so the redraw ran after the help had finished and before
  // the next year prompt.
  EXPECT_EQ(screen.sinceLastClear(), after);
  const auto& lines = screen.transcript();
  EXPECT_NE(std::find(lines.begin(), lines.end(), " ORIGINATION LOAN POINTS HELP"), lines.end());
}

}  // namespace
