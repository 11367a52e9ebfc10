// The cost computation side by side with a reference: the year loop as it stood when each step
// tested each value it stored, one test and branch a store. Seeded random plans, ordinary and
// broken (rates of 0 and -1200, inflation of -100, overflowing amounts, NaN and infinite inputs,
// random bits, stop years out of range, result schedules full of garbage), are computed by both;
// the return values, every byte of the plans and the adjustments must be the same.
//
// LENDAXIS_SIDE_BY_SIDE_PLANS sets the number of plans (SHORT_RUN_PLANS by default; a run of
// 2,000,000 takes about a minute) and LENDAXIS_SIDE_BY_SIDE_SEED the seed (DEFAULT_SEED by
// default).

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "engine/loan_cost.h"
#include "testing/plan_builder.h"

namespace {

// The year loop as it stood, unchanged but for its namespace.
namespace reference {

// Year 1 and every year whose rate differs (exactly) from the year before compute a new payment.
bool newPayment(const LoanPlan& plan, std::size_t y) {
  return y == 1 || plan.interestRate[y] != plan.interestRate[y - 1];
}

// The powers of a plan depend on its rates and loan length alone. Working them out before the
// year loop keeps the library calls apart from that loop's chain of dependent divisions; the
// loop fails on one that is not finite where it uses it.
struct Powers {
  // In the years of a new payment: the months from the start of the year to the end of the loan,
  // and (1 + r / 1200) ^ -monthsToAmortize.
  std::array<float, MAX_LOAN_YEARS + 1> monthsToAmortize{};
  std::array<double, MAX_LOAN_YEARS + 1> overTerm{};
  std::array<double, MAX_LOAN_YEARS + 1> overYear{};  // (1 + r / 1200) ^ -12, every year
};

void computePowers(const LoanPlan& plan, std::size_t stop, Powers& powers) {
  for (std::size_t y = 1; y < stop; ++y) {
    const double monthlyFactor = 1 + double(plan.interestRate[y]) / 1200;
    if (newPayment(plan, y)) {
      powers.monthsToAmortize[y] =
          static_cast<float>((double(plan.loanYears) - double(y - 1)) * 12);
      powers.overTerm[y] = std::pow(monthlyFactor, -double(powers.monthsToAmortize[y]));
      powers.overYear[y] = std::pow(monthlyFactor, -12);
    } else {
      powers.overYear[y] = powers.overYear[y - 1];
    }
  }
}

// One computation: the plan it fills, the values it reads besides, and the working values that
// pass from step to step and from year to year.
struct Computation {
  LoanPlan& plan;
  ComputationAdjustments& adjustments;
  const Powers& powers;
  float refinanceDeductionToDate = 0;  // dollars a year, from all refinance points paid so far
  float costLessPrincipal = 0;         // dollars, this year's cost without the principal repaid
};

// The one way a step fails. Rounds a result to single and stores it; false, storing nothing,
// when it is not a finite single: every overflow, division by zero and invalid power of the
// computation ends up here. Each step stops at its first false and passes it on, so a failed
// computation keeps what it stored before and writes nothing after.
bool store(float& target, double value) {
  const float rounded = static_cast<float>(value);
  if (!std::isfinite(rounded)) return false;
  target = rounded;
  return true;
}

// For the values kept in double: they fail as a result that cannot be stored would.
bool finite(double value) {
  return std::isfinite(value);
}

// The monthly payment of year y: last year's while the rate stays, else a new one that spreads
// the balance B over the months left from the start of the year.
bool monthlyPayment(Computation& c, std::size_t y, double B, double r) {
  LoanPlan& plan = c.plan;
  if (!newPayment(plan, y)) {
    plan.monthlyPayment[y] = plan.monthlyPayment[y - 1];
    return true;
  }
  const double growth = c.powers.overTerm[y];
  return finite(c.powers.monthsToAmortize[y]) && finite(growth) &&
         store(plan.monthlyPayment[y], B * r / ((1 - growth) * 1200));
}

// The payment, then the balance left after the year's 12 payments, the principal and the
// interest paid.
bool payment(Computation& c, std::size_t y) {
  LoanPlan& plan = c.plan;
  const double r = plan.interestRate[y];
  const double B = plan.remainingPrincipal[y - 1];
  if (!monthlyPayment(c, y, B, r)) return false;
  const double payment = plan.monthlyPayment[y];
  const double q = c.powers.overYear[y];  // stays in double: rounding it moves the balance by cents
  return finite(q) &&
         store(plan.remainingPrincipal[y], (B + payment * (1200 * q - 1200) / r) / q) &&
         store(plan.principalPaid[y], B - double(plan.remainingPrincipal[y])) &&
         store(plan.interestPaid[y], payment * 12 - double(plan.principalPaid[y]));
}

// Year 1's points include the adjustment.
bool addYearOnePointsAdjustment(Computation& c, std::size_t y) {
  return y != 1 || store(c.plan.pointsPaid[1], double(c.plan.pointsPaid[1]) +
                                                   double(c.adjustments.yearOnePointsAdjustment));
}

// Year 1's deductible points include the carried refinance deduction when it is to be applied,
// once: it stays pending when the sum cannot be stored.
bool addCarriedDeduction(Computation& c, std::size_t y) {
  ComputationAdjustments& adjustments = c.adjustments;
  if (y != 1 || !adjustments.applyCarriedDeduction) return true;
  if (!store(c.plan.deductiblePoints[1],
             double(c.plan.deductiblePoints[1]) + double(adjustments.carriedRefinanceDeduction))) {
    return false;
  }
  adjustments.applyCarriedDeduction = false;
  return true;
}

// The points paid this year and the points it may deduct.
bool pointsAndDeductions(Computation& c, std::size_t y) {
  LoanPlan& plan = c.plan;
  const double B = plan.remainingPrincipal[y - 1];
  const double origination = plan.originationPoints[y];
  const double refinance = plan.refinancePoints[y];
  // This year's refinance deduction: the points paid now spread over the years left (this one
  // included), plus the shares of earlier payments. Stays in double until stored.
  const double T = refinance * B / ((double(plan.loanYears) - double(y - 1)) * 100) +
                   double(c.refinanceDeductionToDate);
  return store(plan.pointsPaid[y], (origination + refinance) * B / 100) &&
         addYearOnePointsAdjustment(c, y) && finite(T) &&
         store(plan.deductiblePoints[y], B * origination / 100 + T) && addCarriedDeduction(c, y) &&
         store(c.refinanceDeductionToDate, T);
}

// What the year costs: the cash paid less the tax saved, with and without the principal repaid.
bool cost(Computation& c, std::size_t y) {
  LoanPlan& plan = c.plan;
  const double paidAndSaved = double(plan.interestAndPointsPaid[y]) - double(plan.taxSaving[y]);
  return store(c.costLessPrincipal, paidAndSaved + double(plan.directCosts[y])) &&
         store(plan.annualCost[y],
               paidAndSaved + double(plan.principalPaid[y]) + double(plan.directCosts[y]));
}

// The tax saved on the deductible points and the interest, and what the year costs.
bool taxAndCost(Computation& c, std::size_t y) {
  LoanPlan& plan = c.plan;
  return store(plan.interestAndPointsPaid[y],
               double(plan.pointsPaid[y]) + double(plan.interestPaid[y])) &&
         store(plan.taxSaving[y],
               (double(plan.deductiblePoints[y]) + double(plan.interestPaid[y])) *
                   double(plan.taxBracket[y]) / 100) &&
         cost(c, y);
}

// The cumulative costs, and the year's costs deflated by the price level at its end.
bool cumulativeCosts(Computation& c, std::size_t y) {
  LoanPlan& plan = c.plan;
  const double factor = plan.inflationFactor[y];
  float deflatedCostLessPrincipal = 0;
  return store(plan.cumulativeCost[y],
               double(plan.cumulativeCost[y - 1]) + double(plan.annualCost[y])) &&
         store(plan.annualCostAdjusted[y], double(plan.annualCost[y]) / factor) &&
         store(plan.cumulativeCostAdjusted[y],
               double(plan.cumulativeCostAdjusted[y - 1]) + double(plan.annualCostAdjusted[y])) &&
         store(plan.cumulativeCostLessPrincipal[y],
               double(plan.cumulativeCostLessPrincipal[y - 1]) + double(c.costLessPrincipal)) &&
         store(deflatedCostLessPrincipal, double(c.costLessPrincipal) / factor) &&
         store(plan.cumulativeCostLessPrincipalAdjusted[y],
               double(plan.cumulativeCostLessPrincipalAdjusted[y - 1]) +
                   double(deflatedCostLessPrincipal));
}

// The price level at the end of the year, then the costs it deflates.
bool inflation(Computation& c, std::size_t y) {
  LoanPlan& plan = c.plan;
  return store(plan.inflationFactor[y],
               (double(plan.inflationRate[y]) / 100 + 1) * double(plan.inflationFactor[y - 1])) &&
         cumulativeCosts(c, y);
}

bool computeLoanCost(LoanPlan& plan, ComputationAdjustments& adjustments) {
  if (plan.stopYear < 2 || plan.stopYear > MAX_LOAN_YEARS + 1) return false;
  const std::size_t stop = static_cast<std::size_t>(plan.stopYear);
  Powers powers;
  computePowers(plan, stop, powers);
  plan.cumulativeCost[0] = 0;
  plan.cumulativeCostAdjusted[0] = 0;
  plan.cumulativeCostLessPrincipal[0] = 0;
  plan.cumulativeCostLessPrincipalAdjusted[0] = 0;
  plan.inflationFactor[0] = 1;
  Computation c{plan, adjustments, powers};
  for (std::size_t y = 1; y < stop; ++y) {
    if (!payment(c, y) || !pointsAndDeductions(c, y) || !taxAndCost(c, y) || !inflation(c, y)) {
      return false;
    }
  }
  return true;
}
}  // namespace reference

constexpr std::uint64_t DEFAULT_SEED = 20270101;
constexpr std::uint64_t SHORT_RUN_PLANS = 20000;

std::uint64_t fromEnvironment(const char* name, std::uint64_t otherwise) {
  const char* text = std::getenv(name);
  return text == nullptr ? otherwise : std::strtoull(text, nullptr, 10);
}

// Plans as typed, as a comparison carries them and as no screen would let them be.
class RandomPlans {
 public:
  explicit RandomPlans(std::uint64_t seed) : random_(seed) {}

  void next(LoanPlan& plan, ComputationAdjustments& adjustments) {
    const float years = chance(0.95) ? float(whole(1, MAX_LOAN_YEARS)) : oddValue();
    plan.loanYears = years;
    plan.stopYear = chance(0.97) && years >= 1 && years <= MAX_LOAN_YEARS
                        ? static_cast<std::int16_t>(years + 1)
                        : static_cast<std::int16_t>(whole(-3, MAX_LOAN_YEARS + 3));
    // The results hold what an earlier computation or a damaged file left.
    for (YearSchedule LoanPlan::*results : RESULTS) fillBits(plan.*results);
    plan.principal() = chance(0.98) ? ordinary(1, 2e6) : oddValue();
    schedule(plan.interestRate, 0.5, 20, Shape::Steps);
    schedule(plan.taxBracket, 0, 50, Shape::Steps);
    schedule(plan.inflationRate, -5, 15, Shape::Steps);
    schedule(plan.originationPoints, 0, 4, Shape::Sparse);
    schedule(plan.refinancePoints, 0, 4, Shape::Sparse);
    schedule(plan.directCosts, 0, 5000, Shape::Sparse);
    adjustments = ComputationAdjustments{};
    if (chance(0.3)) {
      adjustments.yearOnePointsAdjustment = chance(0.9) ? ordinary(0, 5000) : oddValue();
      adjustments.carriedRefinanceDeduction = chance(0.9) ? ordinary(0, 5000) : oddValue();
      adjustments.applyCarriedDeduction = chance(0.7);
    }
  }

  // The schedules the computation writes (the balance's element 0 is the principal).
  static constexpr YearSchedule LoanPlan::*RESULTS[] = {
      &LoanPlan::remainingPrincipal,
      &LoanPlan::monthlyPayment,
      &LoanPlan::principalPaid,
      &LoanPlan::interestPaid,
      &LoanPlan::pointsPaid,
      &LoanPlan::deductiblePoints,
      &LoanPlan::interestAndPointsPaid,
      &LoanPlan::taxSaving,
      &LoanPlan::annualCost,
      &LoanPlan::inflationFactor,
      &LoanPlan::annualCostAdjusted,
      &LoanPlan::cumulativeCost,
      &LoanPlan::cumulativeCostAdjusted,
      &LoanPlan::cumulativeCostLessPrincipal,
      &LoanPlan::cumulativeCostLessPrincipalAdjusted,
  };

 private:
  // Steps: a value carried until the next change (a fixed rate when there is none); Sparse: 0
  // but in a few years.
  enum class Shape { Steps, Sparse };

  void schedule(YearSchedule& values, double low, double high, Shape shape) {
    if (chance(0.02)) {
      fillBits(values);
      return;
    }
    const double changes = chance(0.5) ? 0 : chance(0.5) ? 0.05 : 1;
    float value = shape == Shape::Steps ? ordinary(low, high) : 0;
    for (std::size_t y = 0; y < values.size(); ++y) {
      if (shape == Shape::Sparse) value = chance(0.1) ? ordinary(low, high) : 0;
      if (shape == Shape::Steps && y > 1 && chance(changes)) value = ordinary(low, high);
      values[y] = chance(0.003) ? oddValue() : value;
    }
  }

  // The values that break a computation, or come near it.
  float oddValue() {
    constexpr float MAX = std::numeric_limits<float>::max();
    constexpr float ODD[] = {0,
                             -0.0f,
                             -100,
                             -1200,
                             1e38f,
                             -1e38f,
                             MAX,
                             -MAX,
                             1e30f,
                             1e-30f,
                             3e38f,
                             1e19f,
                             0.5f,
                             -12,
                             -1e-45f,
                             1e-45f,
                             std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN()};
    if (chance(0.2)) return std::bit_cast<float>(static_cast<std::uint32_t>(random_()));
    return ODD[whole(0, std::size(ODD) - 1)];
  }

  void fillBits(YearSchedule& values) {
    for (float& v : values) v = std::bit_cast<float>(static_cast<std::uint32_t>(random_()));
  }

  float ordinary(double low, double high) {
    return static_cast<float>(std::uniform_real_distribution<double>(low, high)(random_));
  }
  long whole(long low, long high) {
    return std::uniform_int_distribution<long>(low, high)(random_);
  }
  bool chance(double p) { return std::bernoulli_distribution(p)(random_); }

  std::mt19937_64 random_;
};

bool sameBits(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

std::string firstDifference(const LoanPlan& a, const LoanPlan& b) {
  for (YearSchedule LoanPlan::*results : RandomPlans::RESULTS) {
    for (std::size_t y = 0; y <= MAX_LOAN_YEARS; ++y) {
      if (!sameBits((a.*results)[y], (b.*results)[y])) {
        return "a schedule's year " + std::to_string(y) + ": " + std::to_string((a.*results)[y]) +
               " against " + std::to_string((b.*results)[y]);
      }
    }
  }
  return "";
}

// Computes the plan both ways: "" when the results, the plans and the adjustments are the same
// bits, else what differs first. `computed` is the reference's result.
std::string sideBySide(const LoanPlan& plan, const ComputationAdjustments& adjustments,
                       bool& computed) {
  LoanPlan expected = plan;
  LoanPlan actual = plan;
  ComputationAdjustments expectedAdjustments = adjustments;
  ComputationAdjustments actualAdjustments = adjustments;
  computed = reference::computeLoanCost(expected, expectedAdjustments);
  if (computeLoanCost(actual, actualAdjustments) != computed) {
    return computed ? "failed" : "computed";
  }
  if (!sameBits(expectedAdjustments.yearOnePointsAdjustment,
                actualAdjustments.yearOnePointsAdjustment) ||
      !sameBits(expectedAdjustments.carriedRefinanceDeduction,
                actualAdjustments.carriedRefinanceDeduction) ||
      expectedAdjustments.applyCarriedDeduction != actualAdjustments.applyCarriedDeduction) {
    return "the adjustments";
  }
  return firstDifference(expected, actual);
}

TEST(LoanCostSideBySide, RandomPlansBitForBit) {
  const std::uint64_t seed = fromEnvironment("LENDAXIS_SIDE_BY_SIDE_SEED", DEFAULT_SEED);
  const std::uint64_t count = fromEnvironment("LENDAXIS_SIDE_BY_SIDE_PLANS", SHORT_RUN_PLANS);
  RandomPlans plans(seed);
  LoanPlan plan;
  ComputationAdjustments adjustments;
  std::uint64_t computed = 0;
  for (std::uint64_t i = 0; i < count; ++i) {
    plans.next(plan, adjustments);
    bool ok = false;
    const std::string difference = sideBySide(plan, adjustments, ok);
    if (!difference.empty()) FAIL() << "plan " << i << " of seed " << seed << ": " << difference;
    computed += ok ? 1 : 0;
  }
  // Both ends of a year are exercised: most plans compute, many fail.
  EXPECT_GT(computed, count / 2);
  EXPECT_GT(count - computed, count / 10);
}

// Values that fail alone, the rest of their year finite: each must stop the computation where
// it stops the reference. Loans as short as the case allows, so that no later year fails in its
// place.
TEST(LoanCostSideBySide, ValuesThatFailAlone) {
  constexpr float HUGE_POINTS = 1e38f;
  const struct {
    const char* what;
    PlanBuilder plan;
  } cases[] = {
      // Refinance points cancelled by origination points: nothing is paid or deducted, but the
      // deduction to date is beyond a single.
      {"refinance deduction to date", PlanBuilder()
                                          .years(1)
                                          .principal(100000)
                                          .rate(10)
                                          .refinancePoints(HUGE_POINTS, 1)
                                          .originationPoints(-HUGE_POINTS)},
      // A negative balance repaid against direct costs near the largest single, deflated by half:
      // the cost with the principal stays within a single, the one without it does not.
      {"deflated cost less principal",
       PlanBuilder().years(1).principal(-3e38f).rate(10).inflation(-50).directCosts(3.3e38f)},
      // The same in two years: the sum of the costs without the principal is beyond a single,
      // the sums with the principal or deflated (inflation of 100 %) are not.
      {"cumulative cost less principal", PlanBuilder()
                                             .years(2)
                                             .principal(-3e38f)
                                             .rate(10)
                                             .inflation(100)
                                             .directCosts(3e38f, 1)
                                             .directCosts(3e38f, 2)},
  };
  for (const auto& c : cases) {
    bool computed = true;
    EXPECT_EQ(sideBySide(c.plan.plan(), ComputationAdjustments{}, computed), "") << c.what;
    EXPECT_FALSE(computed) << c.what;
  }
}

}  // namespace
