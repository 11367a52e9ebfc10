/*
 * Runs the computation against an in-memory screen, once with a plan that can be computed and once
 * with one that cannot. The first test checks a computed balance and that nothing but the notice
 * was printed; the second checks the error screen line by line, with its roles, its bell and its
 * key wait.
 */
#include "file_screens/computation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/plan_builder.h"
#include "testing/program_fixture.h"

namespace {

using enum ColourRole;
using Line = std::vector<RolePiece>;

class ComputationTest : public ProgramTest {};

TEST_F(ComputationTest, GoodPlanShowsTheWaitNoticeAndComputes) {
  program.plan = PlanBuilder().years(30).principal(100000).rate(10).plan();
  const LoanPlan& plan = program.plan;
  EXPECT_TRUE(runComputation(program));
  // At 10/12 percent a month the payment is about 877.57, of which 44.24 repays principal in the
  // first month. Twelve such growing repayments come to about 555.88, which leaves 99444.12;
  // floats of this size are 1/128 apart, hence .125.
  EXPECT_EQ(plan.remainingPrincipal[1], 99444.125f);
  ASSERT_EQ(screen.transcript().size(), 1u);
  EXPECT_EQ(piecesOf(0), (Line{{Prompt, " Please wait . . . "}}));
  EXPECT_EQ(screen.bells(), 0);
  EXPECT_EQ(screen.currentForeground(), program.console.scheme[Regular].foreground);
}

// One year of a plan of zeros: the loan length 0 leaves no months to divide the payment by.
TEST_F(ComputationTest, FailureShowsTheCalculationErrorScreen) {
  program.plan.stopYear = 2;
  screen.press("k");
  EXPECT_FALSE(runComputation(program));
  EXPECT_EQ(screen.keysLeft(), 0u);
  EXPECT_EQ(screen.bells(), 1);

  const std::vector<std::string>& t = screen.transcript();
  const std::vector<std::string> expected = {
      "\f",
      "",
      "",
      "",
      "",  // the bell
      " An ERROR has occurred in the calculations section.",
      "",
      " Please recheck your inputs",
      "",
      " Possible problems to look for:  No input data loaded into memory; interest",
      " rate is zero; input files used for analysis were either not LENDAXIS",
      " input files or otherwise contained bad data; you have exitted the automatic",
      " analysis module and tried to run an analysis without reloading inputs.",
      "",
      " Hit any key to continue . . . ",
      "\f",
  };
  // Must come first: with fewer than 16 lines, t.end() - 16 would point before the start.
  // Comparing only the tail keeps the wait notice out of the match.
  ASSERT_GE(t.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(t.end() - 16, t.end()), expected);
  std::size_t first = t.size() - 16;
  EXPECT_EQ(piecesOf(first + 5),
            (Line{{Regular, " An ERROR has occurred in the calculations section."}}));
  EXPECT_EQ(piecesOf(first + 7), (Line{{Prompt, " Please recheck your inputs"}}));
  EXPECT_EQ(piecesOf(first + 9).front().role, Regular);
  EXPECT_EQ(piecesOf(first + 14), (Line{{Prompt, " Hit any key to continue . . . "}}));
}

}  // namespace
