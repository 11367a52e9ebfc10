#pragma once
// The cost computation: the plan's inputs become its year-by-year result schedules.

#include "engine/loan_plan.h"

// Fills years 1 .. stopYear - 1 of every result schedule (element 0 of the cumulative schedules
// 0, of inflationFactor 1), amortizing monthly and re-amortizing the balance over the months
// left whenever a year's rate differs from the year before. Each value is computed in double
// from the stored singles and rounded to single once, when stored.
// Uses adjustments.yearOnePointsAdjustment, adjustments.carriedRefinanceDeduction once when
// applyCarriedDeduction is set (which it then clears), and the tax saving rule where one is given.
// Returns false on an arithmetic failure (a division by zero, an overflow, an invalid power):
// the values stored before the failing one stay, nothing after it is written. A stopYear outside
// 2..61 fails before anything is written.
bool computeLoanCost(LoanPlan& plan, ComputationAdjustments& adjustments);
