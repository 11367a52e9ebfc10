#include "analysis/rate_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <optional>
#include <random>
#include <vector>

#include "analysis/loan_rates.h"
#include "engine/loan_cost.h"
#include "testing/plan_builder.h"

namespace {

// The search one valuation at a time, as the rates were first found: the grid's values one by
// one, then Newton's steps inside the bracket, each step valued on its own.
std::optional<double> searchedAlone(const std::vector<double>& totals) {
  auto valueAt = [&](double v) {
    double value = 0;
    double slope = 0;
    for (std::size_t t = totals.size(); t-- > 0;) {
      slope = slope * v + value;
      value = value * v + totals[t];
    }
    return std::array<double, 2>{value, slope};
  };
  constexpr double GRID[] = {-0.5,  -0.2,  -0.1,  -0.05, -0.02, -0.01, -0.005, -0.002, -0.001, 0,
                             0.001, 0.002, 0.005, 0.01,  0.02,  0.05,  0.1,    0.2,    0.5,    1.0};
  constexpr std::size_t POINTS = std::size(GRID);
  std::array<double, POINTS> values{};
  for (std::size_t k = 0; k < POINTS; ++k) values[k] = valueAt(1 / (1 + GRID[k]))[0];
  int roots = 0;
  int before = 0;
  for (double value : values) {
    int sign = !std::isfinite(value) ? 0 : value > 0 ? 1 : value < 0 ? -1 : 0;
    if (std::isfinite(value) && sign == 0) ++roots;
    if (sign != 0 && before != 0 && before != sign) ++roots;
    before = sign;
  }
  if (roots > 1) return std::nullopt;
  std::array<std::size_t, POINTS - 1> pairs{};
  std::iota(pairs.begin(), pairs.end(), std::size_t{0});
  std::stable_sort(pairs.begin(), pairs.end(), [&](std::size_t a, std::size_t b) {
    return std::fabs(GRID[a] + GRID[a + 1]) < std::fabs(GRID[b] + GRID[b + 1]);
  });
  for (std::size_t k : pairs) {
    if (!std::isfinite(values[k + 1]) || !std::isfinite(values[k])) continue;
    if (values[k + 1] == 0) return 1200 * GRID[k + 1];
    if (values[k] == 0) return 1200 * GRID[k];
    if ((values[k + 1] < 0) == (values[k] < 0)) continue;
    double low = 1 / (1 + GRID[k + 1]);
    double high = 1 / (1 + GRID[k]);
    bool lowNegative = values[k + 1] < 0;
    double v = low + (high - low) / 2;
    for (int i = 0; i < 200; ++i) {
      auto [value, slope] = valueAt(v);
      if (value == 0) break;
      (value < 0) == lowNegative ? low = v : high = v;
      double next = slope != 0 ? v - value / slope : low + (high - low) / 2;
      if (!(next > low && next < high)) next = low + (high - low) / 2;
      constexpr double EPSILON = std::numeric_limits<double>::epsilon();
      if (std::fabs(next - v) <= 2 * EPSILON * v || high - low <= 4 * EPSILON * high) {
        v = next;
        break;
      }
      v = next;
    }
    return 1200 * (1 / v - 1);
  }
  return std::nullopt;
}

std::optional<std::uint64_t> bitsOf(std::optional<double> rate) {
  if (!rate) return std::nullopt;
  return std::bit_cast<std::uint64_t>(*rate);
}

struct PlanAt {
  LoanPlan plan;
  int horizon = 0;
};

// Random plans, computed, at random horizons: the loan kept, sold early, kept past its end.
std::vector<PlanAt> randomPlans() {
  std::mt19937 random(20270105);
  auto uniform = [&](double low, double high) {
    return static_cast<float>(std::uniform_real_distribution<double>(low, high)(random));
  };
  std::vector<PlanAt> plans;
  for (int k = 0; k < 60; ++k) {
    LoanPlan plan = PlanBuilder("random")
                        .years(static_cast<float>(1 + random() % 60))
                        .principal(uniform(1000, 2e6))
                        .rate(uniform(0, 18))
                        .rate(uniform(0, 18), 1 + random() % 30)
                        .taxBracket(uniform(0, 50))
                        .inflation(uniform(-5, 15))
                        .inflation(uniform(-5, 15), 1 + random() % 30)
                        .originationPoints(uniform(0, 4))
                        .directCosts(uniform(0, 9000))
                        .plan();
    ComputationAdjustments none;
    computeLoanCost(plan, none);
    plans.push_back({plan, static_cast<int>(random() % 64)});
  }
  return plans;
}

std::vector<std::uint64_t> bitsOf(const std::vector<double>& totals) {
  std::vector<std::uint64_t> bits;
  for (double total : totals) bits.push_back(std::bit_cast<std::uint64_t>(total));
  return bits;
}

// The totals made at once are the flows summed month by month, to the bit.
TEST(RateSearch, TotalsMadeAtOnceAreTheFlowsSummed) {
  for (const PlanAt& at : randomPlans()) {
    EXPECT_EQ(bitsOf(loanTotals(at.plan)), bitsOf(monthlyTotals(loanFlows(at.plan))));
    for (Dollars dollars : {Dollars::Today, Dollars::AsPaid}) {
      EXPECT_EQ(bitsOf(loanEndTotals(at.plan, at.horizon, dollars)),
                bitsOf(monthlyTotals(loanEndFlows(at.plan, at.horizon, dollars))));
    }
  }
}

// The totals of the three rates of the random plans, and polynomials of random coefficients: one
// root, several, none, a root on a grid point, values beyond the double range at the grid's ends.
std::vector<std::vector<double>> sampleTotals() {
  std::vector<std::vector<double>> totals;
  for (const PlanAt& at : randomPlans()) {
    totals.push_back(monthlyTotals(loanFlows(at.plan)));
    for (Dollars dollars : {Dollars::Today, Dollars::AsPaid}) {
      totals.push_back(monthlyTotals(loanEndFlows(at.plan, at.horizon, dollars)));
    }
  }
  std::mt19937 random(1226);
  auto uniform = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  for (int k = 0; k < 200; ++k) {
    std::vector<double> polynomial(1 + random() % 400);
    double scale = std::pow(10.0, uniform(-3, 8));
    for (double& total : polynomial) total = random() % 3 == 0 ? 0 : uniform(-1, 1) * scale;
    totals.push_back(polynomial);
  }
  totals.push_back({100, -100});         // a rate of 0, on the grid
  totals.push_back({-100, 230, -132});   // two rates: none
  totals.push_back({100, 50});           // nothing paid: none
  totals.push_back({0});                 // nothing at all
  totals.push_back({1e300, -1e300, 1});  // values beyond the double range
  return totals;
}

// Together or one by one, each search finds the very double the plain search finds.
TEST(RateSearch, FindsWhatValuingOnePointAtATimeFinds) {
  std::vector<std::vector<double>> totals = sampleTotals();
  std::vector<std::optional<double>> together = ratesOfTotals(totals);
  ASSERT_EQ(together.size(), totals.size());
  int rates = 0;
  for (std::size_t k = 0; k < totals.size(); ++k) {
    SCOPED_TRACE(k);
    std::optional<double> alone = searchedAlone(totals[k]);
    rates += alone ? 1 : 0;
    EXPECT_EQ(bitsOf(together[k]), bitsOf(alone));
    EXPECT_EQ(bitsOf(ratesOfTotals({&totals[k], 1}).front()), bitsOf(alone));
  }
  // The samples are not all without a rate.
  EXPECT_GT(rates, 200);
}

}  // namespace
