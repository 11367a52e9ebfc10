#pragma once
// Worked example 1 of the cost computation, for tests of the report's targets.

#include <string>
#include <vector>

#include "engine/loan_plan.h"
#include "engine/report_sink.h"
#include "testing/plan_builder.h"

// 100,000 dollars over 30 years at 10 %, tax bracket 28, inflation 4, origination points 2 and
// direct costs of 450 in year 1, titled "EXAMPLE ONE"; computed. Its inputs as a builder, for a
// plan that differs from it in a few.
LoanPlan workedExampleOne();
PlanBuilder workedExampleOneInputs();

// The lines of the loan cost report of `plan` for the target, as any sink receives them.
std::vector<std::string> reportLines(const LoanPlan& plan, OutputTarget target);
