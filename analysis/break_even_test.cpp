#include "analysis/break_even.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// Yearly differences B minus A of the cumulative cost in today's dollars, as a summary holds
// them, and the break-even the summary must state. The cases are made up to place each crossing.
TEST(BreakEven, TableOfCases) {
  struct Case {
    const char* what;
    std::vector<float> difference;
    CheaperPlan cheaper;
    int year;
  } cases[] = {
      {"PLAN B cheaper throughout", {-100, -250, -400}, CheaperPlan::PlanB, 1},
      {"PLAN A cheaper throughout", {50, 75, 900}, CheaperPlan::PlanA, 1},
      {"B dearer at first, crossing in year 3", {300, 120, -40, -300, -700}, CheaperPlan::PlanB, 3},
      {"A dearer at first, crossing in year 2", {-10, 5, 20}, CheaperPlan::PlanA, 2},
      {"crossing and crossing back", {-50, -20, 30, 10, -5, -60}, CheaperPlan::PlanB, 5},
      {"crossing, back, and ending above", {10, -5, -8, 4, 12}, CheaperPlan::PlanA, 4},
      {"equal in a middle year does not count as below", {-10, 0, -30}, CheaperPlan::PlanB, 3},
      {"equal costs throughout", {0, 0, 0}, CheaperPlan::Neither, 0},
      {"equal at the end after a difference", {-100, -20, 0}, CheaperPlan::Neither, 0},
      {"a one-year comparison", {-1}, CheaperPlan::PlanB, 1},
      // A 15-year plan against a 30-year plan: the shorter one's cost stops growing after its
      // last year, so the longer one overtakes it late.
      {"plans of different lengths",
       {-900,  -1800,  -2700,  -3600,  -4500,  -5400, -6300, -7200, -8100, -9000,
        -9900, -10800, -11700, -12600, -13500, -7000, -500,  6000,  12500, 19000},
       CheaperPlan::PlanA,
       18},
      {"no years", {}, CheaperPlan::Neither, 0},
  };
  for (const Case& c : cases) {
    BreakEven result = breakEven(c.difference);
    EXPECT_EQ(result.cheaper, c.cheaper) << c.what;
    EXPECT_EQ(result.year, c.year) << c.what;
  }
}

// The new loan's up-front cost over the fall in the monthly payment, rounded up to whole months.
TEST(PaybackMonths, TableOfCases) {
  struct Case {
    const char* what;
    float upFrontCost, paymentBefore, paymentAfter;
    std::optional<int> months;
  } cases[] = {
      {"an exact number of months", 1200, 1000, 900, 12},
      {"a cent more takes a month more", 1200.01f, 1000, 900, 13},
      {"a part of a month is a whole one", 50, 1000, 900, 1},
      {"no costs", 0, 1000, 900, 0},
      {"a lender's credit has nothing to pay back", -500, 1000, 900, 0},
      {"the payment stays", 1200, 1000, 1000, std::nullopt},
      {"the payment rises", 1200, 900, 1000, std::nullopt},
      // The smallest fall a single of a million holds, under the largest cost it holds.
      {"months beyond any count", 3e38f, 1000000.0625f, 1000000, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(paybackMonths(c.upFrontCost, c.paymentBefore, c.paymentAfter), c.months) << c.what;
  }
}

}  // namespace
