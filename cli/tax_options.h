#pragma once
// The options of a buyer's tax saving and Loan Estimate, read from the arguments of report,
// compare and offers: --standard-deduction D, --other-deductions X and --interest-limit L make
// the tax saving rule (engine/loan_plan.h); --finance-charges V1,V2,... gives the offers' plan
// files their prepaid finance charges.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_options.h"
#include "engine/loan_plan.h"

inline constexpr OptionSpec STANDARD_DEDUCTION_OPTION = {"--standard-deduction", true};
inline constexpr OptionSpec OTHER_DEDUCTIONS_OPTION = {"--other-deductions", true};
inline constexpr OptionSpec INTEREST_LIMIT_OPTION = {"--interest-limit", true};
inline constexpr OptionSpec FINANCE_CHARGES_OPTION = {"--finance-charges", true};

// The rule of the options: none without them (`rule` nullopt); false, with the usage problem in
// `problem`, for an amount that is not dollars of 0 or more, or the other two options without
// --standard-deduction. The other deductions are 0 and the limit $750,000 where not given.
bool readTaxSavingRule(const CommandArguments& arguments, std::optional<TaxSavingRule>& rule,
                       std::string& problem);

// Whether any of the rule's options is given.
bool hasTaxSavingOptions(const CommandArguments& arguments);

// Dollars written as a number (the plan file's syntax: 1500, 1500.50, -1100, 1E3); nullopt for
// anything else or an amount beyond the single range.
std::optional<float> dollarsOf(std::string_view text);

// The amounts of --finance-charges, one for each of `planFiles` plan files in order, an empty
// place (or one not given) for none; nullopt with the usage problem in `problem` for an amount
// that is not dollars, or one beyond the plan files. A lender's credit may make one negative.
std::optional<std::vector<std::optional<float>>> financeChargesOf(const CommandArguments& arguments,
                                                                  std::size_t planFiles,
                                                                  std::string& problem);
