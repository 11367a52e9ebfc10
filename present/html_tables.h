#pragma once
// The report's year tables on a page, made from the plan's figures: a column a figure of the
// report's table, headed by the figure's page heading, each cell the figure's text in the
// report's own mask, without its padding; the totals in the table's foot.

#include <string>
#include <string_view>

#include "engine/loan_plan.h"

// The three tables of the computed plan, each captioned "<name>: ...", the cost table with the
// two total loan costs in its foot.
void appendPlanTables(std::string& out, const LoanPlan& plan, std::string_view name);
// The cost table over `years` rows without a foot, as a comparison used the plan.
void appendCostTable(std::string& out, const LoanPlan& plan, int years, std::string_view caption);
