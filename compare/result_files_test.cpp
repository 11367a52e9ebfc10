#include "compare/result_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/number_text.h"
#include "testing/comparison_fixture.h"
#include "testing/plan_builder.h"

namespace {

using Schedule = YearSchedule LoanPlan::*;

// Every schedule a result file carries, in the file's order: sections 1, 2 and 3.
constexpr Schedule FILE_ORDER[] = {
    &LoanPlan::taxBracket,
    &LoanPlan::inflationRate,
    &LoanPlan::interestRate,
    &LoanPlan::originationPoints,
    &LoanPlan::refinancePoints,
    &LoanPlan::pointsPaid,
    &LoanPlan::directCosts,
    &LoanPlan::monthlyPayment,
    &LoanPlan::interestPaid,
    &LoanPlan::deductiblePoints,
    &LoanPlan::taxSaving,
    &LoanPlan::principalPaid,
    &LoanPlan::remainingPrincipal,
    &LoanPlan::annualCost,
    &LoanPlan::annualCostAdjusted,
    &LoanPlan::cumulativeCost,
    &LoanPlan::cumulativeCostAdjusted,
    &LoanPlan::cumulativeCostLessPrincipal,
    &LoanPlan::cumulativeCostLessPrincipalAdjusted,
};

// A plan of 15 years (or `years`) whose schedule k holds 100 * k + year + 0.25 in every year, so
// that each value tells its schedule and year.
LoanPlan numberedPlan(float years = 15) {
  LoanPlan plan = PlanBuilder("Fifteen, numbered").years(years).principal(100000).plan();
  for (std::size_t k = 0; k < std::size(FILE_ORDER); ++k) {
    for (std::size_t y = 1; y <= MAX_LOAN_YEARS; ++y) {
      (plan.*FILE_ORDER[k])[y] = static_cast<float>(100 * (k + 1) + y) + 0.25f;
    }
  }
  return plan;
}

TEST(ResultFileBytes, ShortPlanGetsFillerLinesUpToTheComparisonLength) {
  std::vector<std::string> lines = fileLines(resultFileBytes(numberedPlan(), 30));
  // Title, header, 15 + 15 lines of sections 1 and 2, 30 cost lines, then the end byte.
  ASSERT_EQ(lines.size(), 2u + 15 + 15 + 30 + 1);
  EXPECT_EQ(lines[0], "\"Fifteen, numbered\"");
  EXPECT_EQ(lines[1], zoneLine({" 15", " 16", " 100000"}));
  EXPECT_EQ(lines[2], zoneLine({" 101.25", " 201.25", " 301.25", " 401.25", " 501.25", " 601.25",
                                " 701.25", " 801.25"}));
  EXPECT_EQ(lines[17], zoneLine({" 901.25", " 1001.25", " 1101.25", " 1201.25", " 1301.25"}));
  EXPECT_EQ(lines[32],
            zoneLine({" 1401.25", " 1501.25", " 1601.25", " 1701.25", " 1801.25", " 1901.25"}));
  EXPECT_EQ(lines[46],
            zoneLine({" 1415.25", " 1515.25", " 1615.25", " 1715.25", " 1815.25", " 1915.25"}));
  // Years 16 to 30: no annual cost, the cumulative costs of year 15.
  for (std::size_t line = 47; line <= 61; ++line) {
    EXPECT_EQ(lines[line], zoneLine({" 0", " 0", " 1615.25", " 1715.25", " 1815.25", " 1915.25"}))
        << "line " << line + 1;
  }
  EXPECT_EQ(lines[62], "\x1A");
}

TEST(ResultFileBytes, EmptyTitleAndNoFillerForTheLongerPlan) {
  LoanPlan plan = numberedPlan();
  plan.planTitle.clear();
  std::vector<std::string> lines = fileLines(resultFileBytes(plan, 15));
  EXPECT_EQ(lines.front(), "\"\"");
  EXPECT_EQ(lines.size(), 2u + 3 * 15 + 1);
}

// The round trip of the result files' fuzz target failed here: a length just below a whole year
// (from a plan file edited by hand) is written in the header as that whole year, which is what
// the loaders go by, so the sections must have that many lines too.
TEST(ResultFileBytes, SectionsFollowTheLengthTheHeaderGivesBack) {
  LoanPlan plan = numberedPlan();
  plan.loanYears = 14.999996f;
  std::string bytes = resultFileBytes(plan, 15);
  std::vector<std::string> lines = fileLines(bytes);
  EXPECT_EQ(lines[1], zoneLine({" 15", " 16", " 100000"}));
  EXPECT_EQ(lines.size(), 2u + 3 * 15 + 1);

  PlanReading<LoanPlan> loaded = readAsUsedResults(bytes, LoanPlan{}, 15);
  ASSERT_FALSE(loaded.refusal);
  EXPECT_EQ(loaded.fields.loanYears, 15);
  for (std::size_t k = 0; k < std::size(FILE_ORDER); ++k) {
    EXPECT_EQ((loaded.fields.*FILE_ORDER[k])[15], (plan.*FILE_ORDER[k])[15]) << "schedule " << k;
  }
}

class ResultFileTest : public ComparisonTest {
 protected:
  void writeResults(std::string_view name, const LoanPlan& plan) {
    ASSERT_TRUE(
        writeResultFile(program, name, resultFileBytes(plan, program.comparison.comparisonLength)));
  }
};

TEST_F(ResultFileTest, AsUsedLoaderGivesBackWhatWasWrittenInPlainText) {
  LoanPlan written = numberedPlan();
  written.monthlyPayment[3] = 1234.5678f;
  program.comparison.comparisonLength = 20;
  writeResults(PLAN_A_RESULTS, written);

  program.plan = LoanPlan{};
  ASSERT_TRUE(loadAsUsedResults(program, PLAN_A_RESULTS));
  const LoanPlan& loaded = program.plan;
  EXPECT_EQ(loaded.planTitle, written.planTitle);
  EXPECT_EQ(loaded.loanYears, 15);
  EXPECT_EQ(loaded.stopYear, 16);
  EXPECT_EQ(loaded.principal(), 100000);
  for (std::size_t k = 0; k < std::size(FILE_ORDER); ++k) {
    EXPECT_EQ((loaded.*FILE_ORDER[k])[15], (written.*FILE_ORDER[k])[15]) << "schedule " << k;
    // Sections 1 and 2 stop at the plan's end.
    if (k < 13) {
      EXPECT_EQ((loaded.*FILE_ORDER[k])[16], 0) << "schedule " << k;
    }
  }
  EXPECT_EQ(loaded.monthlyPayment[3], 1234.568f);  // seven significant digits
  // Beyond the plan, up to the comparison's length: the filler lines.
  EXPECT_EQ(loaded.annualCost[20], 0);
  EXPECT_EQ(loaded.cumulativeCost[20], written.cumulativeCost[15]);
  EXPECT_EQ(loaded.cumulativeCost[21], 0);
}

TEST_F(ResultFileTest, DifferenceOfTheValuesReadBackOverTheWholeComparison) {
  program.comparison.comparisonLength = 30;
  LoanPlan planA = numberedPlan();
  planA.annualCost[1] = 1234.5678f;
  LoanPlan planB = numberedPlan(30);
  planB.annualCost[1] = 2000;
  planB.cumulativeCost[20] = 5000;

  DifferenceReading difference =
      differenceFileFrom(resultFileBytes(planA, 30), resultFileBytes(planB, 30), 30);
  EXPECT_FALSE(difference.planARefusal);
  EXPECT_FALSE(difference.planBRefusal);
  ASSERT_TRUE(writeResultFile(program, DIFFERENCE_RESULTS, difference.fileBytes));
  std::vector<std::string> lines = resultLines(DIFFERENCE_RESULTS);
  ASSERT_EQ(lines.size(), 31u);
  // 2000 - 1234.568 as read back, not 2000 - 1234.5678.
  EXPECT_EQ(lines[0], zoneLine({" 765.432", " 0", " 0", " 0", " 0", " 0"}));
  // Year 20 of PLAN A is its filler line: no annual cost, year 15's cumulative costs.
  EXPECT_EQ(lines[19], zoneLine({" 1420.25", " 1520.25", " 3384.75", " 5", " 5", " 5"}));
  EXPECT_EQ(lines[30], "\x1A");

  program.plan = LoanPlan{};
  ASSERT_TRUE(loadSummaryResults(program));
  EXPECT_EQ(program.plan.annualCost[1], 765.432f);
  EXPECT_EQ(program.plan.cumulativeCost[20], 3384.75f);
  EXPECT_EQ(program.plan.cumulativeCostLessPrincipalAdjusted[30], 15);
}

// A result file that cannot be opened shows its message once and gives up, leaving what was in
// memory alone.
TEST_F(ResultFileTest, FilesThatCannotBeOpenedGiveTheirMessageAndNoRetry) {
  std::filesystem::create_directory(directory.file(PLAN_B_RESULTS));
  program.plan = numberedPlan();
  screen.press("x");
  EXPECT_FALSE(writeResultFile(program, PLAN_B_RESULTS, resultFileBytes(program.plan, 15)));
  screen.press("x");
  EXPECT_FALSE(loadAsUsedResults(program, PLAN_A_RESULTS));
  screen.press("x");
  EXPECT_FALSE(loadSummaryResults(program));
  EXPECT_EQ(screen.keysLeft(), 0u);
  EXPECT_EQ(screen.bells(), 3);
  EXPECT_EQ(program.plan.planTitle, "Fifteen, numbered");
  EXPECT_FALSE(directory.exists(DIFFERENCE_RESULTS));
  const auto& transcript = screen.transcript();
  EXPECT_EQ(std::count(transcript.begin(), transcript.end(), " Please try again."), 3);
}

TEST_F(ResultFileTest, ResultFileThatEndsEarlyIsRefused) {
  program.comparison.comparisonLength = 15;
  directory.write(PLAN_A_RESULTS, "\"Cut short\"\r\n 15 \r\n");
  program.plan = numberedPlan();
  screen.press("x");
  EXPECT_FALSE(loadAsUsedResults(program, PLAN_A_RESULTS));
  EXPECT_EQ(program.plan.planTitle, "Fifteen, numbered");
  EXPECT_EQ(screen.bells(), 1);
}

TEST_F(ResultFileTest, DeletionGoesOnPastAMissingFile) {
  directory.write(PLAN_A_RESULTS, "a");
  directory.write(DIFFERENCE_RESULTS, "d");
  screen.press("x");
  deleteResultFiles(program);
  EXPECT_FALSE(directory.exists(PLAN_A_RESULTS));
  EXPECT_FALSE(directory.exists(DIFFERENCE_RESULTS));
  EXPECT_EQ(screen.bells(), 1);
  const auto& transcript = screen.transcript();
  EXPECT_EQ(std::count(transcript.begin(), transcript.end(), " Please try again."), 1);
}

// In a shared default path (such as /tmp/) anyone may put a link at a result file's name: the
// link is removed, never written through, and the result file is made anew in its place.
TEST_F(ResultFileTest, LinksAtTheResultNamesAreNeitherFollowedNorLeft) {
  namespace fs = std::filesystem;
  ScratchDirectory elsewhere;
  elsewhere.write("VICTIM", "someone else's");
  fs::create_symlink(elsewhere.file("VICTIM"), directory.file(PLAN_A_RESULTS));
  fs::create_symlink(elsewhere.file("MADE-BY-LINK"), directory.file(PLAN_B_RESULTS));
  fs::create_symlink(elsewhere.file("VICTIM"), directory.file(DIFFERENCE_RESULTS));
  program.comparison.comparisonLength = 15;
  writeResults(PLAN_A_RESULTS, numberedPlan());
  writeResults(PLAN_B_RESULTS, numberedPlan());
  ASSERT_TRUE(writeResultFile(program, DIFFERENCE_RESULTS, "difference"));
  for (std::string_view name : {PLAN_A_RESULTS, PLAN_B_RESULTS, DIFFERENCE_RESULTS}) {
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(directory.file(name)))) << name;
  }
  EXPECT_EQ(directory.read(PLAN_A_RESULTS), resultFileBytes(numberedPlan(), 15));
  EXPECT_EQ(elsewhere.read("VICTIM"), "someone else's");
  EXPECT_FALSE(elsewhere.exists("MADE-BY-LINK"));

  deleteResultFiles(program);
  EXPECT_TRUE(fs::is_empty(directory.path()));
  EXPECT_EQ(elsewhere.read("VICTIM"), "someone else's");
  EXPECT_EQ(screen.bells(), 0);
}

}  // namespace
