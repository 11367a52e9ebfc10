#pragma once
// What every output that uses a tax saving rule says of it: a sentence for the texts and pages,
// and the JSON's "tax_saving_rule" object.

#include <optional>
#include <string>

#include "engine/loan_plan.h"
#include "present/json_writer.h"

// "Tax saving above a standard deduction of $32,200, with $12,000 of other deductions (both grown
// with inflation from year 1), on the interest and points of the first $750,000 of the balance."
std::string taxRuleSentence(const TaxSavingRule& rule);

// {"standard_deduction_dollars": ..., "other_deductions_dollars": ..., "interest_limit_dollars":
// ...}, the value of a member named "tax_saving_rule"; null without a rule.
void appendTaxRuleJson(JsonWriter& json, const std::optional<TaxSavingRule>& rule);
