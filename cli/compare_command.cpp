/*
 * Runs the compare command from its arguments to its exit status. The arguments are first sorted
 * and turned into a CompareRequest, so that a usage problem is reported before a plan is opened.
 * Both plans are then read and verified, and their lengths give the comparison length, against
 * which the horizon is checked. The comparison runs on the bytes already read, and the chosen
 * format's writer turns the result into one string for deliverOutput(). Each stage returns at its
 * first failure.
 */
#include "cli/compare_command.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "analysis/comparison.h"
#include "analysis/comparison_setup.h"
#include "cli/command_options.h"
#include "cli/command_output.h"
#include "cli/output_formats.h"
#include "cli/plan_input.h"
#include "cli/tax_options.h"
#include "help/messages.h"

namespace {

// parseCommandArguments() refuses an option that is not in this table, so each name that
// requestOf() asks for must stand here in the same spelling, with true if its value is read and
// false if it is a flag.
constexpr OptionSpec OPTIONS[] = {
    {"--offset", true},        {"--remaining-principal", false},
    {"--tax-from", true},      {"--summary-only", false},
    {"--format", true},        {"--precision", true},
    {"--horizon", true},       {"-o", true},
    STANDARD_DEDUCTION_OPTION, OTHER_DEDUCTIONS_OPTION,
    INTEREST_LIMIT_OPTION,
};

// What the command line asks for, checked as the analysis menu checks its choices.
struct CompareRequest {
  std::string planA;
  std::string planB;
  int offset = 0;  // years; above MAX_LOAN_YEARS only to be refused
  // Kept as typed for the messages, because a number too long for an int survives in offset only
  // as MAX_LOAN_YEARS + 1.
  std::string offsetText;
  bool remainingPrincipal = false;
  PlanLetter taxFrom = PlanLetter::A;
  bool summaryOnly = false;
  // Null only while the request is being built: requestOf() returns no request without a format.
  const OutputFormat* format = nullptr;
  Precision precision = Precision::Readable;
  std::optional<std::string> outputFile;
  std::optional<int> horizon;  // above MAX_LOAN_YEARS only to be refused
  std::string horizonText;
  std::optional<TaxSavingRule> taxSavingRule;
};

// The request, or nullopt with the usage problem.
std::optional<CompareRequest> requestOf(const CommandArguments& arguments, std::string& problem) {
  CompareRequest request;
  if (arguments.planFiles.size() < 2) {
    problem = message::MISSING_PLAN_FILE;
    return std::nullopt;
  }
  if (arguments.planFiles.size() > 2) {
    // Exactly two plans are compared; the third, at index 2, is the first one too many and is the
    // one named.
    problem = namedProblem(message::UNEXPECTED_ARGUMENT, arguments.planFiles[2]);
    return std::nullopt;
  }
  request.planA = arguments.planFiles[0];
  request.planB = arguments.planFiles[1];
  request.format = comparisonFormat(arguments, problem);
  if (!request.format) return std::nullopt;
  std::optional<Precision> precision = figurePrecision(arguments, problem);
  if (!precision) return std::nullopt;
  request.precision = *precision;
  if (std::optional<std::string> offset = arguments.value("--offset")) {
    request.offsetText = *offset;
    // Text that is not a whole number is refused here, but a number above the limit passes: it is
    // refused in runCompareCommand() after the plans are verified, so a bad plan is reported
    // before a too large offset.
    std::optional<int> years = wholeYearsOf(*offset, MAX_LOAN_YEARS + 1);
    if (!years) {
      problem = namedProblem(message::OFFSET_NOT_WHOLE, *offset);
      return std::nullopt;
    }
    request.offset = *years;
  }
  std::optional<std::string> taxFrom = arguments.value("--tax-from");
  if (taxFrom) {
    if (*taxFrom != "A" && *taxFrom != "a" && *taxFrom != "B" && *taxFrom != "b") {
      problem = namedProblem(message::TAX_FROM_A_OR_B, *taxFrom);
      return std::nullopt;
    }
    // The check above leaves only the two letters in either case, so whatever is not A is B.
    request.taxFrom = *taxFrom == "A" || *taxFrom == "a" ? PlanLetter::A : PlanLetter::B;
  }
  request.remainingPrincipal = arguments.has("--remaining-principal");
  // An offset of 0 counts as none: "--offset 0 --remaining-principal" is refused here, while
  // "--offset 0 --tax-from B" passes the next check.
  if (request.remainingPrincipal && request.offset == 0) {
    problem = message::REMAINING_PRINCIPAL_NEEDS_OFFSET;
    return std::nullopt;
  }
  // The option itself is tested, not request.taxFrom, which is A by default and cannot tell
  // whether --tax-from was given.
  if (taxFrom && request.offset > 0) {
    problem = message::TAX_FROM_WITHOUT_OFFSET;
    return std::nullopt;
  }
  // The analysis menu's check, as typed: case counts.
  if (request.planA == request.planB) {
    problem = messageLine(message::SAME_PLAN_FILE);
    return std::nullopt;
  }
  if (std::optional<std::string> horizon = arguments.value("--horizon")) {
    request.horizonText = *horizon;
    // Only the form is checked here. The range depends on the length of the comparison, which is
    // not known until both plans are read.
    request.horizon = wholeYearsOf(*horizon, MAX_LOAN_YEARS + 1);
    if (!request.horizon) {
      problem = namedProblem(message::HORIZON_NOT_WHOLE, *horizon);
      return std::nullopt;
    }
  }
  if (!readTaxSavingRule(arguments, request.taxSavingRule, problem)) return std::nullopt;
  request.summaryOnly = arguments.has("--summary-only");
  request.outputFile = arguments.value("-o");
  return request;
}

// The file verified as the analysis menu verifies a plan file (its title and length) and read
// whole as the run will read it; what the command says after "lendaxis: " when it cannot be.
std::optional<std::string> refusalOf(const std::string& fileName, std::string& planBytes,
                                     std::string& title, std::int16_t& length) {
  std::string problem;
  std::optional<std::string> bytes = readPlanBytes(fileName, problem);
  // This problem is passed on as it stands, while the refusals below get the file name put in
  // front.
  if (!bytes) return problem;
  planBytes = *bytes;
  PlanReading<PlanTitleAndLength> verified = readPlanTitleAndLength(*bytes);
  if (verified.refusal) return fileName + ": " + planRefusalCause(*verified.refusal);
  std::string cause;
  // The contents are read only to learn whether they can be, and are then dropped; the caller
  // keeps the bytes for the run. Title and length are set only once this has passed.
  if (!planContentsOf(*bytes, cause)) return fileName + ": " + cause;
  title = verified.fields.planTitle;
  length = verified.fields.loanYears;
  return std::nullopt;
}

// For plan A in HOUSE.INP this gives "PLAN A, HOUSE.INP".
std::string planNamed(const ComparisonSetup& setup, char plan) {
  return "PLAN " + std::string(1, plan) + ", " +
         (plan == 'A' ? setup.planAFileName : setup.planBFileName);
}

}  // namespace

int runCompareCommand(const CommandInvocation& invocation) {
  ignoreClosedPipes();
  std::string problem;
  std::optional<CommandArguments> arguments =
      parseCommandArguments(invocation.arguments, OPTIONS, problem);
  std::optional<CompareRequest> request;
  if (arguments) request = requestOf(*arguments, problem);
  // One check serves both steps: if the parsing fails, requestOf() is not called and the request
  // stays empty, with the problem already set by the parser.
  if (!request) return usageError(invocation.err, problem);

  ComparisonSetup setup;
  setup.planAFileName = request->planA;
  setup.planBFileName = request->planB;
  std::string planABytes;
  std::string planBBytes;
  // Plan A comes first, so when both files are bad only A's refusal is reported.
  for (char plan : {'A', 'B'}) {
    bool planA = plan == 'A';
    const std::string& fileName = planA ? setup.planAFileName : setup.planBFileName;
    if (std::optional<std::string> refusal = refusalOf(
            fileName, planA ? planABytes : planBBytes, planA ? setup.planATitle : setup.planBTitle,
            planA ? setup.planALength : setup.planBLength)) {
      return commandError(invocation.err, *refusal);
    }
  }
  std::string offsetRefusal = "--offset " + request->offsetText;
  // Checked before the narrowing to int16_t below, and before the offset enters the comparison
  // length.
  if (request->offset > MAX_LOAN_YEARS) {
    return commandError(invocation.err, offsetRefusal, message::OFFSET_TOO_LARGE[0]);
  }
  setup.offsetYear = static_cast<std::int16_t>(request->offset);
  setup.taxControlPlan = request->taxFrom;
  setup.outputChoice = request->summaryOnly ? 2 : 1;
  // With an offset, B is the control plan whatever the tax choice, which can then only be the
  // default A, as requestOf() refuses --tax-from there. So "--offset 3" gives control plan B and
  // tax control plan A, while "--tax-from B" alone gives B for both.
  setup.controlPlan = setup.offsetYear > 0 ? PlanLetter::B : request->taxFrom;
  setup.comparisonLength = static_cast<std::int16_t>(
      comparisonLengthOf(setup.planALength, setup.planBLength, setup.offsetYear));
  setup.useRemainingPrincipal = request->remainingPrincipal;
  // With a comparison length of 30, horizons 1 to 30 pass, and 0 and 31 are refused. The message
  // shows the typed text, since an overlong number has become MAX_LOAN_YEARS + 1.
  if (request->horizon && (*request->horizon < 1 || *request->horizon > setup.comparisonLength)) {
    return usageError(invocation.err,
                      namedProblem(message::COMPARE_HORIZON_OUT_OF_RANGE, request->horizonText));
  }

  // The run gets the bytes that refusalOf() checked, so a plan file changed in the meantime does
  // not matter.
  ComparisonInput input{planABytes,
                        planBBytes,
                        {setup.offsetYear, setup.controlPlan, setup.useRemainingPrincipal,
                         setup.comparisonLength, request->taxSavingRule},
                        {}};
  input.resultTexts = false;
  ComparisonResult result = runComparisonSteps(input);
  if (result.stop) {
    const ComparisonStop& stop = *result.stop;
    const std::string& fileName =
        stop.plan == PlanLetter::A ? setup.planAFileName : setup.planBFileName;
    // A cause that has its own message returns from its case. The others, including a refused plan
    // that carries no refusal, break out to the closing message, which says that the file was not
    // found.
    switch (stop.cause) {
      case StopCause::CalculationError:
        // The cause is worked out from the bytes of the plan that stopped the run, so letter, file
        // name and bytes must all follow stop.plan.
        return commandError(
            invocation.err, planNamed(setup, letterOf(stop.plan)),
            uncomputableCause(stop.plan == PlanLetter::A ? planABytes : planBBytes));
      case StopCause::OffsetRefused:
        return commandError(invocation.err, offsetRefusal, message::OFFSET_TOO_LARGE[0]);
      case StopCause::PlanRefused:
        if (stop.refusal)
          return commandError(invocation.err, fileName, planRefusalCause(*stop.refusal));
        break;
      case StopCause::PlanNotRead:
        break;
    }
    return commandError(invocation.err, fileName, messageCause(message::NOT_FOUND));
  }
  // The whole output is made before deliverOutput() touches FILE. The writer is told the
  // destination, as it is not given the file name.
  std::string bytes = request->format->comparisonWriter(
      {setup, result, request->outputFile ? Destination::File : Destination::Stream,
       request->summaryOnly, request->precision, request->horizon});
  // Passed on so that an -o FILE that is one of the two plans is refused instead of replacing it.
  // The views point into request, which outlives the call.
  const std::string_view inputs[] = {request->planA, request->planB};
  return deliverOutput(bytes, request->outputFile, invocation.out, invocation.err, inputs,
                       request->format->shownAsText);
}
