#include "engine/loan_cost.h"

#include <cmath>

#include "engine/loan_cost_bound.h"
#include "engine/tax_saving.h"

namespace {

// Year 1 and every year whose rate differs (exactly) from the year before compute a new payment.
bool newPayment(const LoanPlan& plan, std::size_t y) {
  return y == 1 || plan.interestRate[y] != plan.interestRate[y - 1];
}

// The powers of the rate in force, worked out in the years of a new payment.
struct Powers {
  float monthsToAmortize = 0;  // from the start of the year to the end of the loan
  double overTerm = 0;         // (1 + r / 1200) ^ -monthsToAmortize
  double overYear = 0;         // (1 + r / 1200) ^ -12
};

Powers powersOf(const LoanPlan& plan, std::size_t y) {
  const double monthlyFactor = 1 + double(plan.interestRate[y]) / 1200;
  Powers powers;
  powers.monthsToAmortize = static_cast<float>((double(plan.loanYears) - double(y - 1)) * 12);
  powers.overTerm = std::pow(monthlyFactor, -double(powers.monthsToAmortize));
  powers.overYear = std::pow(monthlyFactor, -12);
  return powers;
}

// One year's values in the order they are stored: the plan's own slots of the year (float&), or
// values held until their step has passed its test (float). Three are working values besides the
// plan: the refinance deduction to date (dollars a year, from all refinance points paid so far)
// passes to the next year, the cost without the principal repaid and its deflated form stay in the
// year.
template <class Value>
struct YearValues {
  Value monthlyPayment;
  Value remainingPrincipal;
  Value principalPaid;
  Value interestPaid;
  Value pointsPaid;
  Value deductiblePoints;
  Value refinanceDeductionToDate;
  Value interestAndPointsPaid;
  Value taxSaving;
  Value costLessPrincipal;
  Value annualCost;
  Value inflationFactor;
  Value cumulativeCost;
  Value annualCostAdjusted;
  Value cumulativeCostAdjusted;
  Value cumulativeCostLessPrincipal;
  Value deflatedCostLessPrincipal;
  Value cumulativeCostLessPrincipalAdjusted;
};

// What passes from year to year besides the plan.
struct Computation {
  LoanPlan& plan;
  ComputationAdjustments& adjustments;
  Powers powers;
  float refinanceDeductionToDate = 0;
};

// A year is worked out one of two ways from the same formulas. TESTED: each value is tested as
// it is stored, and the first that is not a finite single (every overflow, division by zero and
// invalid power ends up there) or a power kept in double that is not finite stops the year and
// the computation: what was stored before stays, nothing after it is written. Untested: every
// value is stored as it comes, and the caller tests the year as a whole.
template <bool TESTED>
bool finite(double value) {
  return !TESTED || std::isfinite(value);
}

template <bool TESTED>
bool store(float& target, double value) {
  const float rounded = static_cast<float>(value);
  if (!finite<TESTED>(rounded)) return false;
  target = rounded;
  return true;
}

// The monthly payment of year y: last year's while the rate stays, else a new one that spreads
// the balance B over the months left from the start of the year.
template <bool TESTED, class Value>
bool monthlyPayment(const Computation& c, std::size_t y, double B, double r, YearValues<Value>& v) {
  const LoanPlan& plan = c.plan;
  if (!newPayment(plan, y)) {
    v.monthlyPayment = plan.monthlyPayment[y - 1];
    return true;
  }
  const double growth = c.powers.overTerm;
  return finite<TESTED>(c.powers.monthsToAmortize) && finite<TESTED>(growth) &&
         store<TESTED>(v.monthlyPayment, B * r / ((1 - growth) * 1200));
}

// The payment, then the balance left after the year's 12 payments, the principal and the
// interest paid.
template <bool TESTED, class Value>
bool payment(const Computation& c, std::size_t y, YearValues<Value>& v) {
  const LoanPlan& plan = c.plan;
  const double r = plan.interestRate[y];
  const double B = plan.remainingPrincipal[y - 1];
  if (!monthlyPayment<TESTED>(c, y, B, r, v)) return false;
  const double payment = v.monthlyPayment;
  const double q = c.powers.overYear;  // stays in double: rounding it moves the balance by cents
  return finite<TESTED>(q) &&
         store<TESTED>(v.remainingPrincipal, (B + payment * (1200 * q - 1200) / r) / q) &&
         store<TESTED>(v.principalPaid, B - double(v.remainingPrincipal)) &&
         store<TESTED>(v.interestPaid, payment * 12 - double(v.principalPaid));
}

// The points paid this year and the points it may deduct; year 1's points include the
// adjustment, and its deductible points the carried refinance deduction when it is to be
// applied. Only a tested year clears that: it stays pending when the sum cannot be stored.
template <bool TESTED, class Value>
bool pointsAndDeductions(Computation& c, std::size_t y, YearValues<Value>& v) {
  const LoanPlan& plan = c.plan;
  ComputationAdjustments& adjustments = c.adjustments;
  const double B = plan.remainingPrincipal[y - 1];
  const double origination = plan.originationPoints[y];
  const double refinance = plan.refinancePoints[y];
  // This year's refinance deduction: the points paid now spread over the years left (this one
  // included), plus the shares of earlier payments. Stays in double until stored.
  const double T = refinance * B / ((double(plan.loanYears) - double(y - 1)) * 100) +
                   double(c.refinanceDeductionToDate);
  if (!store<TESTED>(v.pointsPaid, (origination + refinance) * B / 100)) return false;
  if (y == 1 && !store<TESTED>(v.pointsPaid, double(v.pointsPaid) +
                                                 double(adjustments.yearOnePointsAdjustment))) {
    return false;
  }
  if (!finite<TESTED>(T) || !store<TESTED>(v.deductiblePoints, B * origination / 100 + T)) {
    return false;
  }
  if (y == 1 && adjustments.applyCarriedDeduction) {
    if (!store<TESTED>(v.deductiblePoints, double(v.deductiblePoints) +
                                               double(adjustments.carriedRefinanceDeduction))) {
      return false;
    }
    if constexpr (TESTED) adjustments.applyCarriedDeduction = false;
  }
  return store<TESTED>(v.refinanceDeductionToDate, T);
}

// The tax saved on the deductible points and the interest: the bracket on all of them, or by the
// rule, on what their share under the interest limit adds above the standard deduction.
template <class Value>
double taxSaving(const Computation& c, std::size_t y, const YearValues<Value>& v) {
  const LoanPlan& plan = c.plan;
  const double deductions = double(v.deductiblePoints) + double(v.interestPaid);
  const std::optional<TaxSavingRule>& rule = c.adjustments.taxSavingRule;
  if (!rule) return deductions * double(plan.taxBracket[y]) / 100;
  const double share =
      deductibleShare(*rule, plan.remainingPrincipal[y - 1], double(v.remainingPrincipal));
  return taxSavingAbove(*rule, plan.taxBracket[y], deductions * share, plan.inflationFactor[y - 1]);
}

// The tax saved, and what the year costs: the cash paid less the tax saved, with and without the
// principal repaid.
template <bool TESTED, class Value>
bool taxAndCost(const Computation& c, std::size_t y, YearValues<Value>& v) {
  const LoanPlan& plan = c.plan;
  if (!store<TESTED>(v.interestAndPointsPaid, double(v.pointsPaid) + double(v.interestPaid)) ||
      !store<TESTED>(v.taxSaving, taxSaving(c, y, v))) {
    return false;
  }
  const double paidAndSaved = double(v.interestAndPointsPaid) - double(v.taxSaving);
  return store<TESTED>(v.costLessPrincipal, paidAndSaved + double(plan.directCosts[y])) &&
         store<TESTED>(v.annualCost,
                       paidAndSaved + double(v.principalPaid) + double(plan.directCosts[y]));
}

// The price level at the end of the year, the cumulative costs, and the year's costs deflated by
// that price level.
template <bool TESTED, class Value>
bool inflation(const Computation& c, std::size_t y, YearValues<Value>& v) {
  const LoanPlan& plan = c.plan;
  if (!store<TESTED>(v.inflationFactor, (double(plan.inflationRate[y]) / 100 + 1) *
                                            double(plan.inflationFactor[y - 1]))) {
    return false;
  }
  const double factor = v.inflationFactor;
  return store<TESTED>(v.cumulativeCost,
                       double(plan.cumulativeCost[y - 1]) + double(v.annualCost)) &&
         store<TESTED>(v.annualCostAdjusted, double(v.annualCost) / factor) &&
         store<TESTED>(v.cumulativeCostAdjusted,
                       double(plan.cumulativeCostAdjusted[y - 1]) + double(v.annualCostAdjusted)) &&
         store<TESTED>(
             v.cumulativeCostLessPrincipal,
             double(plan.cumulativeCostLessPrincipal[y - 1]) + double(v.costLessPrincipal)) &&
         store<TESTED>(v.deflatedCostLessPrincipal, double(v.costLessPrincipal) / factor) &&
         store<TESTED>(v.cumulativeCostLessPrincipalAdjusted,
                       double(plan.cumulativeCostLessPrincipalAdjusted[y - 1]) +
                           double(v.deflatedCostLessPrincipal));
}

template <bool TESTED, class Value>
bool year(Computation& c, std::size_t y, YearValues<Value>& v) {
  return payment<TESTED>(c, y, v) && pointsAndDeductions<TESTED>(c, y, v) &&
         taxAndCost<TESTED>(c, y, v) && inflation<TESTED>(c, y, v);
}

// Whether a sum of values is finite: exactly when each is, but where the sum overflows. (An
// infinity or NaN among them makes the sum one; a sum of finite values that overflows sends a
// year that would pass to be worked out again tested, which computes it all the same.)
template <class... Values>
bool finiteSum(Values... values) {
  return std::isfinite((values + ...));
}

// The year untested, a step at a time, each step's values held until they pass one test
// together and then stored; false where a step may have failed tested. A value that is not
// finite carries into every sum, difference, product and dividend it enters, so the values a
// step tests are reached by every other value of the step: they are all finite only when every
// value of the step is. What passes to the next year is kept only when the whole year has
// passed.
bool untestedYear(Computation& c, std::size_t y, bool newPowers) {
  LoanPlan& plan = c.plan;
  const Powers& powers = c.powers;
  YearValues<float> v{};
  payment<false>(c, y, v);
  if (newPowers && !finiteSum(double(powers.monthsToAmortize), powers.overTerm, powers.overYear)) {
    return false;
  }
  if (!std::isfinite(v.interestPaid)) return false;
  plan.monthlyPayment[y] = v.monthlyPayment;
  plan.remainingPrincipal[y] = v.remainingPrincipal;
  plan.principalPaid[y] = v.principalPaid;
  plan.interestPaid[y] = v.interestPaid;

  pointsAndDeductions<false>(c, y, v);
  if (!finiteSum(v.pointsPaid, v.deductiblePoints, v.refinanceDeductionToDate)) return false;
  plan.pointsPaid[y] = v.pointsPaid;
  plan.deductiblePoints[y] = v.deductiblePoints;

  taxAndCost<false>(c, y, v);
  if (!finiteSum(v.costLessPrincipal, v.annualCost)) return false;
  plan.interestAndPointsPaid[y] = v.interestAndPointsPaid;
  plan.taxSaving[y] = v.taxSaving;
  plan.annualCost[y] = v.annualCost;

  inflation<false>(c, y, v);
  if (!finiteSum(v.inflationFactor, v.cumulativeCost, v.cumulativeCostAdjusted,
                 v.cumulativeCostLessPrincipal, v.cumulativeCostLessPrincipalAdjusted)) {
    return false;
  }
  plan.inflationFactor[y] = v.inflationFactor;
  plan.annualCostAdjusted[y] = v.annualCostAdjusted;
  plan.cumulativeCost[y] = v.cumulativeCost;
  plan.cumulativeCostAdjusted[y] = v.cumulativeCostAdjusted;
  plan.cumulativeCostLessPrincipal[y] = v.cumulativeCostLessPrincipal;
  plan.cumulativeCostLessPrincipalAdjusted[y] = v.cumulativeCostLessPrincipalAdjusted;

  c.refinanceDeductionToDate = v.refinanceDeductionToDate;
  if (y == 1) c.adjustments.applyCarriedDeduction = false;
  return true;
}

// The year straight into the plan's slots.
template <bool TESTED>
bool yearInPlan(Computation& c, std::size_t y) {
  LoanPlan& plan = c.plan;
  float costLessPrincipal = 0;
  float deflatedCostLessPrincipal = 0;
  YearValues<float&> slots{plan.monthlyPayment[y],
                           plan.remainingPrincipal[y],
                           plan.principalPaid[y],
                           plan.interestPaid[y],
                           plan.pointsPaid[y],
                           plan.deductiblePoints[y],
                           c.refinanceDeductionToDate,
                           plan.interestAndPointsPaid[y],
                           plan.taxSaving[y],
                           costLessPrincipal,
                           plan.annualCost[y],
                           plan.inflationFactor[y],
                           plan.cumulativeCost[y],
                           plan.annualCostAdjusted[y],
                           plan.cumulativeCostAdjusted[y],
                           plan.cumulativeCostLessPrincipal[y],
                           deflatedCostLessPrincipal,
                           plan.cumulativeCostLessPrincipalAdjusted[y]};
  return year<TESTED>(c, y, slots);
}

// The years to compute, 1 .. stop - 1, with element 0 of the schedules set; 0 when the stop year
// is outside the schedules.
std::size_t start(LoanPlan& plan) {
  if (plan.stopYear < 2 || plan.stopYear > MAX_LOAN_YEARS + 1) return 0;
  plan.cumulativeCost[0] = 0;
  plan.cumulativeCostAdjusted[0] = 0;
  plan.cumulativeCostLessPrincipal[0] = 0;
  plan.cumulativeCostLessPrincipalAdjusted[0] = 0;
  plan.inflationFactor[0] = 1;
  return static_cast<std::size_t>(plan.stopYear);
}

}  // namespace

// Each year is worked out untested; one that does not pass is worked out again tested, which
// stores what it would have stored (the steps before the failing one again, the same values) and
// stops where it fails.
bool computeLoanCost(LoanPlan& plan, ComputationAdjustments& adjustments) {
  const std::size_t stop = start(plan);
  if (stop == 0) return false;
  Computation c{plan, adjustments, {}};
  for (std::size_t y = 1; y < stop; ++y) {
    const bool newPowers = newPayment(plan, y);
    if (newPowers) c.powers = powersOf(plan, y);
    if (!untestedYear(c, y, newPowers) && !yearInPlan<true>(c, y)) return false;
  }
  return true;
}

void computeLoanCostUntested(LoanPlan& plan, ComputationAdjustments& adjustments) {
  const std::size_t stop = start(plan);
  Computation c{plan, adjustments, {}};
  for (std::size_t y = 1; y < stop; ++y) {
    if (newPayment(plan, y)) c.powers = powersOf(plan, y);
    yearInPlan<false>(c, y);
  }
}
