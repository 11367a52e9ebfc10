#include "analysis/loan_rates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/loan_cost.h"
#include "testing/comparison_fixture.h"

namespace {

LoanPlan computed(LoanPlan plan) {
  ComputationAdjustments none;
  EXPECT_TRUE(computeLoanCost(plan, none));
  return plan;
}

// The second method: the yearly rate in percent by plain bisection between 0 % and 40 % on a
// present value summed term by term with std::pow.
double bisectedRate(const std::function<double(double)>& presentValueAtMonthlyRate) {
  double low = 0;
  double high = 0.4 / 12;
  double lowValue = presentValueAtMonthlyRate(low);
  for (int i = 0; i < 200; ++i) {
    double middle = (low + high) / 2;
    double value = presentValueAtMonthlyRate(middle);
    if ((value < 0) == (lowValue < 0)) {
      low = middle;
      lowValue = value;
    } else {
      high = middle;
    }
  }
  return 1200 * (low + high) / 2;
}

TEST(AnnualPercentageRate, WithoutPointsOrCostsIsTheNoteRate) {
  struct Case {
    float years, principal, rate;
  };
  for (const Case& c : {Case{30, 240000, 6.5f}, Case{15, 100000, 5.75f}, Case{1, 5000, 12},
                        Case{60, 1000000, 3.25f}, Case{25, 95000, 8}}) {
    SCOPED_TRACE(c.rate);
    LoanPlan plan = computed(fixedRatePlan("note", c.years, c.principal, c.rate, 28, 4));
    std::optional<double> apr = annualPercentageRate(plan);
    ASSERT_TRUE(apr);
    EXPECT_NEAR(*apr, c.rate, 0.001);
  }
}

// Points and closing costs paid at the start, one payment a month: the closed form of an
// annuity, P - points - costs = M (1 - (1 + i)^-n) / i, solved independently.
TEST(AnnualPercentageRate, PointsAndCostsAtClosingAgreeWithTheAnnuityClosedForm) {
  struct Case {
    float years, principal, rate, points, costs;
  };
  for (const Case& c : {Case{30, 240000, 6.5f, 1, 3500}, Case{15, 200000, 5.75f, 2.5f, 0},
                        Case{30, 400000, 7.125f, 0, 9000}, Case{10, 50000, 9, 3, 1200}}) {
    SCOPED_TRACE(c.rate);
    LoanPlan plan = computed(fixedRateLoan("closing", c.years, c.principal, c.rate, 28, 4)
                                 .originationPoints(c.points)
                                 .directCosts(c.costs)
                                 .plan());
    double payment = plan.monthlyPayment[1];
    double received = double(c.principal) - double(plan.pointsPaid[1]) - c.costs;
    double months = 12 * double(c.years);
    double expected = bisectedRate([&](double i) {
      return received - (i == 0 ? payment * months : payment * (1 - std::pow(1 + i, -months)) / i);
    });
    std::optional<double> apr = annualPercentageRate(plan);
    ASSERT_TRUE(apr);
    EXPECT_NEAR(*apr, expected, 1e-7);
    EXPECT_GT(*apr, c.rate);
  }
}

// The Loan Estimate's APR counts the prepaid finance charges of the closing costs alone: the
// payments are worth the principal less the points and those charges, in the closed form of an
// annuity, solved independently. Harbor: $380,000 over 30 years at 6.375 %, 1.25 points, $3,950 of
// closing costs of which $1,500 are finance charges.
TEST(LoanEstimateApr, AgreesWithTheAnnuityClosedForm) {
  struct Case {
    float principal, rate, points, costs, financeCharges;
    double stated;  // as the Loan Estimate rounds it to 0.001
  };
  for (const Case& c :
       {Case{380000, 6.375f, 1.25f, 3950, 1500, 6.534}, Case{380000, 6.375f, 0, 3950, 0, 6.375},
        Case{240000, 6.5f, 1, 3500, 1100, 6.642}, Case{240000, 7.125f, 0, 1300, -1100, 7.079}}) {
    SCOPED_TRACE(c.financeCharges);
    LoanPlan plan = computed(fixedRateLoan("estimate", 30, c.principal, c.rate, 24, 2.7f)
                                 .originationPoints(c.points)
                                 .directCosts(c.costs)
                                 .plan());
    double payment = plan.monthlyPayment[1];
    double financed = double(c.principal) - double(plan.pointsPaid[1]) - c.financeCharges;
    double expected = bisectedRate([&](double i) {
      return financed - (i == 0 ? payment * 360 : payment * (1 - std::pow(1 + i, -360.0)) / i);
    });
    std::optional<double> apr = loanEstimateApr(plan, c.financeCharges);
    ASSERT_TRUE(apr);
    EXPECT_NEAR(*apr, expected, 1e-7);
    EXPECT_NEAR(*apr, c.stated, 0.0005);
    // Every closing cost counted gives the higher APR.
    if (c.costs != c.financeCharges) {
      EXPECT_GT(*annualPercentageRate(plan), *apr);
    }
  }
}

// An adjustable rate, points in a later year and costs every year: the flows summed one by one.
TEST(AnnualPercentageRate, AdjustableRateWithLaterPointsAgreesWithTermByTermSums) {
  PlanBuilder adjustable = fixedRateLoan("adjustable", 30, 300000, 4.5f, 28, 4);
  adjustable.rate(7.25f, 6).originationPoints(1).refinancePoints(0.5f, 6);
  for (std::size_t y = 1; y <= 30; ++y) adjustable.directCosts(150, y);
  LoanPlan plan = computed(adjustable.plan());
  double expected = bisectedRate([&](double i) {
    double sum = double(plan.principal());
    for (std::size_t y = 1; y <= 30; ++y) {
      double start = 12.0 * double(y - 1);
      sum -= (double(plan.pointsPaid[y]) + double(plan.directCosts[y])) * std::pow(1 + i, -start);
      for (int m = 1; m <= 12; ++m) sum -= plan.monthlyPayment[y] * std::pow(1 + i, -(start + m));
    }
    return sum;
  });
  std::optional<double> apr = annualPercentageRate(plan);
  ASSERT_TRUE(apr);
  EXPECT_NEAR(*apr, expected, 1e-7);
}

TEST(TrueRate, WithoutTaxOrInflationOverTheWholeLoanIsTheApr) {
  LoanPlan plan = computed(
      fixedRateLoan("plain", 30, 240000, 6.5f, 0, 0).originationPoints(1).directCosts(3500).plan());
  std::optional<double> apr = annualPercentageRate(plan);
  std::optional<double> rate = trueRate(plan, 30);
  ASSERT_TRUE(apr);
  ASSERT_TRUE(rate);
  EXPECT_NEAR(*rate, *apr, 1e-9);
  // A horizon past the loan's end counts the same flows.
  EXPECT_EQ(trueRate(plan, 40), rate);
}

// The flows of a loan that ends at the end of `horizon`, from their definition, summed one by one
// at a monthly rate i, each in today's dollars or as paid: the tax saving at each year's end, the
// price level within a year by its own inflation, the principal left at an early horizon paid
// back. Positive: into the borrower's hands.
double flowsValue(const LoanPlan& plan, int horizon, double i, bool today,
                  double receivedAtEnd = 0) {
  double level = 1;  // F(y - 1)
  double sum = double(plan.principal()) - double(plan.pointsPaid[1]) - double(plan.directCosts[1]);
  int last = plan.stopYear - 1;
  for (int year = 1; year <= std::min(horizon, last); ++year) {
    auto y = static_cast<std::size_t>(year);
    double inflation = today ? 1 + double(plan.inflationRate[y]) / 100 : 1;
    double start = 12.0 * (year - 1);
    if (year > 1) {
      sum -= (double(plan.pointsPaid[y]) + double(plan.directCosts[y])) / level *
             std::pow(1 + i, -start);
    }
    for (int m = 1; m <= 12; ++m) {
      sum -= plan.monthlyPayment[y] / (level * std::pow(inflation, m / 12.0)) *
             std::pow(1 + i, -(start + m));
    }
    level *= inflation;
    sum += double(plan.taxSaving[y]) / level * std::pow(1 + i, -(start + 12));
  }
  if (horizon < last) {
    auto h = static_cast<std::size_t>(horizon);
    sum -= double(plan.remainingPrincipal[h]) / level * std::pow(1 + i, -12.0 * horizon);
  }
  return sum + receivedAtEnd / level * std::pow(1 + i, -12.0 * horizon);
}

LoanPlan taxedLoan() {
  return computed(fixedRateLoan("taxed", 30, 240000, 6.5f, 28, 3)
                      .inflation(5, 11)
                      .taxBracket(33, 4)
                      .originationPoints(1)
                      .directCosts(3500)
                      .directCosts(800, 3)
                      .plan());
}

TEST(TrueRate, AgreesWithTheFlowsInTodaysDollarsSummedOneByOne) {
  LoanPlan plan = taxedLoan();
  for (int horizon : {1, 5, 12, 29, 30}) {
    SCOPED_TRACE(horizon);
    double expected = bisectedRate([&](double i) { return flowsValue(plan, horizon, i, true); });
    std::optional<double> rate = trueRate(plan, horizon);
    ASSERT_TRUE(rate);
    EXPECT_NEAR(*rate, expected, 1e-7);
    // The tax saving and inflation make the loan cheaper than its APR.
    EXPECT_LT(*rate, *annualPercentageRate(plan));
  }
}

// The net cost is what the same flows pay out less what they bring, at no rate; as paid it is
// the cumulative cost less the principal repaid, which the report gives. The after-tax rate is
// the rate of the flows as paid.
TEST(NetCost, IsTheFlowsSummedAndAsPaidTheCostLessPrincipal) {
  LoanPlan plan = taxedLoan();
  for (int horizon : {1, 2, 7, 12, 29, 30}) {
    SCOPED_TRACE(horizon);
    auto h = static_cast<std::size_t>(horizon);
    double today = -flowsValue(plan, horizon, 0, true);
    double asPaid = -flowsValue(plan, horizon, 0, false);
    EXPECT_NEAR(netCost(plan, horizon, Dollars::Today), today, 1e-6);
    EXPECT_NEAR(netCost(plan, horizon, Dollars::AsPaid), asPaid, 1e-6);
    EXPECT_NEAR(asPaid, plan.cumulativeCostLessPrincipal[h], 1.0);
    double expected = bisectedRate([&](double i) { return flowsValue(plan, horizon, i, false); });
    std::optional<double> rate = afterTaxRate(plan, horizon);
    ASSERT_TRUE(rate);
    EXPECT_NEAR(*rate, expected, 1e-7);
    EXPECT_GT(*rate, *trueRate(plan, horizon));
  }
}

// REFI.INP: $189,000 over 25 years at 5.5 % with 2 refinance points, a 22 % bracket and 3 %
// inflation, computed by the rule where one is given.
LoanPlan refinanceOffer(const TaxRule& rule) {
  LoanPlan plan = fixedRateLoan("refinance", 25, 189000, 5.5f, 22, 3)
                      .refinancePoints(2, 1)
                      .directCosts(2800)
                      .plan();
  ComputationAdjustments adjustments;
  adjustments.taxSavingRule = rule;
  EXPECT_TRUE(computeLoanCost(plan, adjustments));
  return plan;
}

// A loan that ends before its last year deducts then the refinance points it has not deducted:
// from the report, the points paid less the deductible points of the years so far. Their saving
// is a receipt at the end of the year, in the net cost and the rates; by the rule only what they
// add above the standard deduction saves tax.
TEST(NetCost, TheRefinancePointsLeftAreDeductedWhenTheLoanEnds) {
  struct Case {
    TaxRule rule;
    const char* buyer;
  };
  for (const Case& c : {Case{std::nullopt, "at the bracket"},
                        Case{TaxSavingRule{32200, 0, 750000}, "never above the deduction"},
                        Case{TaxSavingRule{9000, 0, 750000}, "above it with the points"},
                        Case{TaxSavingRule{32200, 30000, 750000}, "above it without them"}}) {
    SCOPED_TRACE(c.buyer);
    LoanPlan plan = refinanceOffer(c.rule);
    for (int horizon : {1, 7, 24}) {
      SCOPED_TRACE(horizon);
      auto h = static_cast<std::size_t>(horizon);
      double deducted = 0;
      for (std::size_t y = 1; y <= h; ++y) deducted += plan.deductiblePoints[y];
      double left = double(plan.pointsPaid[1]) - deducted;
      if (horizon == 7) {
        EXPECT_NEAR(left, 2721.60, 0.01);
      }
      double saving = 0.22 * left;
      if (c.rule) {
        double level = std::pow(1.03, horizon - 1);
        double standard = c.rule->standardDeduction * level;
        double others = c.rule->otherDeductions * level;
        double year = others + plan.interestPaid[h] + plan.deductiblePoints[h];
        saving = 0.22 * (std::max(standard, year + left) - std::max(standard, year));
      }
      EXPECT_NEAR(netCost(plan, horizon, Dollars::AsPaid, c.rule),
                  -flowsValue(plan, horizon, 0, false, saving), 0.01);
      EXPECT_NEAR(netCost(plan, horizon, Dollars::Today, c.rule),
                  -flowsValue(plan, horizon, 0, true, saving), 0.01);
      double expected =
          bisectedRate([&](double i) { return flowsValue(plan, horizon, i, false, saving); });
      EXPECT_NEAR(afterTaxRate(plan, horizon, c.rule).value_or(0), expected, 1e-7);
    }
    // Kept to the end, every point has been deducted.
    EXPECT_NEAR(netCost(plan, 25, Dollars::AsPaid, c.rule), -flowsValue(plan, 25, 0, false), 1e-6);
  }
  // At 7 years, at the bracket: $598.75 of tax, $487 in today's dollars.
  LoanPlan plan = refinanceOffer(std::nullopt);
  EXPECT_NEAR(-netCost(plan, 7, Dollars::Today) - flowsValue(plan, 7, 0, true),
              598.75 / std::pow(1.03, 7), 0.01);
  EXPECT_NEAR(598.75 / std::pow(1.03, 7), 487, 0.5);
}

TEST(YearlyRateOf, FlowsThatNoRateBalancesHaveNone) {
  EXPECT_EQ(yearlyRateOf({{0, 100}, {12, 50}}), std::nullopt);    // nothing is ever paid
  EXPECT_EQ(yearlyRateOf({{0, -100}, {12, -50}}), std::nullopt);  // nothing is received
  std::optional<double> zero = yearlyRateOf({{0, 100}, {12, -100}});
  ASSERT_TRUE(zero);
  EXPECT_NEAR(*zero, 0, 1e-9);
  // -100 + 230 v - 132 v^2 is 0 at v = 1 / 1.1 and at v = 1 / 1.2 a year: two rates, so none.
  EXPECT_EQ(yearlyRateOf({{0, -100}, {12, 230}, {24, -132}}), std::nullopt);
  std::optional<double> one = yearlyRateOf({{0, -100}, {12, 110}});
  ASSERT_TRUE(one);
  EXPECT_NEAR(*one, 1200 * (std::pow(1.1, 1.0 / 12) - 1), 1e-9);
}

}  // namespace
