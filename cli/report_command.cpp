#include "cli/report_command.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "cli/command_options.h"
#include "cli/command_output.h"
#include "cli/held_part.h"
#include "cli/output_formats.h"
#include "cli/plan_read_ahead.h"
#include "cli/tax_options.h"
#include "help/messages.h"

namespace {

constexpr OptionSpec OPTIONS[] = {
    {"--format", true},        {"--precision", true},   {"-o", true},
    STANDARD_DEDUCTION_OPTION, OTHER_DEDUCTIONS_OPTION, INTEREST_LIMIT_OPTION};

// The output gathered before it is written: a few plans' rows, whatever their number.
constexpr std::size_t WRITE_SIZE = std::size_t{64} * 1024;
// Until the output first grows past this, a refused plan leaves standard output empty, as it
// leaves FILE: only a long list has begun to be written when its refusal comes.
constexpr std::size_t HELD_SIZE = std::size_t{512} * 1024;

// A later part's temporary file that failed: named by its directory.
int heldPartError(std::ostream& err, int error) {
  return commandError(err, std::string(message::TEMPORARY_FILE_IN) + " " + HeldPart::directory(),
                      fileErrorCause(error));
}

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
  std::optional<TaxSavingRule> rule;
  if (!readTaxSavingRule(*arguments, rule, problem)) return usageError(invocation.err, problem);
  // The text is F's report, which knows no rule.
  if (rule && format->name == "text")
    return usageError(invocation.err, message::TAX_RULE_NOT_IN_TEXT);
  std::optional<std::string> outputFile = arguments->value("-o");
  const PlanFileNames& planFiles = arguments->planFiles;
  CommandOutput output(outputFile, invocation.out, planFiles);
  if (format->shownAsText) output.showAsText();

  std::string bytes;
  // Room for the part written at once and the plan that takes it past its size.
  bytes.reserve(2 * WRITE_SIZE);
  bool written = false;
  std::unique_ptr<PlanWriter> writer =
      format->planWriter({bytes, output.destination(), planFiles.size() > 1, *precision, rule});
  std::span<std::string> laterParts = writer->laterParts();
  std::vector<HeldPart> held(laterParts.size());
  PlanReadAhead plans(planFiles, planReadAheadWorkers(planFiles.size()), rule);
  while (const CommandPlan* plan = plans.next()) {
    if (!plan->problem.empty()) {
      // Standard output that has begun keeps the plans before it, whole; FILE is left as it was.
      if (written) output.write(bytes);
      return commandError(invocation.err, plan->problem);
    }
    // Every plan is still read and computed after a failed write, so that a refused plan is
    // named as it would be had the output been written.
    if (!output.writing()) continue;
    writer->add(*plan->plan, plan->fileName);
    if (bytes.size() >= (written ? WRITE_SIZE : HELD_SIZE)) {
      output.write(bytes);
      bytes.clear();
      written = true;
    }
    for (std::size_t part = 0; part < laterParts.size(); ++part) {
      if (laterParts[part].size() < WRITE_SIZE) continue;
      if (int error = held[part].append(laterParts[part]); error != 0) {
        // As a refused plan.
        if (written) output.write(bytes);
        return heldPartError(invocation.err, error);
      }
      laterParts[part].clear();
    }
  }
  writer->finish();
  output.write(bytes);
  for (std::size_t part = 0; part < laterParts.size(); ++part) {
    int error = held[part].giveBack([&](std::string_view piece) { output.write(piece); });
    if (error != 0) return heldPartError(invocation.err, error);
    output.write(laterParts[part]);
  }
  return output.finish(invocation.err);
}
