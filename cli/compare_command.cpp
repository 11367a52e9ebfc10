#include "cli/compare_command.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "cli/command_options.h"
#include "cli/command_output.h"
#include "cli/comparison_figures.h"
#include "cli/plan_input.h"
#include "cli/silent_console.h"
#include "cli/svg_chart.h"
#include "compare/comparison_report.h"
#include "compare/comparison_run.h"
#include "compare/result_files.h"
#include "help/messages.h"

namespace {

enum class CompareFormat { Text, Summary, Csv, Json, Svg };

constexpr OptionSpec OPTIONS[] = {
    {"--offset", true},   {"--remaining-principal", false},
    {"--tax-from", true}, {"--summary-only", false},
    {"--format", true},   {"-o", true},
};

std::optional<CompareFormat> formatNamed(std::string_view name) {
  if (name == "text") return CompareFormat::Text;
  if (name == "summary") return CompareFormat::Summary;
  if (name == "csv") return CompareFormat::Csv;
  if (name == "json") return CompareFormat::Json;
  if (name == "svg") return CompareFormat::Svg;
  return std::nullopt;
}

// What the command line asks for, checked as the analysis menu checks its choices.
struct CompareRequest {
  std::string planA;
  std::string planB;
  int offset = 0;  // years; above MAX_LOAN_YEARS only to be refused
  std::string offsetText;
  bool remainingPrincipal = false;
  PlanLetter taxFrom = PlanLetter::A;
  bool summaryOnly = false;
  CompareFormat format = CompareFormat::Text;
  std::optional<std::string> outputFile;
};

// The request, or nullopt with the usage problem.
std::optional<CompareRequest> requestOf(const CommandArguments& arguments, std::string& problem) {
  CompareRequest request;
  if (arguments.planFiles.size() < 2) {
    problem = message::MISSING_PLAN_FILE;
    return std::nullopt;
  }
  if (arguments.planFiles.size() > 2) {
    problem = namedProblem(message::UNEXPECTED_ARGUMENT, arguments.planFiles[2]);
    return std::nullopt;
  }
  request.planA = arguments.planFiles[0];
  request.planB = arguments.planFiles[1];
  std::string formatName = arguments.value("--format").value_or("text");
  std::optional<CompareFormat> format = formatNamed(formatName);
  if (!format) {
    problem = namedProblem(message::UNKNOWN_FORMAT, formatName);
    return std::nullopt;
  }
  request.format = *format;
  if (std::optional<std::string> offset = arguments.value("--offset")) {
    // Whole years, as digits alone.
    request.offsetText = *offset;
    if (offset->empty() ||
        !std::all_of(offset->begin(), offset->end(), [](char c) { return c >= '0' && c <= '9'; })) {
      problem = namedProblem(message::OFFSET_NOT_WHOLE, *offset);
      return std::nullopt;
    }
    // A number too long for an int is beyond any loan all the same.
    if (std::from_chars(offset->data(), offset->data() + offset->size(), request.offset).ec !=
        std::errc{}) {
      request.offset = MAX_LOAN_YEARS + 1;
    }
  }
  std::optional<std::string> taxFrom = arguments.value("--tax-from");
  if (taxFrom) {
    if (*taxFrom != "A" && *taxFrom != "a" && *taxFrom != "B" && *taxFrom != "b") {
      problem = namedProblem(message::TAX_FROM_A_OR_B, *taxFrom);
      return std::nullopt;
    }
    request.taxFrom = *taxFrom == "A" || *taxFrom == "a" ? PlanLetter::A : PlanLetter::B;
  }
  request.remainingPrincipal = arguments.has("--remaining-principal");
  if (request.remainingPrincipal && request.offset == 0) {
    problem = message::REMAINING_PRINCIPAL_NEEDS_OFFSET;
    return std::nullopt;
  }
  if (taxFrom && request.offset > 0) {
    problem = message::TAX_FROM_WITHOUT_OFFSET;
    return std::nullopt;
  }
  // The analysis menu's check, as typed: case counts.
  if (request.planA == request.planB) {
    problem = messageLine(message::SAME_PLAN_FILE);
    return std::nullopt;
  }
  request.summaryOnly = arguments.has("--summary-only");
  request.outputFile = arguments.value("-o");
  return request;
}

// The file verified as the analysis menu verifies a plan file (its title and length) and read
// whole as the run will read it; the cause when it cannot be.
std::optional<std::string> refusalOf(const std::string& fileName, std::string& title,
                                     std::int16_t& length) {
  std::string cause;
  std::optional<std::string> bytes = readPlanBytes(fileName, cause);
  if (!bytes) return cause;
  PlanReading<PlanTitleAndLength> verified = readPlanTitleAndLength(*bytes);
  if (verified.refusal) return planRefusalCause(*verified.refusal);
  if (!planContentsOf(*bytes, cause)) return cause;
  title = verified.fields.planTitle;
  length = verified.fields.loanYears;
  return std::nullopt;
}

std::string planNamed(const ComparisonSetup& setup, char plan) {
  return "PLAN " + std::string(1, plan) + ", " +
         (plan == 'A' ? setup.planAFileName : setup.planBFileName);
}

// The chosen output from the results in memory.
std::string comparisonOutput(Program& program, const CompareRequest& request) {
  std::string bytes;
  if (request.format == CompareFormat::Text) {
    TextLinesSink sink(bytes, request.outputFile ? Destination::File : Destination::Stream);
    writeComparisonOutput(program, OutputTarget::TextFile, sink);
    sink.finish();
    return bytes;
  }
  loadAsUsedResults(program, PLAN_A_RESULTS);
  LoanPlan planA = program.plan;
  loadAsUsedResults(program, PLAN_B_RESULTS);
  LoanPlan planB = program.plan;
  loadSummaryResults(program);
  const ComparisonSetup& setup = program.comparison;
  ComparisonFigures figures{setup, planA, planB, program.plan,
                            comparisonBreakEven(program.plan, setup.comparisonLength)};
  switch (request.format) {
    case CompareFormat::Summary:
      return comparisonSummary(figures);
    case CompareFormat::Csv:
      return comparisonCsv(figures);
    case CompareFormat::Json:
      return comparisonJson(figures);
    case CompareFormat::Svg:
    case CompareFormat::Text:
      break;
  }
  return svgChart(comparisonChart(figures));
}

}  // namespace

int runCompareCommand(const CommandInvocation& invocation) {
  ignoreClosedPipes();
  std::string problem;
  std::optional<CommandArguments> arguments =
      parseCommandArguments(invocation.arguments, OPTIONS, problem);
  std::optional<CompareRequest> request;
  if (arguments) request = requestOf(*arguments, problem);
  if (!request) return usageError(invocation.err, problem);

  SilentDevice device;
  Console console{device};
  Program program{console};
  program.resultFiles.inMemory = true;
  ComparisonSetup& setup = program.comparison;
  setup.planAFileName = request->planA;
  setup.planBFileName = request->planB;
  for (char plan : {'A', 'B'}) {
    bool planA = plan == 'A';
    const std::string& fileName = planA ? setup.planAFileName : setup.planBFileName;
    if (std::optional<std::string> cause =
            refusalOf(fileName, planA ? setup.planATitle : setup.planBTitle,
                      planA ? setup.planALength : setup.planBLength)) {
      return commandError(invocation.err, fileName, *cause);
    }
  }
  std::string offsetRefusal = "--offset " + request->offsetText;
  if (request->offset > MAX_LOAN_YEARS) {
    return commandError(invocation.err, offsetRefusal, message::OFFSET_TOO_LARGE[0]);
  }
  setup.offsetYear = static_cast<std::int16_t>(request->offset);
  setup.taxControlPlan = request->taxFrom;
  setup.outputChoice = request->summaryOnly ? 2 : 1;
  setup.controlPlan = setup.offsetYear > 0 ? PlanLetter::B : request->taxFrom;
  setup.comparisonLength = comparisonLength(setup);
  setup.useRemainingPrincipal = request->remainingPrincipal;

  switch (writeComparisonResults(program)) {
    case RunResult::ResultsWritten:
      break;
    case RunResult::CalculationError:
      return commandError(invocation.err, planNamed(setup, setup.planInRun),
                          message::calculationErrorCause());
    case RunResult::Stopped: {
      // The files were read whole above and the results stay in memory, so the run stops at
      // the OFFSET refusal, or at a plan file that changed since.
      if (setup.offsetYear > 0 && setup.planInRun == 'A' &&
          setup.offsetYear >= program.plan.loanYears) {
        return commandError(invocation.err, offsetRefusal, message::OFFSET_TOO_LARGE[0]);
      }
      const std::string& fileName =
          setup.planInRun == 'A' ? setup.planAFileName : setup.planBFileName;
      std::string title;
      std::int16_t length = 0;
      std::optional<std::string> cause = refusalOf(fileName, title, length);
      return commandError(invocation.err, fileName,
                          cause.value_or(messageCause(message::NOT_FOUND)));
    }
  }
  return deliverOutput(comparisonOutput(program, *request), request->outputFile, invocation.out,
                       invocation.err);
}
