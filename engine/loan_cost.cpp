#include "engine/loan_cost.h"

#include <cmath>

namespace {

// Rounds a result to single for storing; false, storing nothing, when it is not a finite single:
// every overflow, division by zero and invalid power of the computation ends up here.
bool store(float& target, double value) {
  float rounded = static_cast<float>(value);
  if (!std::isfinite(rounded)) return false;
  target = rounded;
  return true;
}

// (1 + r / 1200) ^ exponent, the monthly growth at the yearly rate r percent; false when it is
// not finite.
bool monthlyGrowth(float rate, double exponent, double& power) {
  power = std::pow(1 + double(rate) / 1200, exponent);
  return std::isfinite(power);
}

}  // namespace

bool computeLoanCost(LoanPlan& plan, ComputationAdjustments& adjustments) {
  if (plan.stopYear < 2 || plan.stopYear > MAX_LOAN_YEARS + 1) return false;
  plan.cumulativeCost[0] = 0;
  plan.cumulativeCostAdjusted[0] = 0;
  plan.cumulativeCostLessPrincipal[0] = 0;
  plan.cumulativeCostLessPrincipalAdjusted[0] = 0;
  plan.inflationFactor[0] = 1;
  float refinanceDeductionToDate = 0;  // dollars a year, from all refinance points paid so far
  float monthsToAmortize = 0;
  if (!store(monthsToAmortize, double(plan.loanYears) * 12)) return false;
  const double loanYears = plan.loanYears;

  for (std::size_t y = 1; y < static_cast<std::size_t>(plan.stopYear); ++y) {
    const double r = plan.interestRate[y];
    const double yearsBefore = double(y - 1);

    // The payment is recomputed in year 1 and in every year whose rate differs (exactly) from
    // the year before, over the months left from the start of the year.
    if (y == 1 || plan.interestRate[y] != plan.interestRate[y - 1]) {
      if (y > 1 && !store(monthsToAmortize, (loanYears - yearsBefore) * 12)) return false;
      double growth = 0;
      if (!monthlyGrowth(plan.interestRate[y], -double(monthsToAmortize), growth)) return false;
      const double balance = plan.remainingPrincipal[y - 1];
      if (!store(plan.monthlyPayment[y], balance * r / ((1 - growth) * 1200))) return false;
    } else {
      plan.monthlyPayment[y] = plan.monthlyPayment[y - 1];
    }

    const double B = plan.remainingPrincipal[y - 1];
    const double payment = plan.monthlyPayment[y];
    double q = 0;  // stays in double: rounding it moves the balance by cents
    if (!monthlyGrowth(plan.interestRate[y], -12, q)) return false;
    if (!store(plan.remainingPrincipal[y], (B + payment * (1200 * q - 1200) / r) / q)) return false;
    if (!store(plan.principalPaid[y], B - double(plan.remainingPrincipal[y]))) return false;
    if (!store(plan.interestPaid[y], payment * 12 - double(plan.principalPaid[y]))) return false;

    const double origination = plan.originationPoints[y];
    const double refinance = plan.refinancePoints[y];
    if (!store(plan.pointsPaid[y], (origination + refinance) * B / 100)) return false;
    if (y == 1 && !store(plan.pointsPaid[1], double(plan.pointsPaid[1]) +
                                                 double(adjustments.yearOnePointsAdjustment))) {
      return false;
    }
    // This year's refinance deduction: the points paid now spread over the years left (this one
    // included), plus the shares of earlier payments. Stays in double until stored.
    const double T =
        refinance * B / ((loanYears - yearsBefore) * 100) + double(refinanceDeductionToDate);
    if (!std::isfinite(T)) return false;
    if (!store(plan.deductiblePoints[y], B * origination / 100 + T)) return false;
    if (y == 1 && adjustments.applyCarriedDeduction == 1) {
      if (!store(plan.deductiblePoints[1], double(plan.deductiblePoints[1]) +
                                               double(adjustments.carriedRefinanceDeduction))) {
        return false;
      }
      adjustments.applyCarriedDeduction = 0;
    }
    if (!store(refinanceDeductionToDate, T)) return false;

    if (!store(plan.interestAndPointsPaid[y],
               double(plan.pointsPaid[y]) + double(plan.interestPaid[y]))) {
      return false;
    }
    if (!store(plan.taxSaving[y],
               (double(plan.deductiblePoints[y]) + double(plan.interestPaid[y])) *
                   double(plan.taxBracket[y]) / 100)) {
      return false;
    }
    const double paidAndSaved = double(plan.interestAndPointsPaid[y]) - double(plan.taxSaving[y]);
    float costLessPrincipal = 0;
    if (!store(costLessPrincipal, paidAndSaved + double(plan.directCosts[y]))) return false;
    if (!store(plan.annualCost[y],
               paidAndSaved + double(plan.principalPaid[y]) + double(plan.directCosts[y]))) {
      return false;
    }

    if (!store(plan.inflationFactor[y],
               (double(plan.inflationRate[y]) / 100 + 1) * double(plan.inflationFactor[y - 1]))) {
      return false;
    }
    const double factor = plan.inflationFactor[y];
    if (!store(plan.cumulativeCost[y],
               double(plan.cumulativeCost[y - 1]) + double(plan.annualCost[y]))) {
      return false;
    }
    if (!store(plan.annualCostAdjusted[y], double(plan.annualCost[y]) / factor)) return false;
    if (!store(plan.cumulativeCostAdjusted[y],
               double(plan.cumulativeCostAdjusted[y - 1]) + double(plan.annualCostAdjusted[y]))) {
      return false;
    }
    if (!store(plan.cumulativeCostLessPrincipal[y],
               double(plan.cumulativeCostLessPrincipal[y - 1]) + double(costLessPrincipal))) {
      return false;
    }
    float deflatedCostLessPrincipal = 0;
    if (!store(deflatedCostLessPrincipal, double(costLessPrincipal) / factor)) return false;
    if (!store(plan.cumulativeCostLessPrincipalAdjusted[y],
               double(plan.cumulativeCostLessPrincipalAdjusted[y - 1]) +
                   double(deflatedCostLessPrincipal))) {
      return false;
    }
  }
  return true;
}
