#include "cli/report_command.h"

#include <string>

#include "cli/command_options.h"
#include "cli/command_output.h"
#include "cli/csv_writer.h"
#include "cli/plan_figures.h"
#include "cli/plan_input.h"
#include "engine/loan_report.h"
#include "help/messages.h"

namespace {

enum class ReportFormat { Text, Csv, Json, Svg };

constexpr OptionSpec OPTIONS[] = {{"--format", true}, {"-o", true}};

std::optional<ReportFormat> formatNamed(std::string_view name) {
  if (name == "text") return ReportFormat::Text;
  if (name == "csv") return ReportFormat::Csv;
  if (name == "json") return ReportFormat::Json;
  if (name == "svg") return ReportFormat::Svg;
  return std::nullopt;
}

// The output of every plan, appended as each is computed.
struct ReportOutput {
  ReportOutput(ReportFormat outputFormat, Destination destination, bool severalPlans)
      : format(outputFormat), lines(bytes, destination), json(bytes), several(severalPlans) {}
  ReportFormat format;
  std::string bytes;
  TextLinesSink lines;
  JsonWriter json;
  bool several;
};

void begin(ReportOutput& output) {
  switch (output.format) {
    case ReportFormat::Csv:
      appendPlanCsvHeader(output.bytes, output.several);
      break;
    case ReportFormat::Json:
      jsonBeginObject(output.json);
      jsonKey(output.json, "plans");
      jsonBeginArray(output.json);
      break;
    case ReportFormat::Text:
    case ReportFormat::Svg:
      break;
  }
}

void add(ReportOutput& output, const LoanPlan& plan, const std::string& fileName) {
  switch (output.format) {
    case ReportFormat::Text:
      writeLoanReport(plan, OutputTarget::TextFile, output.lines);
      break;
    case ReportFormat::Csv:
      appendPlanCsvRows(output.bytes, plan, fileName, output.several);
      break;
    case ReportFormat::Json:
      appendPlanJson(output.json, plan, fileName);
      break;
    case ReportFormat::Svg:
      output.bytes += svgChart(planChart(plan));
      break;
  }
}

void finish(ReportOutput& output) {
  switch (output.format) {
    case ReportFormat::Text:
      output.lines.finish();
      break;
    case ReportFormat::Json:
      jsonEnd(output.json);
      jsonEnd(output.json);
      jsonFinish(output.json);
      break;
    case ReportFormat::Csv:
    case ReportFormat::Svg:
      break;
  }
}

}  // namespace

int runReportCommand(const CommandInvocation& invocation) {
  ignoreClosedPipes();
  std::string problem;
  std::optional<CommandArguments> arguments =
      parseCommandArguments(invocation.arguments, OPTIONS, problem);
  if (!arguments) return usageError(invocation.err, problem);
  if (arguments->planFiles.empty()) return usageError(invocation.err, message::MISSING_PLAN_FILE);
  std::string formatName = arguments->value("--format").value_or("text");
  std::optional<ReportFormat> format = formatNamed(formatName);
  if (!format) return usageError(invocation.err, namedProblem(message::UNKNOWN_FORMAT, formatName));
  if (*format == ReportFormat::Svg && arguments->planFiles.size() > 1) {
    return usageError(invocation.err, message::CHART_OF_ONE_PLAN);
  }
  std::optional<std::string> outputFile = arguments->value("-o");

  ReportOutput output(*format, outputFile ? Destination::File : Destination::Stream,
                      arguments->planFiles.size() > 1);
  begin(output);
  const std::vector<std::string>& planFiles = arguments->planFiles;
  for (const std::string& fileName : planFiles) {
    std::string cause;
    std::optional<LoanPlan> plan = readCommandPlan(fileName, cause);
    if (!plan) return commandError(invocation.err, fileName, cause);
    if (!computeCommandPlan(*plan)) {
      return commandError(invocation.err, fileName, message::calculationErrorCause());
    }
    add(output, *plan, fileName);
    // Room for the rest at the first plan's size, so that a long output is not copied as it grows.
    if (&fileName == &planFiles.front()) {
      output.bytes.reserve(output.bytes.size() * (planFiles.size() + planFiles.size() / 8) + 4096);
    }
  }
  finish(output);
  return deliverOutput(output.bytes, outputFile, invocation.out, invocation.err);
}
