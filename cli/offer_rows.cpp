/*
 * Reads a CSV file of loan offers into plans, each row changing a base plan. readOfferRows checks
 * the header once through headerInputs, then hands each further record to offerOfRow, which relies
 * on inputs[c] and header.fields[c] describing the same column. A problem is written to err and
 * ends the reading with an exit status; nullopt means success. Rows also remember their tax and
 * inflation columns, which warnOfUnusedControlInputs later holds against the plan whose rates the
 * comparison uses.
 */
#include "cli/offer_rows.h"

#include <algorithm>
#include <set>

#include "cli/command_line.h"
#include "cli/command_output.h"
#include "cli/csv_records.h"
#include "cli/plan_input.h"
#include "cli/plan_options.h"
#include "cli/tax_options.h"
#include "help/messages.h"
#include "text/display_text.h"

namespace {

// The header's inputs, each once, in the plan command's names; nullopt after the message.
std::optional<std::vector<std::string_view>> headerInputs(const std::string& csvName,
                                                          const CsvRecord& header,
                                                          std::ostream& err) {
  std::vector<std::string_view> inputs;
  std::set<std::string_view> seen;
  std::string place = csvName + " line " + std::to_string(header.line) + ": ";
  for (const std::string& column : header.fields) {
    std::optional<std::string_view> input = column == FINANCE_CHARGES_COLUMN
                                                ? std::optional(FINANCE_CHARGES_COLUMN)
                                                : planInputNamed(column);
    if (!input) {
      err << "lendaxis: " << place << message::unknownColumn(column) << '\n';
      return std::nullopt;
    }
    // The set holds the input that a heading resolves to, not its text, so two headings for one
    // input count as a repeat.
    if (!seen.insert(*input).second) {
      err << "lendaxis: " << place << message::repeatedColumn(column) << '\n';
      return std::nullopt;
    }
    inputs.push_back(*input);
  }
  return inputs;
}

// One row as an offer, or the exit status after the message.
std::optional<int> offerOfRow(const std::string& csvName, const LoanPlan& base,
                              const CsvRecord& header, const std::vector<std::string_view>& inputs,
                              const CsvRecord& record, std::size_t number, OfferRow& row,
                              std::ostream& err) {
  auto titleColumn = std::find(inputs.begin(), inputs.end(), "title");
  auto titleAt = static_cast<std::size_t>(titleColumn - inputs.begin());
  // The label is built before the field count is checked, so that this refusal can name the row
  // too; a short row may end before its title column.
  std::string title = titleAt < record.fields.size() ? record.fields[titleAt] : "";
  // The label is shown on one line, whatever the title holds.
  row.label = csvName + " line " + std::to_string(record.line) +
              (title.empty() ? "" : " (" + displayLine(title) + ")");
  // Equal counts are what make indexing inputs and the header by c valid below.
  if (record.fields.size() != header.fields.size()) {
    err << "lendaxis: " << row.label << ": "
        << message::rowFieldCount(record.fields.size(), header.fields.size()) << '\n';
    return USAGE_ERROR_STATUS;
  }
  PlanOptionTexts texts;
  for (std::size_t c = 0; c < record.fields.size(); ++c) {
    // An empty cell passes no option on, so the base plan is not asked to change there.
    if (record.fields[c].empty()) continue;
    if (inputs[c] == FINANCE_CHARGES_COLUMN) {
      // Finance charges are kept beside the plan and are not passed to applyPlanOptions.
      row.financeCharges = dollarsOf(record.fields[c]);
      if (!row.financeCharges) {
        err << "lendaxis: " << row.label << ": " << header.fields[c] << ": " << message::NOT_DOLLARS
            << '\n';
        return USAGE_ERROR_STATUS;
      }
      continue;
    }
    texts.emplace_back(header.fields[c], record.fields[c]);
    if (inputs[c] == "tax" || inputs[c] == "inflation") {
      row.controlInputs.push_back(header.fields[c]);
    }
  }
  PlanOptionRefusal refusal;
  std::vector<PlanOptionWarning> warnings;
  std::optional<LoanPlan> plan = applyPlanOptions(base, texts, true, refusal, &warnings);
  if (!plan) {
    err << "lendaxis: " << refusalLine(row.label + ": " + refusal.option, refusal) << '\n';
    return USAGE_ERROR_STATUS;
  }
  // Warnings are printed but the row is still accepted.
  for (const PlanOptionWarning& warning : warnings) {
    err << "lendaxis: " << row.label << ": " << warning.option << ' ' << warning.text << '\n';
  }
  row.name = title.empty() ? "OFFER " + std::to_string(number) : plan->planTitle;
  row.plan = std::move(*plan);
  return std::nullopt;
}

// Element 0 is left out, as the years begin at 1; the values must match exactly.
bool sameYears(const YearSchedule& one, const YearSchedule& other) {
  return std::equal(one.begin() + 1, one.end(), other.begin() + 1);
}

}  // namespace

// Stops at the first bad row, with the offers before it already added to rows. A file with a
// header alone succeeds and adds none.
std::optional<int> readOfferRows(const std::string& csvName, const LoanPlan& base,
                                 std::vector<OfferRow>& rows, std::ostream& err) {
  std::string problem;
  std::optional<std::string> text = readPlanBytes(csvName, problem);
  if (!text) return commandError(err, problem);
  std::optional<std::vector<CsvRecord>> records = readCsvRecords(*text);
  if (!records || records->empty()) {
    return commandError(err, csvName, message::OFFERS_FILE_UNREADABLE);
  }
  const CsvRecord& header = records->front();
  std::optional<std::vector<std::string_view>> inputs = headerInputs(csvName, header, err);
  if (!inputs) return USAGE_ERROR_STATUS;
  for (std::size_t r = 1; r < records->size(); ++r) {
    OfferRow row;
    if (std::optional<int> status =
            offerOfRow(csvName, base, header, *inputs, (*records)[r], r, row, err)) {
      return status;
    }
    rows.push_back(std::move(row));
  }
  return std::nullopt;
}

void warnOfUnusedControlInputs(const OfferRow& row, const LoanPlan& control,
                               const std::string& controlLabel, bool taxFrom, std::ostream& err) {
  std::vector<std::string> unused;
  for (const std::string& column : row.controlInputs) {
    bool tax = planInputNamed(column) == "tax";
    const YearSchedule LoanPlan::*schedule = tax ? &LoanPlan::taxBracket : &LoanPlan::inflationRate;
    // An input that equals the control plan's in every year makes no difference, so it is not
    // reported.
    if (!sameYears(row.plan.*schedule, control.*schedule)) unused.push_back(column);
  }
  if (unused.empty()) return;
  // Two names at most: headerInputs refuses a repeated input, and only tax and inflation are
  // recorded in controlInputs.
  std::string inputs = unused.size() == 1 ? unused[0] : unused[0] + " and " + unused[1];
  err << "lendaxis: " << row.label << ": "
      << message::unusedControlInputs(inputs, controlLabel, taxFrom) << '\n';
}
