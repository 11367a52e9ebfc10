#pragma once
// The cost computation's arithmetic alone, the yardstick its benchmark measures it against.

#include "engine/loan_plan.h"

// The values computeLoanCost stores where it succeeds, worked out without any test of
// finiteness: where it would fail, this stores infinities and NaNs and goes on. For benchmarks;
// the program computes with computeLoanCost.
void computeLoanCostUntested(LoanPlan& plan, ComputationAdjustments& adjustments);
