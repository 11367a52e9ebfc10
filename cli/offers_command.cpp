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
#include "cli/output_formats.h"
#include "cli/plan_input.h"
#include "cli/plan_options.h"
#include "help/messages.h"

namespace {

constexpr OptionSpec OPTIONS[] = {
    {"--offers", true}, {"--from", true},      {"--tax-from", true}, {"--horizon", true},
    {"--format", true}, {"--precision", true}, {"-o", true},
};

constexpr std::size_t FEWEST_OFFERS = 2;
constexpr std::size_t MOST_OFFERS = 50;

// A plan file read whole as the comparison reads it, with its title and length as the analysis
// menu takes them.
struct OfferFile {
  std::string name;
  std::string bytes;
  std::string title;
  int length = 0;
};

std::optional<OfferFile> readOffer(const std::string& name, std::string bytes, std::string& cause) {
  PlanReading<PlanTitleAndLength> verified = readPlanTitleAndLength(bytes);
  if (verified.refusal) {
    cause = planRefusalCause(*verified.refusal);
    return std::nullopt;
  }
  if (!planContentsOf(bytes, cause)) return std::nullopt;
  std::string title = verified.fields.planTitle;
  return OfferFile{name, std::move(bytes), std::move(title), verified.fields.loanYears};
}

std::optional<OfferFile> readOffer(const std::string& fileName, std::string& cause) {
  std::optional<std::string> bytes = readPlanBytes(fileName, cause);
  if (!bytes) return std::nullopt;
  return readOffer(fileName, std::move(*bytes), cause);
}

// An offer for each row of the CSV file after its header, whose names are those of the plan
// command's options: the row applied to the base plan as `plan --from` applies its options (an
// empty field gives nothing), named by its title, else "OFFER n" for the n-th row. Writes the
// message and returns the exit status when a row cannot be an offer.
std::optional<int> offersFromRows(const std::string& csvName, const std::string& baseName,
                                  std::vector<OfferFile>& offers, std::ostream& err) {
  std::string cause;
  std::optional<std::string> text = readPlanBytes(csvName, cause);
  if (!text) return commandError(err, csvName, cause);
  std::optional<std::vector<CsvRow>> rows = readCsvRecords(*text);
  if (!rows || rows->empty()) return commandError(err, csvName, message::OFFERS_FILE_UNREADABLE);
  std::optional<LoanPlan> base = readCommandPlan(baseName, cause);
  if (!base) return commandError(err, baseName, cause);
  const CsvRow& header = rows->front();
  for (std::size_t r = 1; r < rows->size(); ++r) {
    const CsvRow& row = (*rows)[r];
    PlanOptionTexts texts;
    for (std::size_t c = 0; c < row.size() && c < header.size(); ++c) {
      if (!row[c].empty()) texts.emplace_back(header[c], row[c]);
    }
    PlanOptionRefusal refusal;
    std::optional<LoanPlan> plan = applyPlanOptions(*base, texts, true, refusal);
    std::string rowName = csvName + " row " + std::to_string(r + 1);
    if (!plan) {
      err << "lendaxis: " << rowName << ": " << refusal.option << ": " << refusal.reason << '\n';
      return USAGE_ERROR_STATUS;
    }
    bool titled = std::any_of(texts.begin(), texts.end(),
                              [](const auto& given) { return given.first == "title"; });
    std::string name = titled ? plan->planTitle : "OFFER " + std::to_string(r);
    std::string bytes = planFileBytes(*plan);
    std::optional<OfferFile> offer = readOffer(name, bytes, cause);
    if (!offer) return commandError(err, rowName, cause);
    offers.push_back(std::move(*offer));
  }
  return std::nullopt;
}

// The offers of the plan files named, then of the CSV's rows; a status where one cannot be read
// or their number is out of bounds.
std::optional<int> readOffers(const CommandArguments& arguments,
                              const std::optional<std::string>& offersFile,
                              const std::optional<std::string>& baseFile,
                              std::vector<OfferFile>& offers, std::ostream& err) {
  for (std::string_view planFile : arguments.planFiles) {
    std::string cause;
    std::string fileName(planFile);
    std::optional<OfferFile> offer = readOffer(fileName, cause);
    if (!offer) return commandError(err, fileName, cause);
    offers.push_back(std::move(*offer));
  }
  if (offersFile) {
    if (std::optional<int> status = offersFromRows(*offersFile, *baseFile, offers, err)) {
      return *status;
    }
  }
  if (offers.size() < FEWEST_OFFERS || offers.size() > MOST_OFFERS) {
    return usageError(err, message::OFFERS_COUNT);
  }
  return std::nullopt;
}

// The message of the first offer whose comparison stopped, and the status.
int stopStatus(const OffersStop& stopped, const OfferFile& control,
               const std::vector<OfferFile>& offers, std::ostream& err) {
  const ComparisonStop& stop = stopped.stop;
  const std::string& name = stop.plan == PlanLetter::A ? control.name : offers[stopped.offer].name;
  if (stop.cause == StopCause::CalculationError) {
    return commandError(err, name, message::calculationErrorCause());
  }
  std::string cause =
      stop.refusal ? planRefusalCause(*stop.refusal) : messageCause(message::NOT_FOUND);
  return commandError(err, name, cause);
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
  if (offersFile.has_value() != baseFile.has_value()) {
    return usageError(invocation.err, message::OFFERS_NEED_FROM);
  }
  std::optional<std::string> horizonText = arguments->value("--horizon");
  std::optional<int> horizon;
  if (horizonText) {
    horizon = wholeYearsOf(*horizonText, MAX_LOAN_YEARS + 1);
    if (!horizon) {
      return usageError(invocation.err, namedProblem(message::HORIZON_NOT_WHOLE, *horizonText));
    }
  }

  std::vector<OfferFile> offers;
  if (std::optional<int> status =
          readOffers(*arguments, offersFile, baseFile, offers, invocation.err)) {
    return *status;
  }
  std::optional<OfferFile> taxFrom;
  if (std::optional<std::string> fileName = arguments->value("--tax-from")) {
    std::string cause;
    taxFrom = readOffer(*fileName, cause);
    if (!taxFrom) return commandError(invocation.err, *fileName, cause);
  }
  const OfferFile& control = taxFrom ? *taxFrom : offers.front();

  int length = 0;
  for (const OfferFile& offer : offers) length = std::max(length, offer.length);
  length = std::clamp(length, 0, int{MAX_LOAN_YEARS});
  int judgedAt = horizon.value_or(length);
  if (judgedAt < 1 || judgedAt > length) {
    return usageError(invocation.err,
                      namedProblem(message::HORIZON_OUT_OF_RANGE, horizonText.value_or("")));
  }

  OffersInput input{control.bytes, {}, length, judgedAt};
  for (const OfferFile& offer : offers) input.offerFiles.push_back(offer.bytes);
  OffersResult result = compareOffers(input);
  if (result.stop) return stopStatus(*result.stop, control, offers, invocation.err);

  OffersFigures figures{{}, {}, control.name, length, judgedAt, result, *precision};
  for (const OfferFile& offer : offers) {
    figures.names.push_back(offer.name);
    figures.titles.push_back(offer.title);
  }
  std::vector<std::string_view> inputs(arguments->planFiles.begin(), arguments->planFiles.end());
  for (const char* option : {"--offers", "--from", "--tax-from"}) {
    if (auto found = arguments->values.find(option); found != arguments->values.end()) {
      inputs.push_back(found->second);
    }
  }
  return deliverOutput(format->offersWriter(figures), arguments->value("-o"), invocation.out,
                       invocation.err, inputs, format->shownAsText);
}
