/*
 * Turns the text of the tax saving and finance charge options into amounts, stopping at the first
 * bad one with its usage problem. Each amount goes through dollarsOf, which settles what counts as
 * a number; the callers add their own limits, such as refusing a negative deduction. Giving no
 * option is a success with nothing set, so a caller must test the result for failure before it
 * looks at the rule or the charges.
 */
#include "cli/tax_options.h"

#include <cmath>

#include "cli/typed_numbers.h"
#include "engine/number_syntax.h"
#include "help/messages.h"

namespace {

// The amount of a deduction or limit option into `amount` where given; false, with the problem,
// for one that is not dollars of 0 or more.
bool readAmount(const CommandArguments& arguments, const OptionSpec& option, float& amount,
                std::string& problem) {
  std::optional<std::string> text = arguments.value(option.name);
  // An option not given leaves `amount` at the default the rule was made with.
  if (!text) return true;
  std::optional<float> dollars = dollarsOf(*text);
  if (!dollars || *dollars < 0) {
    problem = namedProblem(
        std::string(option.name) + " " + std::string(message::TAX_AMOUNT_NOT_DOLLARS), *text);
    return false;
  }
  amount = *dollars;
  return true;
}

}  // namespace

std::optional<float> dollarsOf(std::string_view text) {
  // The number must span the whole text: "1500x" has a prefix of 4 in 5 characters and is refused.
  if (text.empty() || numberPrefixLength(text) != text.size()) return std::nullopt;
  std::optional<float> value = numberValue(text);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

bool hasTaxSavingOptions(const CommandArguments& arguments) {
  for (const OptionSpec& option :
       {STANDARD_DEDUCTION_OPTION, OTHER_DEDUCTIONS_OPTION, INTEREST_LIMIT_OPTION}) {
    if (arguments.value(option.name)) return true;
  }
  return false;
}

bool readTaxSavingRule(const CommandArguments& arguments, std::optional<TaxSavingRule>& rule,
                       std::string& problem) {
  rule.reset();
  if (!hasTaxSavingOptions(arguments)) return true;
  if (!arguments.value(STANDARD_DEDUCTION_OPTION.name)) {
    problem = message::TAX_OPTIONS_NEED_STANDARD_DEDUCTION;
    return false;
  }
  // Filled apart from `rule`, which therefore stays empty when a later amount fails.
  TaxSavingRule given;
  if (!readAmount(arguments, STANDARD_DEDUCTION_OPTION, given.standardDeduction, problem) ||
      !readAmount(arguments, OTHER_DEDUCTIONS_OPTION, given.otherDeductions, problem) ||
      !readAmount(arguments, INTEREST_LIMIT_OPTION, given.interestLimit, problem)) {
    return false;
  }
  rule = given;
  return true;
}

std::optional<std::vector<std::optional<float>>> financeChargesOf(const CommandArguments& arguments,
                                                                  std::size_t planFiles,
                                                                  std::string& problem) {
  std::vector<std::optional<float>> charges(planFiles);
  std::optional<std::string> text = arguments.value(FINANCE_CHARGES_OPTION.name);
  if (!text) return charges;
  std::vector<std::string_view> items = commaItems(*text);
  for (std::size_t place = 0; place < items.size(); ++place) {
    std::string_view item = items[place];
    // Skipped before the place is checked, so an empty item past the last plan file is no error.
    // For three files "1500,,-200" gives 1500, none and -200.
    if (item.empty()) continue;
    if (place >= planFiles) {
      problem = namedProblem(message::FINANCE_CHARGES_BEYOND_PLAN_FILES, *text);
      return std::nullopt;
    }
    charges[place] = dollarsOf(item);
    if (!charges[place]) {
      problem = namedProblem(message::FINANCE_CHARGES_NOT_DOLLARS, item);
      return std::nullopt;
    }
  }
  return charges;
}
