#pragma once
// The tax saving of a year by a TaxSavingRule (engine/loan_plan.h): the bracket on the deductions
// that the interest and points add above the higher of the standard deduction and the buyer's
// other deductions. Each is worked out in double from the stored singles it is given.

#include "engine/loan_plan.h"

// The share of a year's interest and points that is deductible: the limit over the year's average
// balance (the mean of its balances at start and end) where that balance is higher, else all.
double deductibleShare(const TaxSavingRule& rule, double startBalance, double endBalance);

// bracket / 100 x (max(D, X + deductions) - max(D, X)), D and X the rule's two deductions times
// `priceLevel`, the price level at the end of the year before.
double taxSavingAbove(const TaxSavingRule& rule, double bracketPercent, double deductions,
                      double priceLevel);
