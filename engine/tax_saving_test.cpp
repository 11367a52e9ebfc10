#include "engine/tax_saving.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/loan_cost.h"
#include "testing/plan_builder.h"

namespace {

// The plan computed with the rule.
LoanPlan computedUnder(const PlanBuilder& builder, const TaxSavingRule& rule) {
  LoanPlan plan = builder.plan();
  ComputationAdjustments adjustments;
  adjustments.taxSavingRule = rule;
  EXPECT_TRUE(computeLoanCost(plan, adjustments));
  return plan;
}

// The saving of every year worked out here from the report's own interest, deductible points and
// balances: the deductions above the standard deduction, both deductions grown with inflation from
// year 1, the interest and points counted on the first `limit` dollars of the average balance.
void expectEffectiveSavings(const LoanPlan& plan, const TaxSavingRule& rule, double bracket,
                            double inflation) {
  for (std::size_t y = 1; y < static_cast<std::size_t>(plan.stopYear); ++y) {
    SCOPED_TRACE("year " + std::to_string(y));
    double level = std::pow(1 + inflation / 100, double(y - 1));
    double standard = rule.standardDeduction * level;
    double others = rule.otherDeductions * level;
    double average = (double(plan.remainingPrincipal[y - 1]) + plan.remainingPrincipal[y]) / 2;
    double counted = std::min(1.0, rule.interestLimit / average) *
                     (double(plan.interestPaid[y]) + plan.deductiblePoints[y]);
    double saving =
        bracket / 100 * (std::max(standard, others + counted) - std::max(standard, others));
    EXPECT_NEAR(plan.taxSaving[y], saving, 0.01);
    // The year's costs follow from the saving used.
    EXPECT_NEAR(plan.annualCost[y],
                double(plan.interestAndPointsPaid[y]) - plan.taxSaving[y] + plan.principalPaid[y] +
                    plan.directCosts[y],
                0.01);
  }
}

constexpr TaxSavingRule MARRIED_2026{32200, 12000, 750000};

// Summit: $380,000 over 30 years at 5.99 % with 2.5 points, a 24 % bracket and 2.7 % inflation. Its
// buyer itemises in the first years only: the interest and points rise above the standard deduction
// less the other deductions until the interest falls and the deduction grows past it.
TEST(TaxSavingRule, ABuyerWhoItemisesInTheFirstYearsOnly) {
  PlanBuilder summit = PlanBuilder("Summit")
                           .years(30)
                           .principal(380000)
                           .rate(5.99f)
                           .taxBracket(24)
                           .inflation(2.7f)
                           .originationPoints(2.5f)
                           .directCosts(5600);
  LoanPlan plan = computedUnder(summit, MARRIED_2026);
  expectEffectiveSavings(plan, MARRIED_2026, 24, 2.7);
  // 24 % of ($12,000 + $22,635.04 of interest + $9,500 of points - $32,200).
  EXPECT_NEAR(plan.interestPaid[1], 22635.04, 0.005);
  EXPECT_NEAR(plan.taxSaving[1], 2864.41, 0.005);
  EXPECT_NEAR(plan.taxSaving[2], 384.42, 0.005);
  EXPECT_GT(plan.taxSaving[3], 0);
  auto firstWithout = std::find(plan.taxSaving.begin() + 1, plan.taxSaving.begin() + 31, 0.0f);
  ASSERT_NE(firstWithout, plan.taxSaving.begin() + 31);
  EXPECT_TRUE(
      std::all_of(firstWithout, plan.taxSaving.begin() + 31, [](float s) { return s == 0; }));
  // Every dollar at the bracket saves $7,712.41 in year 1 and $5,363.32 in year 2.
  LoanPlan asBefore = summit.computed();
  EXPECT_NEAR(asBefore.taxSaving[1], 7712.41, 0.005);
  EXPECT_NEAR(asBefore.taxSaving[2], 5363.32, 0.005);
  EXPECT_EQ(asBefore.interestPaid, plan.interestPaid);
  EXPECT_GT(plan.cumulativeCostAdjusted[30], asBefore.cumulativeCostAdjusted[30]);
}

// $150,000 at 5 %: $7,500 of interest at most, never above a standard deduction of $32,200 less
// $5,000 of other deductions. No year saves tax, so each costs what it pays.
TEST(TaxSavingRule, ABuyerWhoNeverItemisesSavesNothing) {
  TaxSavingRule rule{32200, 5000, 750000};
  LoanPlan plan = computedUnder(
      PlanBuilder().years(15).principal(150000).rate(5).taxBracket(22).inflation(3).directCosts(
          2500),
      rule);
  expectEffectiveSavings(plan, rule, 22, 3);
  for (std::size_t y = 1; y <= 15; ++y) {
    EXPECT_EQ(plan.taxSaving[y], 0) << "year " << y;
    EXPECT_NEAR(plan.annualCost[y], 12 * double(plan.monthlyPayment[y]) + plan.directCosts[y],
                0.01);
  }
}

// $1,200,000 at 6.5 % with 1 point and a 35 % bracket: only the interest and points of the
// first $750,000 of the average balance count, until the balance falls below it.
TEST(TaxSavingRule, ABuyerAboveTheInterestLimitDeductsItsShare) {
  TaxSavingRule rule{32200, 25000, 750000};
  LoanPlan plan = computedUnder(
      PlanBuilder().years(30).principal(1200000).rate(6.5f).taxBracket(35).originationPoints(1),
      rule);
  expectEffectiveSavings(plan, rule, 35, 0);
  double average = (1200000 + double(plan.remainingPrincipal[1])) / 2;
  EXPECT_NEAR(plan.taxSaving[1],
              0.35 * ((double(plan.interestPaid[1]) + 12000) * 750000 / average - 7200), 0.01);
  // Below the limit every dollar counts: at 25 years the balance is far below it.
  EXPECT_NEAR(plan.taxSaving[25], 0.35 * (double(plan.interestPaid[25]) + 25000 - 32200), 0.01);
}

TEST(TaxSavingRule, TheLimitCountsOnlyWhereTheAverageBalanceIsAboveIt) {
  TaxSavingRule rule{0, 0, 750000};
  EXPECT_EQ(deductibleShare(rule, 700000, 800000), 1);
  EXPECT_EQ(deductibleShare(rule, 1000000, 500000), 1);
  EXPECT_DOUBLE_EQ(deductibleShare(rule, 1600000, 1400000), 0.5);
  EXPECT_EQ(deductibleShare(rule, 0.25, -0.25), 1);
}

}  // namespace
