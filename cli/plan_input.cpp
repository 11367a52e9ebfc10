#include "cli/plan_input.h"

#include <array>

#include "analysis/item_reader.h"
#include "cli/command_output.h"
#include "engine/loan_cost.h"
#include "files/error_words.h"
#include "files/file_opening.h"
#include "files/real_file_system.h"
#include "help/messages.h"

namespace {

// The line of the file that holds the byte at `at`: lines end in CR LF, LF or CR alone.
int lineAt(std::string_view bytes, std::size_t at) {
  int line = 1;
  for (std::size_t i = 0; i < at; ++i) {
    if (bytes[i] == '\n' || (bytes[i] == '\r' && bytes[i + 1] != '\n')) ++line;
  }
  return line;
}

}  // namespace

std::optional<std::string> readPlanBytes(const std::string& fileName, std::string& cause,
                                         int* readError) {
  std::string bytes;
  int error = readAllFileBytes(realFileSystem(), fileName, bytes);
  if (readError != nullptr) *readError = error;
  if (error != 0) {
    cause = fileErrorCause(error);
    return std::nullopt;
  }
  if (bytes.size() > MAX_READ_BYTES) {
    cause = message::INPUT_TOO_LARGE;
    return std::nullopt;
  }
  // The end byte may end the file; anywhere else it would cut it.
  if (std::size_t end = bytes.find(END_OF_FILE_BYTE);
      end != std::string::npos && end + 1 < bytes.size()) {
    cause = message::endByteCause(lineAt(bytes, end));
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

int readCommandPlan(const std::string& fileName, std::optional<LoanPlan>& plan,
                    std::string& cause) {
  plan.reset();
  int error = 0;
  std::optional<std::string> bytes = readPlanBytes(fileName, cause, &error);
  if (!bytes) return error;
  std::optional<PlanContents> contents = planContentsOf(*bytes, cause);
  if (contents) storePlanContents(plan.emplace(), *contents);
  return 0;
}

std::optional<LoanPlan> readCommandPlan(const std::string& fileName, std::string& cause) {
  std::optional<LoanPlan> plan;
  readCommandPlan(fileName, plan, cause);
  return plan;
}

bool computeCommandPlan(LoanPlan& plan) {
  ComputationAdjustments none;
  return computeLoanCost(plan, none);
}
