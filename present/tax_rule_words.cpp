/*
 * Turns the three amounts of a tax saving rule into an English sentence and into a JSON object;
 * the two functions share nothing but the rule they read.
 */
#include "present/tax_rule_words.h"

#include <cmath>

#include "present/money_text.h"

namespace {

// "$32,200", or "$32,200.50" where the amount has cents.
std::string dollars(float amount) {
  // An amount equal to its floor has no cents: 32200 is whole, 32200.5 is not.
  return std::floor(amount) == amount ? wholeDollars(amount) : dollarsAndCents(amount);
}

}  // namespace

std::string taxRuleSentence(const TaxSavingRule& rule) {
  // Either branch leaves its bracket open; the text that follows `others` in the return closes it.
  std::string others = rule.otherDeductions == 0 ? "with no other deductions (it grows"
                                                 : "with " + dollars(rule.otherDeductions) +
                                                       " of other deductions (both grow";
  return "Tax saving above a standard deduction of " + dollars(rule.standardDeduction) + ", " +
         others + " with inflation from year 1), on the interest and points of the first " +
         dollars(rule.interestLimit) + " of the balance.";
}

void appendTaxRuleJson(JsonWriter& json, const std::optional<TaxSavingRule>& rule) {
  // Without a rule a value is still written, since a JSON key cannot stand without one.
  if (!rule) {
    jsonNull(json);
    return;
  }
  jsonBeginObject(json, true);
  jsonKey(json, "standard_deduction_dollars");
  jsonMoney(json, rule->standardDeduction);
  jsonKey(json, "other_deductions_dollars");
  jsonMoney(json, rule->otherDeductions);
  jsonKey(json, "interest_limit_dollars");
  jsonMoney(json, rule->interestLimit);
  jsonEnd(json);
}
