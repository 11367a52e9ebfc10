/*
 * Drives the eight input screens with scripted answers and checks both what they print and what
 * they store in the plan. A test queues its answers first and then calls runInputScreens, which
 * consumes them and throws ScriptExhausted if it needs more. Output is compared as pieces of role
 * and text, so a wrong colour fails as a wrong word does. The fixture starts in the mode where one
 * screen runs alone, and the tests of the sequence switch returnToMenu off. The transcript and the
 * plan live through a whole test, so a loop that compares full output first notes where its own
 * lines begin.
 */
#include "entry/input_sequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "testing/program_fixture.h"

namespace {

using enum ColourRole;
using Line = std::vector<RolePiece>;

// A clear of the screen in the transcript, as lines() shows it.
const Line CLEARED = {{Regular, "\f"}};
// A line printed without text has no pieces at all, so it compares equal to an empty vector.
const Line BLANK = {};

class InputSequenceTest : public ProgramTest {
 protected:
  // Single screens return to the menu unless a test runs the whole sequence.
  InputSequenceTest() { program.flags.returnToMenu = true; }

  // Only queues the answers; nothing is read until runInputScreens is called. Calls add up, so a
  // test may queue further answers for a second run.
  void typeLines(std::initializer_list<const char*> lines) {
    for (const char* line : lines) screen.typeLine(line);
  }
  // Every transcript line from `start` on as (role, text) pieces.
  std::vector<Line> lines(std::size_t start = 0) const {
    std::vector<Line> all;
    for (std::size_t i = start; i < screen.transcript().size(); ++i) {
      // A clear takes one transcript entry of its own, so it is swapped for CLEARED here and the
      // expected lists can show where in the output it happened.
      all.push_back(screen.transcript()[i] == "\f" ? CLEARED : piecesOf(i));
    }
    return all;
  }
  std::vector<std::string> textsSinceLastClear() const { return screen.sinceLastClear(); }
};

// The loan length question as it looks once answered: the typed text ends up on the same
// transcript line as the prompt, in the Selection role.
Line prompt(const std::string& answer) {
  return {{Prompt, " Enter length of loan in years (or "},
          {MenuLetter, "H"},
          {Prompt, " for help)   "},
          {Selection, answer}};
}

// One accepted length with both values it must store. The stop year is the first year after the
// loan, so 30 years gives 31.
struct AcceptedLength {
  const char* answer;
  float loanYears;
  std::int16_t stopYear;
};

// The lengths from 1 to 60 are taken at once, the limits included.
TEST_F(InputSequenceTest, AmortizationPeriodScreen) {
  const AcceptedLength cases[] = {{"1", 1, 2}, {"30", 30, 31}, {"60", 60, 61}};
  for (const AcceptedLength& c : cases) {
    SCOPED_TRACE(c.answer);
    // The transcript keeps growing from case to case; the start index cuts off the output of the
    // earlier ones.
    std::size_t start = screen.transcript().size();
    typeLines({c.answer});
    runInputScreens(program, 1);
    const std::vector<Line> expected = {
        BLANK, BLANK, BLANK, {{Title, " AMORTIZATION PERIOD"}}, BLANK, prompt(c.answer)};
    EXPECT_EQ(lines(start), expected);
    EXPECT_EQ(program.plan.loanYears, c.loanYears);
    EXPECT_EQ(program.plan.stopYear, c.stopYear);
  }
  // Screen 1 leaves clearing to its caller, so even three runs add no clear. The other screens
  // begin their output with one.
  EXPECT_EQ(screen.clears(), 0);
}

// One refused length with the single line that must follow it. Both refusals go through the same
// retry path, so the rest of the expected output is common to all cases.
struct RefusedLength {
  const char* answer;
  const char* message;
};

// A refusal repeats the title and the question but neither clears the screen nor prints the three
// leading blank lines again, so the message stays visible above the new question. Q has no special
// meaning at this prompt: it is refused like any other answer that is not a positive whole number.
TEST_F(InputSequenceTest, RefusedLoanLengthsRepeatTheQuestionBelowTheMessage) {
  const char* const RETRY = "YEAR MUST BE A POSITIVE WHOLE NUMBER . . . RETRY";
  const RefusedLength cases[] = {
      {"0", RETRY},
      {"2.5", RETRY},
      {"-5", RETRY},
      {"Q", RETRY},
      {"61", "MAXIMUM ENTRY = 60     RE-ENTER"},
  };
  for (const RefusedLength& c : cases) {
    SCOPED_TRACE(c.answer);
    std::size_t start = screen.transcript().size();
    // The valid 12 is what ends the retry loop. Without it the screen would ask again and run out
    // of script.
    typeLines({c.answer, "12"});
    runInputScreens(program, 1);
    const std::vector<Line> expected = {BLANK,
                                        BLANK,
                                        BLANK,
                                        {{Title, " AMORTIZATION PERIOD"}},
                                        BLANK,
                                        prompt(c.answer),
                                        {{Regular, c.message}},
                                        {{Title, " AMORTIZATION PERIOD"}},
                                        BLANK,
                                        prompt("12")};
    EXPECT_EQ(lines(start), expected);
    EXPECT_EQ(program.plan.loanYears, 12.0f);
    EXPECT_EQ(program.plan.stopYear, 13);
  }
  EXPECT_EQ(screen.clears(), 0);
}

// The comma makes the number reader answer "Redo from start" and read again on a fresh line
// without repeating the prompt. That is why 60000 stands alone in the last expected line.
TEST_F(InputSequenceTest, PrincipalScreenTakesAnyAnswerButOneWithAComma) {
  typeLines({"60,000", "60000"});
  runInputScreens(program, 2);
  const std::vector<Line> expected = {CLEARED,
                                      BLANK,
                                      BLANK,
                                      BLANK,
                                      {{Title, " LOAN PRINCIPAL"}},
                                      BLANK,
                                      {{Prompt, " Enter loan principal (or "},
                                       {MenuLetter, "H"},
                                       {Prompt, " for help)    $"},
                                       {Selection, "60,000"}},
                                      {{Selection, "Redo from start"}},
                                      {{Selection, "60000"}}};
  EXPECT_EQ(lines(), expected);
  EXPECT_EQ(program.plan.principal(), 60000.0f);

  // Q is not special here and an answer that is not a number stores 0.
  for (const char* answer : {"Q", "HELP"}) {
    // Starting from 1 makes the stored 0 visible; a screen that left the principal alone would
    // fail here.
    program.plan.principal() = 1;
    typeLines({answer});
    runInputScreens(program, 2);
    EXPECT_EQ(program.plan.principal(), 0.0f) << answer;
  }
}

// The first answer is the rate of year 1, and q at the first year prompt carries it through the
// remaining years. The schedule is filled with 9 beforehand so that a value surviving from an
// earlier entry would show up.
TEST_F(InputSequenceTest, InterestRateScreenAndAFixedRate) {
  program.plan.interestRate.fill(9);
  typeLines({"11.5", "q"});
  runInputScreens(program, 3);
  const std::vector<Line> expected = {
      CLEARED,
      BLANK,
      BLANK,
      BLANK,
      {{Title, " LOAN INTEREST RATE"}},
      BLANK,
      {{Prompt, " Enter loan interest rate for first year of loan (or "},
       {MenuLetter, "H"},
       {Prompt, " for help)"}},
      {{Regular, " (For example, 11.5% would be entered as 11.5)  "},
       {Prompt, "Enter here--> "},
       {Selection, "11.5"}},
      BLANK,
      BLANK,
      BLANK,
      {{Prompt, " Enter variable interest rate schedule for other years, giving year number,"}},
      {{Prompt, " then interest rate."}},
      BLANK,
      {{Regular, " Enter "},
       {MenuLetter, "Q"},
       {Regular, " at YEAR prompt for fixed rate loans or when finished entering the rate"}},
      {{Regular, " schedule.  Enter "},
       {MenuLetter, "H"},
       {Regular, " at the `YEAR' prompt for additional help."}},
      BLANK,
      {{Prompt, " YEAR--> "}, {Selection, "q"}}};
  EXPECT_EQ(lines(), expected);
  YearSchedule fixedRate;
  fixedRate.fill(11.5f);
  // Years count from 1, so slot 0 belongs to no year. The screen resets it to NOT_ENTERED along
  // with the rest, and the carry forward does not fill it.
  fixedRate[0] = NOT_ENTERED;
  EXPECT_EQ(program.plan.interestRate, fixedRate);
  // The rate loop runs in the Prompt role, so this checks that Regular is put back on the way out.
  EXPECT_EQ(console.role, Regular);
}

// The question up to the point where the answer is typed. taxQuestion copies it and adds the
// answer, as the same question appears with several answers.
const Line TAX_QUESTION_START = {{Regular, " Enter "},
                                 {MenuLetter, "Q"},
                                 {Regular, " to quit of you don't want tax calculations ("},
                                 {MenuLetter, "H"},
                                 {Regular, " for help)"},
                                 {Prompt, " --> "}};

Line taxQuestion(const std::string& answer) {
  Line line = TAX_QUESTION_START;
  line.push_back({Selection, answer});
  return line;
}

// Kept apart from the leading clear and blank lines because a refused fraction prints this block
// again without them.
const std::vector<Line> TAX_HEADING = {
    {{Title, " INCOME TAX BRACKET"}},
    BLANK,
    {{Prompt, " Enter your current income tax bracket percentage"},
     {Regular, " (example: 28% --> 28 )"}},
    BLANK};

// The answer .33 is below 1 and not 0, so it counts as a fraction and is asked again. Then 28 goes
// to year 1 and 33 to year 9, and Q carries them forward: years 1 to 8 hold 28 and years 9 to 60
// hold 33.
TEST_F(InputSequenceTest, TaxBracketScreenWithAScheduleAndAFractionalFirstAnswer) {
  typeLines({".33", "28", "9", "33", "Q"});
  runInputScreens(program, 4);
  std::vector<Line> expected = {CLEARED, BLANK, BLANK, BLANK};
  expected.insert(expected.end(), TAX_HEADING.begin(), TAX_HEADING.end());
  expected.push_back(taxQuestion(".33"));
  expected.push_back(BLANK);
  expected.push_back({{Regular, "RE-ENTER AS NON-DECIMAL"}});
  expected.insert(expected.end(), TAX_HEADING.begin(), TAX_HEADING.end());
  const std::vector<Line> rest = {
      taxQuestion("28"),
      BLANK,
      BLANK,
      BLANK,
      {{Regular, " If you think your tax bracket will change in the future, "},
       {Prompt, "enter the year it"}},
      {{Prompt, " will change and the new bracket."},
       {Regular, "  Enter "},
       {MenuLetter, "Q"},
       {Regular, " for YEAR when finished, "},
       {MenuLetter, "H"},
       {Regular, " for help."}},
      BLANK,
      {{Prompt, " YEAR--> "}, {Selection, "9"}},
      {{Prompt, " TAX BRACKET--> "}, {Selection, "33"}},
      {{Prompt, " YEAR--> "}, {Selection, "Q"}},
      BLANK};
  expected.insert(expected.end(), rest.begin(), rest.end());
  EXPECT_EQ(lines(), expected);
  // The one clear is the screen's opening; the refusal reprints the heading below its message.
  EXPECT_EQ(screen.clears(), 1);
  for (int year = 1; year <= MAX_LOAN_YEARS; ++year) {
    EXPECT_EQ(program.plan.taxBracket[static_cast<std::size_t>(year)], year < 9 ? 28.0f : 33.0f);
  }
}

// With returnToMenu off, quitting the tax question must skip the schedule loop and open screen 5.
// The old bracket of 28 has to become 0 in every year, which stands for no tax.
TEST_F(InputSequenceTest, QuitAtTheFirstTaxQuestionGoesStraightToTheOriginationPoints) {
  program.flags.returnToMenu = false;
  program.plan.taxBracket.fill(28);
  typeLines({"q"});
  // The script holds only the answer for screen 4, so the throw comes when screen 5 asks for its
  // first year. This stops the sequence at a known point, with everything printed so far still in
  // the transcript.
  EXPECT_THROW(runInputScreens(program, 4), ScriptExhausted);
  YearSchedule noTax{};
  noTax[0] = NOT_ENTERED;
  EXPECT_EQ(program.plan.taxBracket, noTax);
  std::vector<Line> all = lines();
  // Guards the fixed indexes below. The clear and three blanks take 0 to 3, the heading 4 to 7,
  // the question 8 and a blank 9; screen 5 then starts at 10 and its title is at 14.
  ASSERT_GE(all.size(), 16u);
  EXPECT_EQ(all[8], taxQuestion("q"));
  EXPECT_EQ(all[9], BLANK);
  EXPECT_EQ(all[10], CLEARED);
  EXPECT_EQ(all[14], (Line{{Title, " ORIGINATION LOAN POINTS"}}));
}

// Screens 5 to 7 differ only in their schedule and their explanation here. The member pointer lets
// one loop reach the right schedule of the plan.
struct OneTimeCase {
  int screen;
  YearSchedule LoanPlan::*schedule;
  std::vector<Line> explanation;
};

// These amounts fall due once, in the year typed, so nothing is carried forward. An immediate Q
// must therefore turn the old 3s into zeros, slot 0 included, where the carried schedules keep
// NOT_ENTERED.
TEST_F(InputSequenceTest, PointsAndDirectCostScreensLeaveZeroOnQuit) {
  const Line POINTS = {{Prompt, " Enter year number and the interest `points' for that year."}};
  const OneTimeCase cases[] = {
      {5, &LoanPlan::originationPoints, {{{Title, " ORIGINATION LOAN POINTS"}}, BLANK, POINTS}},
      {6, &LoanPlan::refinancePoints, {{{Title, " REFINANCE LOAN POINTS"}}, BLANK, POINTS}},
      {7,
       &LoanPlan::directCosts,
       {{{Title, " DIRECT LOAN COSTS"}},
        BLANK,
        {{Regular, " Enter year number and non-deductible expenses of loan in dollars"}},
        {{Regular, " that are paid in that year."}}}},
  };
  for (const OneTimeCase& c : cases) {
    SCOPED_TRACE(c.screen);
    (program.plan.*c.schedule).fill(3);
    std::size_t start = screen.transcript().size();
    typeLines({"Q"});
    runInputScreens(program, c.screen);
    std::vector<Line> expected = {CLEARED, BLANK, BLANK, BLANK};
    expected.insert(expected.end(), c.explanation.begin(), c.explanation.end());
    const std::vector<Line> rest = {
        BLANK,
        {{Regular, " Enter "},
         {MenuLetter, "Q"},
         {Regular, " at YEAR prompt to skip this section or when finished entering data."}},
        {{Regular, " Enter "}, {MenuLetter, "H"}, {Regular, " at YEAR prompt for additional help"}},
        BLANK,
        {{Prompt, " YEAR--> "}, {Selection, "Q"}}};
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(lines(start), expected);
    EXPECT_EQ(program.plan.*c.schedule, YearSchedule{});
  }
}

// The value prompt ends in a dollar sign and the answer follows it directly. lastLine(1) is the
// line before the last, since the final one is the year prompt that took the Q.
TEST_F(InputSequenceTest, DirectCostsAreAskedInDollars) {
  typeLines({"1", "450", "Q"});
  runInputScreens(program, 7);
  EXPECT_EQ(lastLine(1), " DIRECT COSTS-->  $450");
  EXPECT_EQ(program.plan.directCosts[1], 450.0f);
}

const std::vector<Line> INFLATION_HEADING = {
    {{Title, " INFLATION ESTIMATE"}},
    BLANK,
    {{Prompt, " Enter your estimate of the current inflation rate to calculate"}},
    {{Prompt, " the cost of the loan in today's dollars.  "}},
    {{Regular, " (Example:  5.5% inflation is entered as 5.5 )"}},
    BLANK,
    {{Regular, " Enter "},
     {MenuLetter, "Q"},
     {Regular, " at YEAR prompt to skip this section or when finished entering data."}},
    {{Regular, " Enter "}, {MenuLetter, "H"}, {Regular, " at YEAR prompt for additional help"}},
    BLANK};

// The first answer, 4, fills year 1 and 7 fills year 5, so carrying forward gives 4 for years 1 to
// 4 and 7 from year 5 on. Of the four blank lines after Q, two close the screen and two belong to
// the STANDBY ending.
TEST_F(InputSequenceTest, InflationScreenWithAScheduleEndsTheSequenceWithStandby) {
  program.flags.returnToMenu = false;
  typeLines({"4", "5", "7", "Q"});
  runInputScreens(program, 8);
  std::vector<Line> expected = {CLEARED, BLANK, BLANK, BLANK};
  expected.insert(expected.end(), INFLATION_HEADING.begin(), INFLATION_HEADING.end());
  const std::vector<Line> rest = {
      {{Prompt, " ENTER INFLATION ESTIMATE--> "}, {Selection, "4"}},
      BLANK,
      {{Prompt, " If you think inflation will change in a future year(s),"}},
      {{Prompt, " enter the year and the new inflation rate."}},
      BLANK,
      {{Regular, " Enter "},
       {MenuLetter, "Q"},
       {Regular, " for year when finished, "},
       {MenuLetter, "H"},
       {Regular, " at YEAR prompt for help."}},
      BLANK,
      {{Prompt, " YEAR--> "}, {Selection, "5"}},
      {{Prompt, " INFLATION RATE--> "}, {Selection, "7"}},
      {{Prompt, " YEAR--> "}, {Selection, "Q"}},
      BLANK,
      BLANK,
      BLANK,
      BLANK,
      {{Regular, "STANDBY"}}};
  expected.insert(expected.end(), rest.begin(), rest.end());
  EXPECT_EQ(lines(), expected);
  for (int year = 1; year <= MAX_LOAN_YEARS; ++year) {
    EXPECT_EQ(program.plan.inflationRate[static_cast<std::size_t>(year)], year < 5 ? 4.0f : 7.0f);
  }
}

// Q at the first question skips the year loop and stores 0 for every year. The exact count of 16
// lines also proves that no STANDBY follows in return-to-menu mode: 4 opening lines, 9 of heading,
// the question and 2 blanks.
TEST_F(InputSequenceTest, QuitAtTheInflationQuestionGivesNoInflation) {
  program.plan.inflationRate.fill(4);
  typeLines({"Q"});
  runInputScreens(program, 8);
  YearSchedule none{};
  none[0] = NOT_ENTERED;
  EXPECT_EQ(program.plan.inflationRate, none);
  std::vector<Line> all = lines();
  ASSERT_EQ(all.size(), 16u);
  EXPECT_EQ(all[13], (Line{{Prompt, " ENTER INFLATION ESTIMATE--> "}, {Selection, "Q"}}));
  EXPECT_EQ(all[14], BLANK);
  EXPECT_EQ(all[15], BLANK);
}

// Each help key wait takes a key; the screen's block is then printed again below the clear.
struct HelpCase {
  // Screens 3, 4 and 8 appear twice in the table, because they offer help at the first question
  // and again at the year prompt, each with a block of its own to redraw.
  int screen;
  std::vector<const char*> before;  // lines typed before the H
  // The number of keys the help waits for. It must match exactly: a missing key would let the help
  // swallow the start of the next answer.
  int helpScreens;
  std::vector<const char*> after;    // lines typed after the help, to finish the screen
  std::vector<std::string> redrawn;  // the first lines after the last clear
};

// Since help clears the screen, the text after the last clear shows which block was drawn again.
// Help at a first question must bring back the title, while help at a year prompt brings back only
// the schedule part.
TEST_F(InputSequenceTest, HelpIsFollowedByTheScreensBlockAgain) {
  const HelpCase cases[] = {
      {1, {}, 1, {"30"}, {"", "", "", " AMORTIZATION PERIOD", "", " Enter length of loan"}},
      {2, {}, 1, {"1"}, {"", "", "", " LOAN PRINCIPAL", "", " Enter loan principal"}},
      {3, {}, 1, {"10", "Q"}, {"", "", "", " LOAN INTEREST RATE", "", " Enter loan interest"}},
      {3,
       {"10", "4", "13"},
       2,
       {"Q"},
       {"", "", "", " Enter variable interest rate schedule", " then interest rate.", "",
        " Enter Q at YEAR prompt"}},
      {4, {}, 1, {"Q"}, {"", "", "", " INCOME TAX BRACKET", "", " Enter your current income"}},
      {4, {"28"}, 1, {"Q"}, {"", "", "", " If you think your tax bracket", " will change"}},
      {5, {}, 1, {"Q"}, {"", "", "", " ORIGINATION LOAN POINTS", "", " Enter year number"}},
      {6, {}, 1, {"Q"}, {"", "", "", " REFINANCE LOAN POINTS", "", " Enter year number"}},
      {7, {}, 1, {"Q"}, {"", "", "", " DIRECT LOAN COSTS", "", " Enter year number"}},
      {8, {}, 1, {"Q"}, {"", "", "", " INFLATION ESTIMATE", "", " Enter your estimate"}},
      {8, {"4"}, 1, {"Q"}, {"", "", "", " If you think inflation will change"}},
  };
  for (const HelpCase& c : cases) {
    SCOPED_TRACE(c.screen);
    for (const char* line : c.before) screen.typeLine(line);
    screen.typeLine("H");
    for (int i = 0; i < c.helpScreens; ++i) screen.press(" ");
    for (const char* line : c.after) screen.typeLine(line);
    runInputScreens(program, c.screen);
    // Nothing may be left over, which shows that the help took its keys and the screen took every
    // answer.
    EXPECT_EQ(screen.keysLeft(), 0u);
    std::vector<std::string> shown = textsSinceLastClear();
    ASSERT_GE(shown.size(), c.redrawn.size());
    for (std::size_t i = 0; i < c.redrawn.size(); ++i) {
      // The table holds just the beginnings of the lines, so each shown line is cut to the length
      // of its entry before the comparison.
      EXPECT_EQ(shown[i].substr(0, std::string(c.redrawn[i]).size()), c.redrawn[i]) << i;
    }
  }
  // The values typed before a help stay in the schedule.
  EXPECT_EQ(program.plan.interestRate[3], 10.0f);
  // Set by the second interest case, where 10 was typed for year 1 and carried to year 3, and 13
  // was typed for year 4 before the help. The later cases run other screens and leave the rates
  // alone.
  EXPECT_EQ(program.plan.interestRate[4], 13.0f);
}

// The help text is gone from the current screen once the question returns, so the topic title is
// looked for in the whole transcript. The lower-case h shows that the letter works in either case.
TEST_F(InputSequenceTest, HelpAtTheLoanLengthShowsTheLoanLengthTopic) {
  typeLines({"h"});
  screen.press(" ");
  typeLines({"30"});
  runInputScreens(program, 1);
  const auto& all = screen.transcript();
  EXPECT_NE(std::find(all.begin(), all.end(), " LENGTH OF LOAN HELP"), all.end());
}

// Worked example 2 of the cost computation: 30 years, 60000, 11.5 % then 13 % from year 4,
// no tax, no points, no direct costs, no inflation.
TEST_F(InputSequenceTest, WholeSequenceStoresThePlanAndEndsWithStandby) {
  program.flags.returnToMenu = false;
  // The answers by screen: 30 for the length, 60000 for the principal, then 11.5, 4, 13 and Q for
  // the rates. Each of the last five Qs skips one of screens 4 to 8.
  typeLines({"30", "60000", "11.5", "4", "13", "Q", "Q", "Q", "Q", "Q", "Q"});
  runInputScreens(program, 1);
  EXPECT_EQ(screen.keysLeft(), 0u);
  const LoanPlan& plan = program.plan;
  EXPECT_EQ(plan.loanYears, 30.0f);
  EXPECT_EQ(plan.stopYear, 31);
  EXPECT_EQ(plan.principal(), 60000.0f);
  YearSchedule rates;
  // Rates are carried to year 60 although the loan ends after 30, so the schedule does not depend
  // on the loan length.
  rates.fill(13);
  rates[0] = NOT_ENTERED;
  rates[1] = rates[2] = rates[3] = 11.5f;
  EXPECT_EQ(plan.interestRate, rates);
  YearSchedule zeroCarried{};
  zeroCarried[0] = NOT_ENTERED;
  EXPECT_EQ(plan.taxBracket, zeroCarried);
  EXPECT_EQ(plan.inflationRate, zeroCarried);
  EXPECT_EQ(plan.originationPoints, YearSchedule{});
  EXPECT_EQ(plan.refinancePoints, YearSchedule{});
  EXPECT_EQ(plan.directCosts, YearSchedule{});
  // One clear for each of screens 2 to 8; screen 1 adds none.
  EXPECT_EQ(screen.clears(), 7);
  EXPECT_EQ(lastLine(), "STANDBY");
  EXPECT_EQ(lastLine(1), "");
  EXPECT_EQ(lastLine(2), "");
}

// Changing one screen from the menu must start its schedule afresh: after 8 and Q no year may
// still hold the old 9. The second run changes the length alone and checks that the rate of year
// 30 survives a 15-year loan.
TEST_F(InputSequenceTest, ChangedScreenReturnsWithoutStandbyAndDiscardsTheOldSchedule) {
  program.plan.loanYears = 30;
  program.plan.interestRate.fill(9);
  typeLines({"8", "Q"});
  runInputScreens(program, 3);
  EXPECT_EQ(screen.keysLeft(), 0u);
  EXPECT_EQ(lastLine(), " YEAR--> Q");
  for (int year = 1; year <= MAX_LOAN_YEARS; ++year) {
    EXPECT_EQ(program.plan.interestRate[static_cast<std::size_t>(year)], 8.0f);
  }

  // A shorter loan leaves the schedules as they are.
  typeLines({"15"});
  runInputScreens(program, 1);
  EXPECT_EQ(screen.keysLeft(), 0u);
  EXPECT_EQ(lastLine(), " Enter length of loan in years (or H for help)   15");
  EXPECT_EQ(program.plan.loanYears, 15.0f);
  EXPECT_EQ(program.plan.interestRate[30], 8.0f);
}

}  // namespace
