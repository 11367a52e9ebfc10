#include "engine/loan_cost.h"

#include <array>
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

}  // namespace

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
  float refinanceDeductionToDate = 0;  // dollars a year, from all refinance points paid so far
  const double loanYears = plan.loanYears;

  for (std::size_t y = 1; y < stop; ++y) {
    const double r = plan.interestRate[y];
    const double yearsBefore = double(y - 1);

    // A new payment spreads the balance over the months left from the start of the year.
    if (newPayment(plan, y)) {
      const double growth = powers.overTerm[y];
      if (!std::isfinite(powers.monthsToAmortize[y]) || !std::isfinite(growth)) return false;
      const double balance = plan.remainingPrincipal[y - 1];
      if (!store(plan.monthlyPayment[y], balance * r / ((1 - growth) * 1200))) return false;
    } else {
      plan.monthlyPayment[y] = plan.monthlyPayment[y - 1];
    }

    const double B = plan.remainingPrincipal[y - 1];
    const double payment = plan.monthlyPayment[y];
    const double q = powers.overYear[y];  // stays in double: rounding it moves the balance by cents
    if (!std::isfinite(q)) return false;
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
