#include "analysis/offers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/loan_rates.h"
#include "analysis/plan_contents.h"
#include "engine/loan_cost.h"
#include "testing/comparison_fixture.h"

namespace {

// The same small loan with only its direct costs told apart, under no tax and no inflation, so
// that each offer's extra cost by year is plain: 5000 in year 1; 1000 a year for ten years; 2100
// in year 1 and 3900 more in year 8.
class OffersTest : public ::testing::Test {
 protected:
  static PlanBuilder offer(std::string title) {
    return fixedRateLoan(std::move(title), 30, 1000, 5, 0, 0);
  }
  OffersTest() {
    LoanPlan upFront = offer("up front").directCosts(5000).plan();
    PlanBuilder yearly = offer("yearly");
    for (std::size_t y = 1; y <= 10; ++y) yearly.directCosts(1000, y);
    LoanPlan twice = offer("twice").directCosts(2100).directCosts(3900, 8).plan();
    files = {planFileBytes(upFront), planFileBytes(yearly.plan()), planFileBytes(twice)};
  }
  OffersInput inputFor(const std::vector<std::string>& offers, int horizon) const {
    OffersInput input{files[0], {}, 30, horizon};
    for (const std::string& bytes : offers) input.offerFiles.push_back(bytes);
    return input;
  }

  std::vector<std::string> files;
};

std::vector<std::size_t> ranks(const OffersResult& result) {
  std::vector<std::size_t> out;
  for (const OfferFigures& offer : result.offers)
    out.push_back(static_cast<std::size_t>(offer.rank));
  return out;
}

TEST_F(OffersTest, CheapestForEveryYearThroughTwoCrossings) {
  OffersResult result = compareOffers(inputFor(files, 6));
  ASSERT_FALSE(result.stop);
  ASSERT_EQ(result.cheapest.size(), 30u);
  struct Stretch {
    int first, last;
    std::size_t offer;
  };
  // Years 1-2 the yearly costs are least (1000, 2000 against 2100), years 3-7 the two payments
  // (2100), from year 8 the single one (5000 against 6000 and 8000 on).
  const Stretch expected[] = {{1, 2, 1}, {3, 7, 2}, {8, 30, 0}};
  for (auto which : {&CheapestOffers::byCostToday, &CheapestOffers::byCostLessPrincipalToday}) {
    std::vector<CheapestStretch> stretches = cheapestStretches(result.cheapest, which);
    ASSERT_EQ(stretches.size(), std::size(expected));
    for (std::size_t k = 0; k < stretches.size(); ++k) {
      EXPECT_EQ(stretches[k].firstYear, expected[k].first);
      EXPECT_EQ(stretches[k].lastYear, expected[k].last);
      EXPECT_EQ(stretches[k].offer, expected[k].offer);
    }
  }
  // At the end of year 6: 5000, 6000 and 2100 more than the loan alone.
  EXPECT_EQ(ranks(result), (std::vector<std::size_t>{2, 3, 1}));
  EXPECT_NEAR(result.offers[0].cost - result.offers[2].cost, 2900, 0.05);
  EXPECT_NEAR(result.offers[1].costToday - result.offers[2].costToday, 3900, 0.05);
}

// The same offer twice ranks in the order given; an offer shorter than the longest keeps its
// final cumulative costs after its end, as the result files' filler lines do.
TEST_F(OffersTest, TiesGoInTheOrderGivenAndShortOffersRunOnAtTheirFinalCost) {
  LoanPlan fifteen = fixedRateLoan("fifteen", 15, 1000, 5, 0, 0).directCosts(5000).plan();
  std::vector<std::string> offers = {files[0], planFileBytes(fifteen), files[0]};
  OffersResult result = compareOffers(inputFor(offers, 30));
  ASSERT_FALSE(result.stop);
  const LoanPlan& shorter = result.offers[1].asUsed;
  EXPECT_EQ(shorter.annualCost[20], 0);
  EXPECT_EQ(shorter.cumulativeCost[30], shorter.cumulativeCost[15]);
  // The shorter loan pays less interest in all.
  EXPECT_EQ(ranks(result), (std::vector<std::size_t>{2, 1, 3}));
  EXPECT_EQ(result.offers[0].costToday, result.offers[2].costToday);
  for (const CheapestOffers& year : result.cheapest) EXPECT_NE(year.byCostToday, 2u);
}

// The rank order and every year's ranks by net cost today: one more than the offers below, and
// than the equal ones given earlier; the horizon's ranks are that year's.
TEST_F(OffersTest, RanksOfEveryYearCountTheOffersBelowAndTheEarlierEqualOnes) {
  std::vector<std::string> offers = {files[0], files[1], files[0], files[2]};
  OffersResult result = compareOffers(inputFor(offers, 6));
  ASSERT_FALSE(result.stop);
  ASSERT_EQ(result.ranksByYear.size(), 30u);
  for (std::size_t y = 1; y <= 30; ++y) {
    for (std::size_t k = 0; k < offers.size(); ++k) {
      float mine = result.offers[k].netCostToday[y];
      int rank = 1;
      for (std::size_t j = 0; j < offers.size(); ++j) {
        float theirs = result.offers[j].netCostToday[y];
        if (theirs < mine || (theirs == mine && j < k)) ++rank;
      }
      EXPECT_EQ(result.ranksByYear[y - 1][k], rank) << "year " << y << ", offer " << k;
    }
  }
  EXPECT_EQ(ranks(result), (std::vector<std::size_t>{2, 4, 3, 1}));
  EXPECT_EQ(result.ranked, (std::vector<std::size_t>{3, 0, 2, 1}));
  for (std::size_t k = 0; k < offers.size(); ++k) {
    EXPECT_EQ(result.ranksByYear[5][k], result.offers[k].rank);
  }
}

// Each offer's figures are those of PLAN B in a comparison with the control as PLAN A; its APR
// is its own computation's; its true rate is taken at the horizon.
TEST_F(OffersTest, EachOfferIsPlanBUnderTheControlsSchedules) {
  LoanPlan taxed = fixedRatePlan("control", 30, 200000, 6, 28, 3);
  LoanPlan other = fixedRateLoan("other", 20, 180000, 5.5f, 40, 7).originationPoints(2).plan();
  std::string control = planFileBytes(taxed);
  std::string offer = planFileBytes(other);
  OffersInput input{control, {control, offer}, 30, 10};
  OffersResult result = compareOffers(input);
  ASSERT_FALSE(result.stop);

  ComparisonInput pair;
  pair.planAFile = control;
  pair.planBFile = offer;
  pair.options = {0, PlanLetter::A, false, 30};
  ComparisonResult comparison = runComparisonSteps(pair);
  const LoanPlan& asUsed = result.offers[1].asUsed;
  EXPECT_EQ(asUsed.taxBracket[1], 28);
  EXPECT_EQ(asUsed.inflationRate[1], 3);
  EXPECT_EQ(asUsed.cumulativeCostAdjusted, comparison.planB.cumulativeCostAdjusted);
  EXPECT_EQ(result.offers[1].costLessPrincipalToday,
            comparison.planB.cumulativeCostLessPrincipalAdjusted[10]);
  EXPECT_EQ(result.offers[1].trueRate, trueRate(comparison.planB, 10));
  // The APR of the offer computed on its own, with its own tax bracket and inflation.
  LoanPlan own = other;
  ComputationAdjustments none;
  ASSERT_TRUE(computeLoanCost(own, none));
  ASSERT_TRUE(result.offers[1].apr);
  EXPECT_EQ(result.offers[1].apr, annualPercentageRate(own));
  EXPECT_GT(*result.offers[1].apr, 5.5);
  EXPECT_LT(*result.offers[1].apr, 6);
}

TEST_F(OffersTest, AnOfferThatCannotBeComputedStopsTheRanking) {
  std::vector<std::string> offers = {
      files[0], planFileBytes(fixedRatePlan("no interest", 30, 1000, 0, 0, 0))};
  OffersResult result = compareOffers(inputFor(offers, 30));
  ASSERT_TRUE(result.stop);
  EXPECT_EQ(result.stop->offer, 1u);
  EXPECT_EQ(result.stop->stop.cause, StopCause::CalculationError);
  EXPECT_EQ(result.stop->stop.plan, PlanLetter::B);
}

}  // namespace

namespace {

// Three loan estimates for $380,000 over 30 years, under a 24 % bracket and 2.7 % inflation:
// North 6.75 % with no points and $4,200 of costs, Harbor 6.375 % with 1.25 points and $3,950,
// Summit 5.99 % with 2.5 points and $5,600.
OffersResult loanEstimates(int horizon, std::optional<TaxSavingRule> rule = std::nullopt,
                           std::vector<std::optional<float>> financeCharges = {}) {
  struct Estimate {
    const char* title;
    float rate, points, costs;
  };
  std::vector<std::string> files;
  for (const Estimate& e : {Estimate{"North", 6.75f, 0, 4200},
                            {"Harbor", 6.375f, 1.25f, 3950},
                            {"Summit", 5.99f, 2.5f, 5600}}) {
    files.push_back(planFileBytes(fixedRateLoan(e.title, 30, 380000, e.rate, 24, 2.7f)
                                      .originationPoints(e.points)
                                      .directCosts(e.costs)
                                      .plan()));
  }
  OffersInput input{files[0], {files[0], files[1], files[2]}, 30, horizon, rule, financeCharges};
  return compareOffers(input);
}

// The cheapest offer of every year the loan might end in, by net cost today, and the offers
// within the tie margin of it ($950: 0.25 % of $380,000).
TEST(LoanEstimates, CheapestAndNearTiesOfEveryYearTheLoanMightEnd) {
  constexpr std::size_t NORTH = 0, HARBOR = 1, SUMMIT = 2;
  OffersResult result = loanEstimates(7);
  ASSERT_FALSE(result.stop);
  struct Year {
    int year;
    std::size_t cheapest;
    std::vector<std::size_t> tied;
  };
  const Year expected[] = {{1, NORTH, {}},       {2, NORTH, {}},        {3, NORTH, {HARBOR}},
                           {4, HARBOR, {NORTH}}, {5, HARBOR, {SUMMIT}}, {6, SUMMIT, {HARBOR}},
                           {7, SUMMIT, {}},      {8, SUMMIT, {}},       {30, SUMMIT, {}}};
  for (const Year& year : expected) {
    SCOPED_TRACE(year.year);
    const CheapestOffers& found = result.cheapest[static_cast<std::size_t>(year.year) - 1];
    EXPECT_EQ(found.byNetCostToday, year.cheapest);
    EXPECT_EQ(found.tiedByNetCostToday, year.tied);
  }
  std::vector<CheapestStretch> stretches =
      cheapestStretches(result.cheapest, &CheapestOffers::byNetCostToday);
  ASSERT_EQ(stretches.size(), 3u);
  EXPECT_EQ(stretches[1].firstYear, 4);
  EXPECT_EQ(stretches[2].firstYear, 6);
  // At 7 years Summit is $1,656 below Harbor, within a dollar of the figures' single precision.
  EXPECT_EQ(result.ranked, (std::vector<std::size_t>{SUMMIT, HARBOR, NORTH}));
  EXPECT_NEAR(result.offers[HARBOR].netCostToday[7] - result.offers[SUMMIT].netCostToday[7], 1656,
              1);
  EXPECT_FALSE(result.offers[HARBOR].tiedWithCheapest);
  const double afterTax[] = {5.367, 5.239, 5.195};
  for (std::size_t k = 0; k < 3; ++k) {
    ASSERT_TRUE(result.offers[k].afterTaxRate);
    EXPECT_NEAR(*result.offers[k].afterTaxRate, afterTax[k], 0.0005);
  }
  // At 5 years Harbor is cheapest and Summit practically the same.
  OffersResult five = loanEstimates(5);
  EXPECT_EQ(five.ranked.front(), HARBOR);
  EXPECT_TRUE(five.offers[SUMMIT].tiedWithCheapest);
  EXPECT_FALSE(five.offers[NORTH].tiedWithCheapest);
}

// Under the tax saving rule the offers' savings, costs and rates are those of the rule: Summit's
// buyer, itemising $12,000 besides the loan against a standard deduction of $32,200, saves
// $2,864.41 in year 1 and $384.42 in year 2 in place of $7,712.41 and $5,363.32. Harbor, given its
// $1,500 of finance charges, has the lender's APR beside the APR of all its closing costs.
TEST(LoanEstimates, TheTaxSavingRuleAndTheLendersApr) {
  constexpr std::size_t NORTH = 0, HARBOR = 1, SUMMIT = 2;
  OffersResult bracket = loanEstimates(7);
  OffersResult rule =
      loanEstimates(7, TaxSavingRule{32200, 12000, 750000}, {std::nullopt, 1500.0f});
  ASSERT_FALSE(rule.stop);
  const LoanPlan& summit = rule.offers[SUMMIT].asUsed;
  EXPECT_NEAR(summit.taxSaving[1], 2864.41, 0.005);
  EXPECT_NEAR(summit.taxSaving[2], 384.42, 0.005);
  EXPECT_NEAR(bracket.offers[SUMMIT].asUsed.taxSaving[1], 7712.41, 0.005);
  for (std::size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const OfferFigures& saved = bracket.offers[k];
    const OfferFigures& ruled = rule.offers[k];
    // Less tax saved: every cost and rate after tax is higher, the APR before tax the same.
    EXPECT_GT(ruled.netCostToday[7], saved.netCostToday[7]);
    EXPECT_GT(ruled.costToday, saved.costToday);
    EXPECT_GT(*ruled.afterTaxRate, *saved.afterTaxRate);
    EXPECT_GT(*ruled.trueRate, *saved.trueRate);
    EXPECT_EQ(ruled.apr, saved.apr);
  }
  EXPECT_EQ(rule.offers[HARBOR].financeCharges, 1500.0f);
  ASSERT_TRUE(rule.offers[HARBOR].loanEstimateApr);
  EXPECT_NEAR(*rule.offers[HARBOR].loanEstimateApr, 6.534, 0.0005);
  EXPECT_NEAR(*rule.offers[HARBOR].apr, 6.597, 0.0005);
  EXPECT_FALSE(rule.offers[NORTH].loanEstimateApr);
  EXPECT_FALSE(rule.offers[SUMMIT].financeCharges);
  // The ranks follow the net costs by the rule.
  std::vector<float> atSeven;
  for (const OfferFigures& offer : rule.offers) atSeven.push_back(offer.netCostToday[7]);
  EXPECT_EQ(rule.ranked, rankOrder(atSeven));
}

}  // namespace
