/*
 * Turns the options of one command line into a plan file. The options are parsed, their texts
 * gathered under bare names and applied to either an empty plan or the one that --from names, and
 * the resulting bytes delivered to the -o file. Each failure returns before that delivery, so a
 * refused command leaves the output file as it was.
 */
#include "cli/plan_command.h"

#include <string>
#include <vector>

#include "analysis/plan_contents.h"
#include "cli/command_options.h"
#include "cli/command_output.h"
#include "cli/plan_input.h"
#include "cli/plan_options.h"
#include "help/messages.h"

namespace {

// "--years" and the rest, then -o and --from.
struct PlanCommandOptions {
  PlanCommandOptions() {
    for (std::string_view name : planOptionNames()) names.push_back("--" + std::string(name));
    // names is complete before specs is built from it, so its strings are no longer moved by a
    // growing vector.
    for (const std::string& name : names) specs.push_back({name, true});
    specs.push_back({"-o", true});
    specs.push_back({"--from", true});
  }
  std::vector<std::string> names;
  std::vector<OptionSpec> specs;
};

}  // namespace

int runPlanCommand(const CommandInvocation& invocation) {
  static const PlanCommandOptions options;
  std::string problem;
  std::optional<CommandArguments> arguments =
      parseCommandArguments(invocation.arguments, options.specs, problem);
  if (!arguments) return usageError(invocation.err, problem);
  if (!arguments->planFiles.empty()) {
    return usageError(invocation.err,
                      namedProblem(message::UNEXPECTED_ARGUMENT, arguments->planFiles.front()));
  }
  std::optional<std::string> outputFile = arguments->value("-o");
  if (!outputFile) return usageError(invocation.err, namedProblem(message::MISSING_OPTION, "-o"));

  PlanOptionTexts texts;
  // Going through the known names puts the texts in that fixed order, whatever the order on the
  // command line. The two dashes are cut off because applyPlanOptions takes bare names.
  for (const std::string& name : options.names) {
    if (std::optional<std::string> text = arguments->value(name)) {
      texts.emplace_back(name.substr(2), std::move(*text));
    }
  }
  std::optional<std::string> fromFile = arguments->value("--from");
  LoanPlan base;
  // Required options are asked for only without a base plan, which otherwise supplies them.
  if (fromFile) {
    std::string cause;
    std::optional<LoanPlan> loaded = readCommandPlan(*fromFile, cause);
    if (!loaded) return commandError(invocation.err, cause);
    base = std::move(*loaded);
  } else if (std::optional<std::string_view> missing = missingRequiredPlanOption(texts)) {
    return usageError(invocation.err,
                      namedProblem(message::MISSING_OPTION, "--" + std::string(*missing)));
  }

  PlanOptionRefusal refusal;
  std::vector<PlanOptionWarning> warnings;
  std::optional<LoanPlan> plan =
      applyPlanOptions(std::move(base), texts, fromFile.has_value(), refusal, &warnings);
  if (!plan) {
    invocation.err << "lendaxis: " << refusalLine("--" + refusal.option, refusal) << '\n';
    return USAGE_ERROR_STATUS;
  }
  // Warnings do not stop the command or change its status.
  for (const PlanOptionWarning& warning : warnings) {
    invocation.err << "lendaxis: --" << warning.option << ' ' << warning.text << '\n';
  }
  // The plan may be its own base: a plan file edited in place, replaced whole once written.
  return deliverOutput(planFileBytes(*plan), outputFile, invocation.out, invocation.err);
}
