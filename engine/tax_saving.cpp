#include "engine/tax_saving.h"

namespace {

// The higher of the two; a NaN `a` stays NaN, so that a failed figure is not hidden.
double higher(double a, double b) {
  return a < b ? b : a;
}

}  // namespace

double deductibleShare(const TaxSavingRule& rule, double startBalance, double endBalance) {
  const double average = (startBalance + endBalance) / 2;
  const double limit = rule.interestLimit;
  return average > limit ? limit / average : 1;
}

double taxSavingAbove(const TaxSavingRule& rule, double bracketPercent, double deductions,
                      double priceLevel) {
  const double standard = double(rule.standardDeduction) * priceLevel;
  const double others = double(rule.otherDeductions) * priceLevel;
  return bracketPercent / 100 * (higher(others + deductions, standard) - higher(others, standard));
}
