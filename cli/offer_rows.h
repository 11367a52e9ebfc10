#pragma once
// The rows of an offers file: a header of plan inputs' names (those of the plan command's
// options, "_" or "-" between words), then one offer a row, its fields applied to a base plan as
// `plan --from` applies options; an empty field keeps the base plan's value. The file's problems
// are named by its line (the header is line 1) and a row's title: "OFFERS.csv line 3 (Harbor)".

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/loan_plan.h"

struct OfferRow {
  std::string label;  // how the messages name it: "OFFERS.csv line 3 (Harbor)"
  std::string name;   // how the output names it: its title, else "OFFER n" for the n-th row
  LoanPlan plan;
  // The names of the tax and inflation columns that the row gives, as the header has them.
  std::vector<std::string> controlInputs;
  // The prepaid finance charges of its finance_charges column, as its Loan Estimate gives them.
  std::optional<float> financeCharges;
};

// The column of an offers file's rows that holds the offer's prepaid finance charges.
inline constexpr std::string_view FINANCE_CHARGES_COLUMN = "finance_charges";

// The offers of the file's rows applied to `base`, each warning on `err` as it comes; nullopt
// when all are taken, else the exit status after the message on `err`: 2 for a header or a row
// that is refused, 1 for a file that cannot be read or is not CSV.
std::optional<int> readOfferRows(const std::string& csvName, const LoanPlan& base,
                                 std::vector<OfferRow>& rows, std::ostream& err);

// The warning for a row whose tax bracket or inflation, given in its columns, differs from that
// of the controlling plan, which every offer is compared under: it names the row and the
// control, and says how the control is chosen.
void warnOfUnusedControlInputs(const OfferRow& row, const LoanPlan& control,
                               const std::string& controlLabel, bool taxFrom, std::ostream& err);
