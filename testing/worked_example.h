#pragma once
// Worked example 1 of the cost computation, for tests of the report's targets.

#include <string>
#include <vector>

#include "engine/loan_plan.h"
#include "engine/report_sink.h"

// 100,000 dollars over 30 years at 10 %, tax bracket 28, inflation 4, origination points 2 and
// direct costs of 450 in year 1, titled "EXAMPLE ONE"; computed.
LoanPlan workedExampleOne();

// The lines of the loan cost report of `plan` for the target, as any sink receives them.
std::vector<std::string> reportLines(const LoanPlan& plan, OutputTarget target);
