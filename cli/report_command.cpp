#include "cli/report_command.h"

#include <memory>
#include <string>

#include "cli/command_options.h"
#include "cli/command_output.h"
#include "cli/output_formats.h"
#include "cli/plan_input.h"
#include "help/messages.h"

namespace {

constexpr OptionSpec OPTIONS[] = {{"--format", true}, {"--precision", true}, {"-o", true}};

}  // namespace

int runReportCommand(const CommandInvocation& invocation) {
  ignoreClosedPipes();
  std::string problem;
  std::optional<CommandArguments> arguments =
      parseCommandArguments(invocation.arguments, OPTIONS, problem);
  if (!arguments) return usageError(invocation.err, problem);
  if (arguments->planFiles.empty()) return usageError(invocation.err, message::MISSING_PLAN_FILE);
  const OutputFormat* format = reportFormat(*arguments, problem);
  if (!format) return usageError(invocation.err, problem);
  std::optional<Precision> precision = figurePrecision(*arguments, problem);
  if (!precision) return usageError(invocation.err, problem);
  if (!format->severalPlansRefusal.empty() && arguments->planFiles.size() > 1) {
    return usageError(invocation.err, format->severalPlansRefusal);
  }
  std::optional<std::string> outputFile = arguments->value("-o");

  std::string bytes;
  std::unique_ptr<PlanWriter> writer =
      format->planWriter({bytes, outputFile ? Destination::File : Destination::Stream,
                          arguments->planFiles.size() > 1, *precision});
  const std::vector<std::string>& planFiles = arguments->planFiles;
  for (const std::string& fileName : planFiles) {
    std::string cause;
    std::optional<LoanPlan> plan = readCommandPlan(fileName, cause);
    if (!plan) return commandError(invocation.err, fileName, cause);
    if (!computeCommandPlan(*plan)) {
      return commandError(invocation.err, fileName, message::calculationErrorCause());
    }
    writer->add(*plan, fileName);
    // Room for the rest at the first plan's size, so that a long output is not copied as it grows.
    if (&fileName == &planFiles.front()) {
      bytes.reserve(bytes.size() * (planFiles.size() + planFiles.size() / 8) + 4096);
    }
  }
  writer->finish();
  return deliverOutput(bytes, outputFile, invocation.out, invocation.err, planFiles);
}
