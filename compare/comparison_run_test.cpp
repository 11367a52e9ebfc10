/*
 * Runs comparisons on plan files saved in a test directory and checks the result files, the
 * progress lines and the state left in the program. A test saves its plans with choosePlans, sets
 * the comparison with startRun and then calls writeComparisonResults, or runComparison where the
 * return to the menu matters. Expected files come from computing the same plans directly or from
 * line counts worked out by hand. Files are damaged or replaced between choice and run to show
 * that the run goes by what it reads itself.
 */
#include "compare/comparison_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "compare/result_files.h"
#include "engine/loan_cost.h"
#include "engine/number_text.h"
#include "testing/comparison_fixture.h"

namespace {

// Computes a copy of the plan with default adjustments, so the expected figures contain no
// deduction carried over from a comparison. The caller's plan stays as it was.
LoanPlan computed(LoanPlan plan) {
  ComputationAdjustments none;
  EXPECT_TRUE(computeLoanCost(plan, none));
  return plan;
}

// Looks for a whole line anywhere in the transcript, not just since the last clear.
bool transcriptHas(const MemoryConsole& screen, std::string_view line) {
  const auto& lines = screen.transcript();
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The length is the larger of PLAN A's years less the OFFSET and PLAN B's years. In the last case
// 20 - 19 leaves 1 year of PLAN A, so PLAN B's 20 count.
TEST(ComparisonLength, LongerPlanWithPlanACountedAfterItsOffset) {
  struct Case {
    std::int16_t planA, planB, offset, expected;
  };
  // From the analyzer's own examples: 30 against 15 with an OFFSET of 5 covers 25 years, with an
  // OFFSET of 20 the 15 years of PLAN B.
  const Case cases[] = {
      {30, 15, 5, 25}, {30, 15, 20, 15}, {15, 30, 0, 30}, {30, 15, 0, 30}, {20, 20, 19, 20},
  };
  for (const Case& c : cases) {
    ComparisonSetup setup;
    setup.planALength = c.planA;
    setup.planBLength = c.planB;
    setup.offsetYear = c.offset;
    EXPECT_EQ(comparisonLength(setup), c.expected)
        << c.planA << " against " << c.planB << ", OFFSET " << c.offset;
  }
}

class ComparisonRunTest : public ComparisonTest {
 protected:
  // Fills in the setup and computes nothing; the test starts the run itself. It belongs after
  // choosePlans, because the length is taken from the plans' lengths, and the offset is stored
  // before the length that depends on it.
  void startRun(PlanLetter controlPlan, std::int16_t offsetYear = 0, bool useRemaining = false) {
    ComparisonSetup& setup = program.comparison;
    setup.controlPlan = controlPlan;
    setup.offsetYear = offsetYear;
    setup.useRemainingPrincipal = useRemaining;
    setup.comparisonLength = comparisonLength(setup);
  }
  // Loads into the one plan in memory and returns a copy, so an earlier result stays usable after
  // the next load. Whatever the run left in program.plan is overwritten.
  LoanPlan loadedResults(std::string_view name) {
    EXPECT_TRUE(loadAsUsedResults(program, name));
    return program.plan;
  }
};

TEST_F(ComparisonRunTest, PlainComparisonComputesBothPlansUnderTheControllingPlansSchedules) {
  LoanPlan planA =
      fixedRateLoan("Plan A", 30, 100000, 10, 28, 4).originationPoints(2).directCosts(450).plan();
  // PLAN B's tax bracket and inflation change in later years, 11 and 21, so PLAN A's results also
  // show whether the schedules are taken over beyond the first year.
  LoanPlan planB =
      fixedRateLoan("Plan B", 30, 90000, 9, 15, 6).taxBracket(33, 11).inflation(3, 21).plan();
  choosePlans(planA, planB);
  startRun(PlanLetter::B);
  // Set beforehand so that the run can be seen to clear it: the plan in memory now comes from a
  // file.
  program.flags.unsavedInputs = true;

  EXPECT_EQ(writeComparisonResults(program), RunResult::ResultsWritten);
  // PLAN B as saved; PLAN A with its own loan and PLAN B's tax bracket and inflation.
  LoanPlan asUsedA = planA;
  asUsedA.taxBracket = planB.taxBracket;
  asUsedA.inflationRate = planB.inflationRate;
  // Compares whole files, byte for byte, with the directly computed plans written out for 30
  // years.
  EXPECT_EQ(directory.read(PLAN_B_RESULTS), resultFileBytes(computed(planB), 30));
  EXPECT_EQ(directory.read(PLAN_A_RESULTS), resultFileBytes(computed(asUsedA), 30));
  // One line for each of the 30 years and a last one.
  EXPECT_EQ(resultLines(DIFFERENCE_RESULTS).size(), 31u);
  EXPECT_FALSE(program.flags.unsavedInputs);

  const std::string& path = directory.path();
  // A whole load clears the screen and a partial load does not, so both plans' lines stand on one
  // screen. PLAN B comes first as the controlling plan; of PLAN A just a part is loaded, since its
  // tax bracket and inflation are replaced.
  EXPECT_EQ(screen.sinceLastClear(),
            (std::vector<std::string>{
                "", "", "",                                                   //
                " Loading " + path + "B.INP into memory.",                    // the control first
                "", " Calculating loan cost and storing in temporary file.",  //
                "", " Please wait . . . ",                                    //
                "", " Loading part of " + path + "A.INP into memory.",        //
                "", " Calculating loan cost and storing in temporary file.",  //
                "", " Please wait . . . ",                                    //
                "", " Calculating differential cost, and storing in temporary file.", ""}));
}

TEST_F(ComparisonRunTest, ShorterPlanARunsOnWithFillerLines) {
  choosePlans(fixedRatePlan("Fifteen", 15, 50000, 8, 28, 4),
              fixedRatePlan("Thirty", 30, 100000, 10, 33, 3));
  startRun(PlanLetter::A);
  ASSERT_EQ(program.comparison.comparisonLength, 30);

  EXPECT_EQ(writeComparisonResults(program), RunResult::ResultsWritten);
  std::vector<std::string> planA = resultLines(PLAN_A_RESULTS);
  // Two lines at the head, two tables of PLAN A's own 15 years, a third table filled up to the
  // comparison's 30 years, and a last line: 63 in all.
  ASSERT_EQ(planA.size(), 2u + 15 + 15 + 30 + 1);
  // The second line of a result file holds the length, the length plus one and the principal.
  EXPECT_EQ(planA[1], zoneLine({" 15", " 16", " 50000"}));
  // Year 15's cumulative costs follow the two zeros of each filler line.
  std::string twoZeros = " 0" + std::string(12, ' ') + " 0" + std::string(12, ' ');
  // The third table starts at index 2 + 15 + 15 = 32, so year 15 is at 46 and the filler lines run
  // from 47 to 61. A zero field is 14 characters wide, two of them 28, and what follows that point
  // is the cumulative part.
  std::string finalCumulative = planA[46].substr(28);
  for (std::size_t line = 47; line <= 61; ++line) {
    EXPECT_EQ(planA[line], twoZeros + finalCumulative) << "line " << line + 1;
  }
  EXPECT_EQ(resultLines(PLAN_B_RESULTS).size(), 2u + 3 * 30 + 1);
  // PLAN B fills all 30 years itself, so its three tables are equally long and need no fillers.
  EXPECT_EQ(resultLines(DIFFERENCE_RESULTS).size(), 30u + 1);
}

// PLAN A, 30 years, pays 2 refinance points in year 1, which it deducts over 30 years, and is
// refinanced after 5 years by PLAN B.
TEST_F(ComparisonRunTest, RefinanceCarriesTheUndeductedRefinancePointsIntoBothPlans) {
  LoanPlan planA = fixedRateLoan("Current loan", 30, 100000, 10, 28, 4)
                       .refinancePoints(2, 1)
                       .originationPoints(1, 5)     // deducted within year 5, so not carried
                       .originationPoints(0.5f, 7)  // becomes year 2 of the remaining PLAN A
                       .plan();
  choosePlans(planA, fixedRatePlan("New loan", 25, 95000, 8, 33, 3));
  // The balance after year 5, computed apart from the run. It is the principal the remaining PLAN
  // A starts from.
  float balance = computed(planA).remainingPrincipal[5];
  // 2 % of 100000 is 2000, spread over 30 years: about 66.67 a year. After 5 years 25 such amounts
  // are left, about 1666.67, and that is what the run has to carry.
  const float yearlyDeduction = 2 * 100000.0f / 30 / 100;

  for (bool useRemaining : {false, true}) {
    SCOPED_TRACE(useRemaining ? "with the remaining principal" : "PLAN B as is");
    startRun(PlanLetter::B, 5, useRemaining);
    ASSERT_EQ(program.comparison.comparisonLength, 25);
    EXPECT_EQ(writeComparisonResults(program), RunResult::ResultsWritten);

    float carried = program.adjustments.carriedRefinanceDeduction;
    EXPECT_NEAR(carried, 25 * yearlyDeduction, 0.01);
    EXPECT_EQ(program.refinance.offsetRemainingPrincipal, balance);
    EXPECT_TRUE(program.refinance.leftoverPointsNote);
    // The leftover percentage is relative to the balance of year 5 and not to the original
    // principal, so applied to that balance it gives the carried amount again.
    EXPECT_NEAR(program.refinance.leftoverRefinancePercent * balance / 100, carried, 0.01);
    // The carried amount can still be read after the run, but the switch that applies it is off
    // and the year 1 adjustment is back at 0.
    EXPECT_FALSE(program.adjustments.applyCarriedDeduction);
    EXPECT_EQ(program.adjustments.yearOnePointsAdjustment, 0);

    // PLAN B deducts the leftover points in its first year.
    std::vector<std::string> planBLines = resultLines(PLAN_B_RESULTS);
    // The principal shows the difference between the two rounds: the balance of PLAN A when the
    // remaining principal is used, otherwise PLAN B's own 95000.
    EXPECT_EQ(planBLines[1],
              zoneLine({" 25", " 26", useRemaining ? plainText(balance) : " 95000"}));
    LoanPlan newLoan = loadedResults(PLAN_B_RESULTS);
    // The loaded value has passed through the text of the result file, so both sides are compared
    // in that text form and not as exact floats.
    EXPECT_EQ(plainText(newLoan.deductiblePoints[1]), plainText(carried));
    // PLAN B has no points of its own, so after the first year there is nothing left to deduct.
    EXPECT_EQ(newLoan.deductiblePoints[2], 0);

    // The remaining PLAN A: its years 6 to 30 under PLAN B's tax and inflation, from the balance
    // of year 5, deducting the same yearly amount as in year 5 and paying no points again.
    std::vector<std::string> planALines = resultLines(PLAN_A_RESULTS);
    // No filler lines here: the remaining PLAN A has 25 years, just as many as the comparison.
    EXPECT_EQ(planALines.size(), 2u + 3 * 25 + 1);
    EXPECT_EQ(planALines[1], zoneLine({" 25", " 26", plainText(balance)}));
    LoanPlan remaining = loadedResults(PLAN_A_RESULTS);
    EXPECT_EQ(remaining.taxBracket[1], 33);
    EXPECT_EQ(remaining.inflationRate[1], 3);
    // Years move down by the offset of 5. The point of year 5 falls before the new year 1 and
    // disappears, and the half point of year 7 lands in year 2.
    EXPECT_EQ(remaining.originationPoints[1], 0);
    EXPECT_EQ(remaining.originationPoints[2], 0.5f);
    // The leftover points enter the remaining plan as refinance points of its year 1, so that they
    // go on being deducted, while the amount paid for them must stay at 0.
    EXPECT_EQ(plainText(remaining.refinancePoints[1]),
              plainText(program.refinance.leftoverRefinancePercent));
    EXPECT_NEAR(remaining.pointsPaid[1], 0, 0.01);
    // Year 2 is left out because the half origination point is deducted there on top of the yearly
    // amount.
    for (std::size_t y : {1u, 3u, 25u}) {
      EXPECT_NEAR(remaining.deductiblePoints[y], yearlyDeduction, 0.001) << "year " << y;
    }
  }
}

TEST_F(ComparisonRunTest, OffsetNotBelowPlanALengthIsRefusedAfterItsComputation) {
  choosePlans(fixedRatePlan("Current loan", 30, 100000, 10, 28, 4),
              fixedRatePlan("New loan", 25, 95000, 8, 33, 3));
  // With an OFFSET of 30 on a loan of 30 years no year of PLAN A remains.
  startRun(PlanLetter::B, 30);
  screen.press("x");

  EXPECT_EQ(writeComparisonResults(program), RunResult::Stopped);
  // The refusal comes after PLAN A has been loaded and computed, so the progress lines of that
  // step stand before it. The final "\f" follows the key wait.
  EXPECT_EQ(screen.transcript(),
            (std::vector<std::string>{
                "\f", "", "", "", " Calculating remaining principal for PLAN A.", "",
                " Please wait . . . ", "\f",
                "The OFFSET year is set greater than or equal to original loan length.", "",
                "Either you have made a mistake entering the OFFSET year, or your current",
                "loan has been fully paid off.  Please recheck your inputs.", "",
                " Hit any key to continue . . . ", "\f"}));
  // This refusal is shown without a bell, unlike the file messages tested below.
  EXPECT_EQ(screen.bells(), 0);
  // A stopped run still leaves the plan it had loaded in memory.
  EXPECT_EQ(program.plan.planTitle, "Current loan");
  EXPECT_FALSE(directory.exists(PLAN_A_RESULTS));
  EXPECT_FALSE(directory.exists(PLAN_B_RESULTS));
}

// A plan file that is gone or cut short by the time the run loads it, or a result file that
// cannot be written, ends the run after its message instead of comparing the wrong plan.
TEST_F(ComparisonRunTest, FileThatCannotBeUsedEndsTheRunAfterItsMessage) {
  // Directory puts a directory where a result file should go, so that the file cannot be written;
  // the other two damage a plan file.
  enum class Damage { Removed, CutShort, Directory };
  struct Case {
    const char* what;
    std::int16_t offset;
    const char* file;
    Damage damage;
    const char* message;
  };
  const char* notFound =
      " The specified path or filename does not exist, or else there are no files on";
  const Case cases[] = {
      {"controlling plan, whole load", 0, "B.INP", Damage::Removed, notFound},
      {"other plan, partial load", 0, "A.INP", Damage::CutShort,
       " This file ended before all of the loan inputs were read."},
      {"new loan of a refinance", 5, "B.INP", Damage::Removed, notFound},
      {"result file", 0, "AOUT#Q9P.#-_", Damage::Directory, notFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // remove_all also takes away a directory left under one of these names, which a plain file
    // removal might not.
    for (std::string_view name : {PLAN_A_RESULTS, PLAN_B_RESULTS, DIFFERENCE_RESULTS}) {
      std::filesystem::remove_all(directory.file(name));
    }
    choosePlans(fixedRatePlan("Current", 30, 100000, 10, 28, 4),
                fixedRatePlan("New", 25, 95000, 8, 33, 3));
    // The damage is done after choosePlans, so it falls between the choice of the files and the
    // run that reads them.
    switch (c.damage) {
      case Damage::Removed:
        std::filesystem::remove(directory.file(c.file));
        break;
      case Damage::CutShort:
        // The title, length and principal are there but the inputs break off soon after, so unlike
        // the title-only file of the next test it still has a length to read.
        directory.write(c.file, "\"Cut short\"\r\n 30 \r\n 31 \r\n 100000 \r\n 0 \r\n");
        break;
      case Damage::Directory:
        std::filesystem::create_directory(directory.file(c.file));
        break;
    }
    startRun(PlanLetter::B, c.offset);
    screen.press("x");
    // The cases share one screen and its bell count goes on rising, so the count is taken anew for
    // every case.
    int bells = screen.bells();

    EXPECT_EQ(writeComparisonResults(program), RunResult::Stopped);
    EXPECT_EQ(screen.keysLeft(), 0u);
    EXPECT_EQ(screen.bells(), bells + 1);
    EXPECT_TRUE(transcriptHas(screen, c.message));
    // The difference file is the last one written, so a run stopped earlier must not leave one.
    EXPECT_FALSE(directory.exists(DIFFERENCE_RESULTS));
    EXPECT_FALSE(program.adjustments.applyCarriedDeduction);
    EXPECT_FALSE(program.refinance.leftoverPointsNote);
  }
}

// A plan file replaced between its choice and the run is run as it now reads, or refused with
// the choice's message when the choice would refuse it.
TEST_F(ComparisonRunTest, PlanFileReplacedSinceItsChoiceIsRunAsItNowReads) {
  const LoanPlan fifteen = fixedRatePlan("Fifteen", 15, 50000, 8, 28, 4);
  const LoanPlan thirty = fixedRatePlan("Thirty", 30, 100000, 10, 33, 3);
  choosePlans(fifteen, thirty);
  startRun(PlanLetter::A);
  ASSERT_EQ(writeComparisonResults(program), RunResult::ResultsWritten);
  std::map<std::string_view, std::string> chosenAsTheyAre;
  for (std::string_view name : {PLAN_A_RESULTS, PLAN_B_RESULTS, DIFFERENCE_RESULTS}) {
    chosenAsTheyAre[name] = directory.read(name);
  }

  // Both choices are 15-year plans, which makes the length 15 at first. Replacing B.INP afterwards
  // gives the same pair of files as the first run, so the title, both lengths and all three result
  // files must come out as they did there.
  choosePlans(fifteen, fifteen);
  startRun(PlanLetter::A);
  savePlan("B.INP", thirty);
  ASSERT_EQ(writeComparisonResults(program), RunResult::ResultsWritten);
  EXPECT_EQ(program.comparison.planBLength, 30);
  EXPECT_EQ(program.comparison.planBTitle, "Thirty");
  EXPECT_EQ(program.comparison.comparisonLength, 30);
  for (const auto& [name, bytes] : chosenAsTheyAre) EXPECT_EQ(directory.read(name), bytes) << name;

  // Removes the results of the previous run, so that any file found after the refused one would be
  // its own.
  for (std::string_view name : {PLAN_A_RESULTS, PLAN_B_RESULTS, DIFFERENCE_RESULTS}) {
    std::filesystem::remove(directory.file(name));
  }
  // Has a title but no length, so the file is refused when the run checks it again, before the
  // first step is taken.
  directory.write("A.INP", "\"Title only\"\r\n");
  screen.press("x");
  EXPECT_EQ(writeComparisonResults(program), RunResult::Stopped);
  EXPECT_EQ(screen.keysLeft(), 0u);
  EXPECT_TRUE(transcriptHas(screen, " This file ended before all of the loan inputs were read."));
  EXPECT_FALSE(directory.exists(PLAN_A_RESULTS));
  EXPECT_FALSE(directory.exists(PLAN_B_RESULTS));
  EXPECT_FALSE(program.adjustments.applyCarriedDeduction);
}

// A calculation error abandons the analyzer for the main menu, and leaves no carried deduction
// for a later computation.
TEST_F(ComparisonRunTest, CalculationErrorsGoBackToTheMainMenu) {
  struct Case {
    const char* what;
    float planAPrincipal;
    float planBRate;
  };
  // The first case fails when the points are related to a balance of 0. In the second PLAN A goes
  // through and PLAN B fails, with the leftover points already carried, so it also tests that the
  // carried deduction is switched off again.
  const Case cases[] = {
      {"PLAN A without principal has no remaining principal to relate the points to", 0, 8},
      {"PLAN B at a rate of 0", 100000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoanPlan planA =
        fixedRateLoan("Current", 30, c.planAPrincipal, 10, 28, 4).refinancePoints(2, 1).plan();
    choosePlans(planA, fixedRatePlan("New", 25, 95000, c.planBRate, 33, 3));
    startRun(PlanLetter::B, 5);
    // The one key is for the calculation error screen. The output screen must not open, as there
    // would be no Q to leave it.
    screen.press("x");

    // Called through runComparison, because that is where a calculation error is turned into the
    // return to the main menu.
    EXPECT_EQ(runComparison(program), Outcome::BackToMenu);
    EXPECT_EQ(screen.keysLeft(), 0u);
    EXPECT_TRUE(transcriptHas(screen, " An ERROR has occurred in the calculations section."));
    EXPECT_FALSE(program.adjustments.applyCarriedDeduction);
    EXPECT_EQ(program.adjustments.yearOnePointsAdjustment, 0);
  }
}

}  // namespace
