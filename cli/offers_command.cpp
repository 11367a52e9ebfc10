/*
 * Compares loan offers taken from plan files, from the rows of an offers file or from both, and
 * delivers the ranking in the format asked for. runOffersCommand settles most options first, reads
 * the offers, chooses the control plan whose tax bracket and inflation apply to them all, then
 * judges them at the horizon and again under any scenarios. A stage that fails ends the run with
 * its message and status before any output is delivered. Files and rows both become an OfferFile,
 * so the later stages treat them alike.
 */
#include "cli/offers_command.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "analysis/offers.h"
#include "analysis/plan_contents.h"
#include "cli/command_options.h"
#include "cli/command_output.h"
#include "cli/csv_records.h"
#include "cli/offer_rows.h"
#include "cli/offer_scenarios.h"
#include "cli/output_formats.h"
#include "cli/plan_input.h"
#include "cli/plan_options.h"
#include "cli/tax_options.h"
#include "help/messages.h"

namespace {

constexpr OptionSpec OPTIONS[] = {
    {"--offers", true},
    {"--from", true},
    {"--tax-from", true},
    {"--horizon", true},
    {"--format", true},
    {"--precision", true},
    {"-o", true},
    {"--vary-tax", true},
    {"--vary-inflation", true},
    STANDARD_DEDUCTION_OPTION,
    OTHER_DEDUCTIONS_OPTION,
    INTEREST_LIMIT_OPTION,
    FINANCE_CHARGES_OPTION,
};

constexpr std::size_t FEWEST_OFFERS = 2;
// Both bounds count plan files and rows together, so one of each is enough.
constexpr std::size_t MOST_OFFERS = 50;

// A plan file read whole as the comparison reads it, with its title and length as the analysis
// menu takes them; `label` names it in messages, `row` where it is a row of the offers file.
struct OfferFile {
  std::string name;
  std::string bytes;
  std::string title;
  int length = 0;
  std::string label;
  LoanPlan inputs;  // the plan's inputs, as its bytes give them
  // Points into the caller's vector of rows, which must outlive the offer and not grow meanwhile;
  // null for a plan file.
  const OfferRow* row = nullptr;
  std::optional<float> financeCharges = std::nullopt;  // prepaid, as its Loan Estimate gives them
};

// The offer, or nullopt with `problem` set to what the command says of it after "lendaxis: ".
std::optional<OfferFile> readOffer(const std::string& name, std::string bytes,
                                   const std::string& label, std::string& problem) {
  // The title and length are read first, and the contents only if that reading is not refused, so
  // `cause` holds the first problem met.
  PlanReading<PlanTitleAndLength> verified = readPlanTitleAndLength(bytes);
  std::string cause;
  std::optional<PlanContents> contents;
  if (verified.refusal) {
    cause = planRefusalCause(*verified.refusal);
  } else {
    contents = planContentsOf(bytes, cause);
  }
  if (!cause.empty() || !contents) {
    problem = label + ": " + cause;
    return std::nullopt;
  }
  // `bytes` is moved from here, so everything read out of it has to come earlier.
  OfferFile offer{
      name, std::move(bytes), verified.fields.planTitle, verified.fields.loanYears, label, {}};
  storePlanContents(offer.inputs, *contents);
  return offer;
}

std::optional<OfferFile> readOffer(const std::string& fileName, std::string& problem) {
  std::optional<std::string> bytes = readPlanBytes(fileName, problem);
  if (!bytes) return std::nullopt;
  return readOffer(fileName, std::move(*bytes), fileName, problem);
}

// The offers of the plan files named, then of the offers file's rows; a status where one cannot
// be read or their number is out of bounds.
std::optional<int> readOffers(const CommandArguments& arguments,
                              const std::optional<std::string>& offersFile,
                              const std::optional<std::string>& baseFile,
                              std::vector<OfferRow>& rows, std::vector<OfferFile>& offers,
                              std::ostream& err) {
  std::string problem;
  std::optional<std::vector<std::optional<float>>> charges =
      financeChargesOf(arguments, arguments.planFiles.size(), problem);
  if (!charges) return usageError(err, problem);
  for (std::string_view planFile : arguments.planFiles) {
    std::optional<OfferFile> offer = readOffer(std::string(planFile), problem);
    if (!offer) return commandError(err, problem);
    // Plan files are read first into an empty `offers`, so its size before the push is this file's
    // place: the third file takes charge 2, counting from 0.
    offer->financeCharges = (*charges)[offers.size()];
    offers.push_back(std::move(*offer));
  }
  if (offersFile) {
    // `baseFile` can be dereferenced because runOffersCommand has refused --offers without --from.
    std::optional<LoanPlan> base = readCommandPlan(*baseFile, problem);
    if (!base) return commandError(err, problem);
    // readOfferRows has already written its message, so its status is passed on as it is.
    if (std::optional<int> status = readOfferRows(*offersFile, *base, rows, err)) return *status;
  }
  for (const OfferRow& row : rows) {
    // A row's plan is turned into the bytes of a plan file and read back, so it meets the same
    // checks as a file. The output shows its name, the messages its label.
    std::optional<OfferFile> offer =
        readOffer(row.name, planFileBytes(row.plan), row.label, problem);
    if (!offer) return commandError(err, problem);
    offer->row = &row;
    offer->financeCharges = row.financeCharges;
    offers.push_back(std::move(*offer));
  }
  // This leaves the next test with no offers at all or more than 50.
  if (offers.size() == 1) return usageError(err, message::ONE_OFFER);
  if (offers.size() < FEWEST_OFFERS || offers.size() > MOST_OFFERS) {
    return usageError(err, message::OFFERS_COUNT);
  }
  return std::nullopt;
}

// The rows that give a tax or inflation of their own, which the comparison under the control
// does not use, are warned of.
void warnOfUnusedInputs(const std::vector<OfferFile>& offers, const OfferFile& control,
                        bool taxFrom, std::ostream& err) {
  for (const OfferFile& offer : offers) {
    // Compared by address, since two rows may share a title. The control's own row is passed over
    // because its tax and inflation are the ones used.
    if (offer.row != nullptr && &offer != &control) {
      warnOfUnusedControlInputs(*offer.row, control.inputs, control.label, taxFrom, err);
    }
  }
}

// The message of the first offer whose comparison stopped, and the status.
int stopStatus(const OffersStop& stopped, const OfferFile& control,
               const std::vector<OfferFile>& offers, std::ostream& err) {
  const ComparisonStop& stop = stopped.stop;
  // Plan A is the control; otherwise the index finds the offer, which holds because the input's
  // files were added in the order of `offers`.
  const OfferFile& offer = stop.plan == PlanLetter::A ? control : offers[stopped.offer];
  // The bytes are read again to name the value at fault, such as "a rate of 0 % in year 3".
  if (stop.cause == StopCause::CalculationError) {
    return commandError(err, offer.label, uncomputableCause(offer.bytes));
  }
  std::string cause =
      stop.refusal ? planRefusalCause(*stop.refusal) : messageCause(message::NOT_FOUND);
  return commandError(err, offer.label, cause);
}

}  // namespace

int runOffersCommand(const CommandInvocation& invocation) {
  ignoreClosedPipes();
  std::string problem;
  std::optional<CommandArguments> arguments =
      parseCommandArguments(invocation.arguments, OPTIONS, problem);
  if (!arguments) return usageError(invocation.err, problem);
  const OutputFormat* format = offersFormat(*arguments, problem);
  if (!format) return usageError(invocation.err, problem);
  std::optional<Precision> precision = figurePrecision(*arguments, problem);
  if (!precision) return usageError(invocation.err, problem);
  std::optional<std::string> offersFile = arguments->value("--offers");
  std::optional<std::string> baseFile = arguments->value("--from");
  // True when just one of the two is given; neither or both may go on.
  if (offersFile.has_value() != baseFile.has_value()) {
    return usageError(invocation.err, message::OFFERS_NEED_FROM);
  }
  std::optional<TaxSavingRule> rule;
  if (!readTaxSavingRule(*arguments, rule, problem)) return usageError(invocation.err, problem);
  std::optional<std::string> horizonText = arguments->value("--horizon");
  std::optional<int> horizon;
  if (horizonText) {
    horizon = wholeYearsOf(*horizonText, MAX_LOAN_YEARS + 1);
    if (!horizon) {
      return usageError(invocation.err, namedProblem(message::HORIZON_NOT_WHOLE, *horizonText));
    }
  }

  // Declared before `offers`, whose entries point into it, so that it is destroyed after them.
  std::vector<OfferRow> rows;
  std::vector<OfferFile> offers;
  if (std::optional<int> status =
          readOffers(*arguments, offersFile, baseFile, rows, offers, invocation.err)) {
    return *status;
  }
  std::optional<OfferFile> taxFrom;
  if (std::optional<std::string> fileName = arguments->value("--tax-from")) {
    taxFrom = readOffer(*fileName, problem);
    if (!taxFrom) return commandError(invocation.err, problem);
  }
  // A reference into `taxFrom` or `offers`, so neither may change from here on; warnOfUnusedInputs
  // also relies on its address.
  const OfferFile& control = taxFrom ? *taxFrom : offers.front();
  warnOfUnusedInputs(offers, control, taxFrom.has_value(), invocation.err);

  int length = 0;
  // The longest offer sets the years compared: loans of 15 and 30 years give 30, which is also the
  // horizon when none is given. The plan of --tax-from does not count.
  for (const OfferFile& offer : offers) length = std::max(length, offer.length);
  length = std::clamp(length, 0, int{MAX_LOAN_YEARS});
  int judgedAt = horizon.value_or(length);
  // Refuses a horizon of 31 when the longest loan has 30 years, and also a length of 0 with no
  // horizon given, since `judgedAt` is then 0.
  if (judgedAt < 1 || judgedAt > length) {
    return usageError(invocation.err, message::horizonOutOfRange(length, horizonText.value_or("")));
  }

  OffersInput input{control.bytes, {}, length, judgedAt, rule};
  for (const OfferFile& offer : offers) {
    // Files and charges are added in step, so one index serves for both and for `offers`.
    input.offerFiles.push_back(offer.bytes);
    input.financeCharges.push_back(offer.financeCharges);
  }
  OffersResult result = compareOffers(input);
  if (result.stop) return stopStatus(*result.stop, control, offers, invocation.err);

  OfferScenarios scenarios;
  // The values are tried on the control's inputs, so they wait until it is known. A comparison
  // that stops above is therefore reported ahead of a bad list.
  if (!scenarioAxes(*arguments, control.inputs, scenarios, problem)) {
    return usageError(invocation.err, problem);
  }
  if (std::optional<ScenarioStop> stopped = judgeScenarios(scenarios, input)) {
    return stopStatus(stopped->stop, control, offers, invocation.err);
  }
  // The offer ranked first under the control's own schedules is the one whose cost of being chosen
  // is weighed across the scenarios.
  summarizeScenarios(scenarios, result.ranked.front(), judgedAt);

  OffersFigures figures{{},       {},     control.name, length,
                        judgedAt, result, *precision,   offersCatalogueFor(result)};
  // Left unset when no scenario was asked for. It points to a local, which must last until the
  // writer below has run.
  if (!scenarios.scenarios.empty()) figures.scenarios = &scenarios;
  for (const OfferFile& offer : offers) {
    figures.names.push_back(offer.name);
    figures.titles.push_back(offer.title);
  }
  // These views refer to text held by `arguments`, and together they name the files the command
  // was given to read.
  std::vector<std::string_view> inputs(arguments->planFiles.begin(), arguments->planFiles.end());
  for (const char* option : {"--offers", "--from", "--tax-from"}) {
    if (auto found = arguments->values.find(option); found != arguments->values.end()) {
      inputs.push_back(found->second);
    }
  }
  return deliverOutput(format->offersWriter(figures), arguments->value("-o"), invocation.out,
                       invocation.err, inputs, format->shownAsText);
}
