#include "cli/plan_input.h"

#include <array>

#include "analysis/item_reader.h"
#include "cli/command_output.h"
#include "engine/loan_cost.h"
#include "files/error_words.h"
#include "files/file_opening.h"
#include "files/real_file_system.h"
#include "help/messages.h"

std::optional<std::string> readPlanBytes(const std::string& fileName, std::string& cause) {
  std::string bytes;
  if (int error = readFileBytes(realFileSystem(), fileName, bytes); error != 0) {
    cause = fileErrorCause(error);
    return std::nullopt;
  }
  return bytes;
}

std::string planRefusalCause(PlanRefusal refusal) {
  return messageLine(std::array{planRefusalLine(refusal)});
}

std::optional<PlanContents> planContentsOf(std::string_view bytes, std::string& cause) {
  PlanReading<PlanContents> reading = readPlanContents(bytes);
  if (reading.refusal) {
    cause = planRefusalCause(*reading.refusal);
    return std::nullopt;
  }
  return reading.fields;
}

void readCommandPlan(const std::string& fileName, std::optional<LoanPlan>& plan,
                     std::string& cause) {
  plan.reset();
  std::optional<std::string> bytes = readPlanBytes(fileName, cause);
  if (!bytes) return;
  std::optional<PlanContents> contents = planContentsOf(*bytes, cause);
  if (!contents) return;
  storePlanContents(plan.emplace(), *contents);
}

std::optional<LoanPlan> readCommandPlan(const std::string& fileName, std::string& cause) {
  std::optional<LoanPlan> plan;
  readCommandPlan(fileName, plan, cause);
  return plan;
}

bool computeCommandPlan(LoanPlan& plan, const std::optional<TaxSavingRule>& rule) {
  ComputationAdjustments none;
  none.taxSavingRule = rule;
  return computeLoanCost(plan, none);
}
