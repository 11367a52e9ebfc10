#include "engine/loan_cost.h"

#include <gtest/gtest.h>

#include <charconv>
#include <limits>
#include <string>

#include "testing/plan_builder.h"

namespace {

// A plan with the same rate, tax bracket and inflation in every year and no points or costs,
// for the few inputs a case adds.
PlanBuilder levelLoan(float principal, float years, float rate, float tax = 0,
                      float inflation = 0) {
  PlanBuilder plan;
  plan.years(years).principal(principal).rate(rate).taxBracket(tax).inflation(inflation);
  return plan;
}

// The stored single to `decimals` places, as the worked examples show their figures.
std::string shown(float value, int decimals) {
  char text[64];
  auto end =
      std::to_chars(text, text + sizeof text, double(value), std::chars_format::fixed, decimals);
  return std::string(text, end.ptr);
}

struct Figure {
  YearSchedule LoanPlan::*schedule;
  std::size_t year;
  const char* text;  // to the cent unless more places are shown
};

void expectFigures(const LoanPlan& plan, std::initializer_list<Figure> figures) {
  for (const Figure& f : figures) {
    std::string expected = f.text;
    int decimals = static_cast<int>(expected.size() - expected.find('.') - 1);
    EXPECT_EQ(shown((plan.*f.schedule)[f.year], decimals), expected) << "year " << f.year;
  }
}

// Worked example 1: 100,000 over 30 years at 10 %, 28 % tax, 2 origination points and 450
// direct costs in year 1, 4 % inflation.
TEST(LoanCost, WorkedExampleFixedRate) {
  LoanPlan plan = levelLoan(100000, 30, 10, 28, 4).originationPoints(2).directCosts(450).plan();
  ComputationAdjustments adjustments;
  ASSERT_TRUE(computeLoanCost(plan, adjustments));

  EXPECT_EQ(plan.remainingPrincipal[1], 99444.125f);
  EXPECT_EQ(plan.interestPaid[1], 9974.984375f);
  EXPECT_EQ(plan.cumulativeCost[30], 257356.53125f);
  EXPECT_EQ(plan.cumulativeCostAdjusted[30], 145234.71875f);
  using P = LoanPlan;
  expectFigures(plan, {
                          {&P::monthlyPayment, 1, "877.5716"},
                          {&P::principalPaid, 1, "555.875"},
                          {&P::pointsPaid, 1, "2000.00"},
                          {&P::deductiblePoints, 1, "2000.00"},
                          {&P::taxSaving, 1, "3352.9956"},
                          {&P::annualCost, 1, "9627.8633"},
                          {&P::inflationFactor, 1, "1.04"},
                          {&P::annualCostAdjusted, 1, "9257.5615"},
                          {&P::cumulativeCostLessPrincipal, 1, "9071.9883"},
                          {&P::remainingPrincipal, 2, "98830.04"},
                          {&P::interestPaid, 2, "9916.7734"},
                          {&P::principalPaid, 2, "614.0859"},
                          {&P::pointsPaid, 2, "0.00"},
                          {&P::annualCost, 2, "7754.1631"},
                          {&P::inflationFactor, 2, "1.0816"},
                          {&P::remainingPrincipal, 30, "0.0138"},
                          // Summed year by year from the stored figures: each year's interest
                          // and points paid less the tax saved plus its direct costs, rounded to
                          // single, then added in single (deflated first, in single, for the
                          // adjusted column). A year's cost kept in double drifts from year 3 on.
                          {&P::cumulativeCostLessPrincipal, 10, "71187.5625"},
                          {&P::cumulativeCostLessPrincipal, 20, "129347.3203"},
                          {&P::cumulativeCostLessPrincipal, 30, "157356.5781"},
                          {&P::cumulativeCostLessPrincipalAdjusted, 4, "27650.8848"},
                          {&P::cumulativeCostLessPrincipalAdjusted, 20, "90362.4297"},
                          {&P::cumulativeCostLessPrincipalAdjusted, 30, "101286.7344"},
                      });
  for (std::size_t y = 2; y <= 30; ++y) EXPECT_EQ(plan.monthlyPayment[y], plan.monthlyPayment[1]);
  EXPECT_EQ(plan.cumulativeCost[0], 0.0f);
  EXPECT_EQ(plan.inflationFactor[0], 1.0f);
  EXPECT_EQ(plan.remainingPrincipal[0], 100000.0f);
}

// Worked example 2: 60,000 over 30 years at 11.5 % for three years, then 13 %.
TEST(LoanCost, WorkedExampleRateChange) {
  LoanPlan plan = levelLoan(60000, 30, 11.5f).rate(13, 4).plan();
  ComputationAdjustments adjustments;
  ASSERT_TRUE(computeLoanCost(plan, adjustments));
  using P = LoanPlan;
  expectFigures(plan, {{&P::monthlyPayment, 1, "594.1749"},
                       {&P::monthlyPayment, 3, "594.1749"},
                       {&P::remainingPrincipal, 3, "59180.305"},
                       {&P::monthlyPayment, 4, "661.2665"},
                       {&P::monthlyPayment, 30, "661.2665"}});
  for (std::size_t y = 5; y <= 30; ++y) EXPECT_EQ(plan.monthlyPayment[y], plan.monthlyPayment[4]);
}

// Worked example 3: 2 refinance points in year 1 of a 15-year loan are deducted in 15 equal parts.
TEST(LoanCost, WorkedExampleRefinancePoints) {
  LoanPlan plan = levelLoan(100000, 15, 8).refinancePoints(2, 1).plan();
  ComputationAdjustments adjustments;
  ASSERT_TRUE(computeLoanCost(plan, adjustments));
  EXPECT_EQ(shown(plan.pointsPaid[1], 2), "2000.00");
  for (std::size_t y = 1; y <= 15; ++y) {
    EXPECT_EQ(shown(plan.deductiblePoints[y], 4), "133.3333") << y;
    if (y > 1) {
      EXPECT_EQ(plan.pointsPaid[y], 0.0f) << y;
    }
  }
}

// Refinance points paid in two years of a 10-year loan of 100,000 at 8 %, 28 % tax. Each year's
// points are that year's refinance points times the balance at its start / 100, deducted in equal
// parts over the years left (that one included), while the shares of earlier points go on; the
// tax saved is the bracket times the interest and the deductible points. By hand: the 2 points
// of year 1 are $2,000.00, $200.00 a year in years 1 to 10; the balance after year 3 is
// $77,842.89, so the 3 points of year 4 are $2,335.29, $333.61 a year in years 4 to 10 beside
// the $200.00; year 1's interest is $7,754.07, its tax saved 28 % of $7,954.07.
TEST(LoanCost, WorkedExampleRefinancePointsInTwoYears) {
  constexpr float YEARS = 10;
  constexpr float BRACKET = 28;
  const float refinancePoints[] = {0, 2, 0, 0, 3, 0, 0, 0, 0, 0, 0};
  LoanPlan plan = PlanBuilder()
                      .years(YEARS)
                      .principal(100000)
                      .rate(8)
                      .taxBracket(BRACKET)
                      .refinancePoints(refinancePoints[1], 1)
                      .refinancePoints(refinancePoints[4], 4)
                      .plan();
  ComputationAdjustments adjustments;
  ASSERT_TRUE(computeLoanCost(plan, adjustments));

  using P = LoanPlan;
  expectFigures(plan, {{&P::pointsPaid, 1, "2000.00"},
                       {&P::deductiblePoints, 1, "200.00"},
                       {&P::deductiblePoints, 3, "200.00"},
                       {&P::remainingPrincipal, 3, "77842.89"},
                       {&P::pointsPaid, 4, "2335.29"},
                       {&P::deductiblePoints, 4, "533.61"},
                       {&P::deductiblePoints, 10, "533.61"},
                       {&P::interestPaid, 1, "7754.07"},
                       {&P::taxSaving, 1, "2227.14"}});

  double deductionToDate = 0;  // dollars a year, from every refinance point paid so far
  for (std::size_t y = 1; y <= 10; ++y) {
    const double paid = refinancePoints[y] * double(plan.remainingPrincipal[y - 1]) / 100;
    deductionToDate += paid / (YEARS - double(y - 1));
    const double saved = (deductionToDate + plan.interestPaid[y]) * BRACKET / 100;
    EXPECT_EQ(shown(plan.pointsPaid[y], 2), shown(float(paid), 2)) << "year " << y;
    EXPECT_EQ(shown(plan.deductiblePoints[y], 2), shown(float(deductionToDate), 2)) << "year " << y;
    EXPECT_EQ(shown(plan.taxSaving[y], 2), shown(float(saved), 2)) << "year " << y;
  }
}

// A change to a later rate recomputes the payment from that year, even when the new rate equals
// an earlier one; changing back recomputes it again over the months then left.
TEST(LoanCost, PaymentIsRecomputedAtEveryRateChange) {
  LoanPlan plan = levelLoan(60000, 30, 11.5f).rate(13, 4).rate(11.5f, 5).plan();
  ComputationAdjustments adjustments;
  ASSERT_TRUE(computeLoanCost(plan, adjustments));
  EXPECT_EQ(shown(plan.monthlyPayment[4], 4), "661.2665");
  EXPECT_NE(plan.monthlyPayment[5], plan.monthlyPayment[4]);
  EXPECT_NE(plan.monthlyPayment[5], plan.monthlyPayment[1]);
  EXPECT_EQ(plan.monthlyPayment[6], plan.monthlyPayment[5]);

  // The year-5 payment amortizes the end-of-year-4 balance over the 26 years left at 11.5 %.
  LoanPlan rest = levelLoan(plan.remainingPrincipal[4], 26, 11.5f).plan();
  ASSERT_TRUE(computeLoanCost(rest, adjustments));
  EXPECT_EQ(plan.monthlyPayment[5], rest.monthlyPayment[1]);
  EXPECT_EQ(plan.remainingPrincipal[30], rest.remainingPrincipal[26]);
}

TEST(LoanCost, OneYearLoanComputesYearOneOnly) {
  LoanPlan plan = levelLoan(12000, 1, 6).plan();
  plan.monthlyPayment[2] = -7;
  ComputationAdjustments adjustments;
  ASSERT_TRUE(computeLoanCost(plan, adjustments));
  EXPECT_EQ(shown(plan.monthlyPayment[1], 2), "1032.80");
  EXPECT_NEAR(plan.remainingPrincipal[1], 0, 0.01);
  EXPECT_EQ(plan.monthlyPayment[2], -7.0f);
}

// Without tax benefit the annual cost is the cash paid: points, interest, principal, direct costs.
TEST(LoanCost, ZeroTaxBracketSavesNothing) {
  LoanPlan plan = levelLoan(100000, 30, 10, 0, 0).originationPoints(2).directCosts(450).plan();
  ComputationAdjustments adjustments;
  ASSERT_TRUE(computeLoanCost(plan, adjustments));
  EXPECT_EQ(plan.taxSaving[1], 0.0f);
  EXPECT_EQ(plan.annualCost[1], float(2000.0 + plan.interestPaid[1] + plan.principalPaid[1] + 450));
  EXPECT_EQ(plan.annualCost[1], plan.annualCostAdjusted[1]);
  EXPECT_EQ(shown(plan.annualCost[2], 4), shown(plan.monthlyPayment[1] * 12, 4));
}

TEST(LoanCost, RefinancePointsInTheLastYearAreDeductedAtOnce) {
  LoanPlan plan = levelLoan(100000, 10, 8).refinancePoints(3, 10).plan();
  ComputationAdjustments adjustments;
  ASSERT_TRUE(computeLoanCost(plan, adjustments));
  EXPECT_EQ(plan.deductiblePoints[9], 0.0f);
  EXPECT_EQ(plan.deductiblePoints[10], plan.pointsPaid[10]);
  EXPECT_EQ(plan.pointsPaid[10], float(3.0 * plan.remainingPrincipal[9] / 100));
}

TEST(LoanCost, AdjustmentsApplyToYearOneAndTheCarriedDeductionOnlyOnce) {
  LoanPlan plan = levelLoan(100000, 15, 8, 28).plan();
  ComputationAdjustments adjustments{250, 400, 1};
  ASSERT_TRUE(computeLoanCost(plan, adjustments));
  EXPECT_EQ(plan.pointsPaid[1], 250.0f);
  EXPECT_EQ(plan.deductiblePoints[1], 400.0f);
  EXPECT_EQ(plan.deductiblePoints[2], 0.0f);
  EXPECT_FALSE(adjustments.applyCarriedDeduction);

  ASSERT_TRUE(computeLoanCost(plan, adjustments));
  EXPECT_EQ(plan.deductiblePoints[1], 0.0f);
  EXPECT_EQ(plan.pointsPaid[1], 250.0f);
  EXPECT_EQ(adjustments.carriedRefinanceDeduction, 400.0f);
}

struct FailureCase {
  const char* what;
  void (*damage)(LoanPlan&);
};

// Each case damages a good 30-year plan so that the computation must fail.
TEST(LoanCost, ArithmeticFailuresReturnFalse) {
  const FailureCase cases[] = {
      {"empty plan", [](LoanPlan& p) { p = LoanPlan{}, p.stopYear = 2; }},
      {"zero rate in year 1", [](LoanPlan& p) { p.interestRate[1] = 0; }},
      {"zero rate in a later year", [](LoanPlan& p) { p.interestRate[12] = 0; }},
      {"inflation of -100", [](LoanPlan& p) { p.inflationRate[7] = -100; }},
      {"rate of -1200", [](LoanPlan& p) { p.interestRate.fill(-1200); }},
      {"overflowing principal", [](LoanPlan& p) { p.principal() = 3e38f; }},
      {"stopYear beyond loanYears", [](LoanPlan& p) { p.stopYear = 40; }},
      {"zero loan length", [](LoanPlan& p) { p.loanYears = 0; }},
  };
  for (const FailureCase& c : cases) {
    LoanPlan plan = levelLoan(100000, 30, 10, 28, 4).plan();
    c.damage(plan);
    ComputationAdjustments adjustments;
    EXPECT_FALSE(computeLoanCost(plan, adjustments)) << c.what;
  }
}

TEST(LoanCost, FailureKeepsEarlierYearsAndWritesNothingAfter) {
  LoanPlan plan = levelLoan(100000, 30, 10).plan();
  plan.interestRate[3] = 0;
  plan.remainingPrincipal[3] = -1;
  plan.annualCost[3] = -1;
  ComputationAdjustments adjustments;
  ASSERT_FALSE(computeLoanCost(plan, adjustments));
  EXPECT_LT(plan.remainingPrincipal[2], plan.remainingPrincipal[1]);
  EXPECT_GT(plan.annualCost[2], 0.0f);
  EXPECT_EQ(plan.remainingPrincipal[3], -1.0f);
  EXPECT_EQ(plan.annualCost[3], -1.0f);
  EXPECT_EQ(plan.interestRate[3], 0.0f);
}

// An inflation of -100 makes year 7's factor 0: the year's results up to its nominal cumulative
// cost are stored, the first deflated cost fails, and nothing after it is written.
TEST(LoanCost, FailureWithinAYearKeepsTheStepsBeforeIt) {
  LoanPlan plan = levelLoan(100000, 30, 10, 28, 4).plan();
  plan.inflationRate[7] = -100;
  plan.annualCostAdjusted[7] = -1;
  plan.cumulativeCostLessPrincipal[7] = -1;
  plan.remainingPrincipal[8] = -1;
  ComputationAdjustments adjustments;
  ASSERT_FALSE(computeLoanCost(plan, adjustments));
  EXPECT_EQ(plan.inflationFactor[7], 0.0f);
  EXPECT_EQ(plan.cumulativeCost[7], float(double(plan.cumulativeCost[6]) + plan.annualCost[7]));
  EXPECT_GT(plan.annualCost[7], 0.0f);
  EXPECT_EQ(plan.annualCostAdjusted[7], -1.0f);
  EXPECT_EQ(plan.cumulativeCostLessPrincipal[7], -1.0f);
  EXPECT_EQ(plan.remainingPrincipal[8], -1.0f);
}

// A failure in year 1 before the carried deduction is added, or in adding it, leaves it for the
// next computation.
TEST(LoanCost, FailureBeforeTheCarriedDeductionKeepsItPending) {
  LoanPlan plan = levelLoan(100000, 15, 8, 28).plan();
  plan.interestRate[1] = 0;
  plan.deductiblePoints[1] = -1;
  ComputationAdjustments adjustments{250, 400, 1};
  ASSERT_FALSE(computeLoanCost(plan, adjustments));
  EXPECT_TRUE(adjustments.applyCarriedDeduction);
  EXPECT_EQ(plan.deductiblePoints[1], -1.0f);

  plan.interestRate[1] = 8;
  ASSERT_TRUE(computeLoanCost(plan, adjustments));
  EXPECT_FALSE(adjustments.applyCarriedDeduction);
  EXPECT_EQ(plan.deductiblePoints[1], 400.0f);

  // 2 origination points of 1E36 added to the largest single overflow.
  LoanPlan huge = levelLoan(1e36f, 15, 8, 28).originationPoints(2).plan();
  ComputationAdjustments largest{0, std::numeric_limits<float>::max(), 1};
  ASSERT_FALSE(computeLoanCost(huge, largest));
  EXPECT_TRUE(largest.applyCarriedDeduction);
  EXPECT_EQ(huge.deductiblePoints[1], float(double(huge.principal()) * 2 / 100));
}

TEST(LoanCost, StopYearOutsideTheSchedulesFailsBeforeWriting) {
  for (std::int16_t stopYear : {std::int16_t{-3}, std::int16_t{0}, std::int16_t{1},
                                std::int16_t{62}, std::int16_t{32767}}) {
    LoanPlan plan = levelLoan(100000, 30, 10).plan();
    plan.stopYear = stopYear;
    plan.inflationFactor[0] = 5;
    ComputationAdjustments adjustments{0, 100, 1};
    EXPECT_FALSE(computeLoanCost(plan, adjustments)) << stopYear;
    EXPECT_EQ(plan.inflationFactor[0], 5.0f) << stopYear;
    EXPECT_TRUE(adjustments.applyCarriedDeduction) << stopYear;
  }
  LoanPlan longest = levelLoan(100000, 60, 10).plan();
  ComputationAdjustments adjustments;
  EXPECT_TRUE(computeLoanCost(longest, adjustments));
}

}  // namespace
