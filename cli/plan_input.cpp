/*
 * Reads a plan file's bytes, decodes them and fills a LoanPlan, turning a failure at each step
 * into words a command can print. The bytes from readPlanBytes go to planContentsOf, and
 * storePlanContents writes the result into the plan; readCommandPlan runs that chain. Computing is
 * a separate, later step: when computeCommandPlan returns false, uncomputableCause searches the
 * inputs for the reason.
 */
#include "cli/plan_input.h"

#include <algorithm>
#include <array>
#include <cstring>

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

std::optional<std::string> readPlanBytes(const std::string& fileName, std::string& problem,
                                         int* readError) {
  std::string bytes;
  int error = readAllFileBytes(realFileSystem(), fileName, bytes);
  // Set before the checks below, so a file refused for its size or its end byte leaves 0 here.
  if (readError != nullptr) *readError = error;
  if (error != 0) {
    // Any kind of file but a plain one (a FIFO, a socket, a device) is refused as this error.
    // strerrordesc_np, unlike strerror, may be called by the threads that read plans ahead.
    const char* text = ::strerrordesc_np(error);
    std::string reason = error == NOT_A_REGULAR_FILE ? std::string(message::NOT_A_PLAIN_FILE)
                         : text != nullptr           ? std::string(text)
                                                     : "error " + std::to_string(error);
    problem = message::cannotOpen(fileName, reason);
    return std::nullopt;
  }
  if (bytes.size() > MAX_READ_BYTES) {
    problem = fileName + ": " + std::string(message::INPUT_TOO_LARGE);
    return std::nullopt;
  }
  // The end byte may end the file; anywhere else it would cut it.
  if (std::size_t end = bytes.find(END_OF_FILE_BYTE);
      end != std::string::npos && end + 1 < bytes.size()) {
    // The search gave the first end byte, so a file that ends in two of them is refused too.
    problem = fileName + ": " + message::endByteCause(lineAt(bytes, end));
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
                    std::string& problem) {
  // Emptied first, so a failed read leaves no earlier plan behind. Callers must test `plan`, not
  // the returned number, which is 0 for refused contents as well as for success.
  plan.reset();
  int error = 0;
  std::optional<std::string> bytes = readPlanBytes(fileName, problem, &error);
  if (!bytes) return error;
  std::string cause;
  std::optional<PlanContents> contents = planContentsOf(*bytes, cause);
  if (!contents) {
    problem = fileName + ": " + cause;
    return 0;
  }
  storePlanContents(plan.emplace(), *contents);
  return 0;
}

std::optional<LoanPlan> readCommandPlan(const std::string& fileName, std::string& problem) {
  std::optional<LoanPlan> plan;
  readCommandPlan(fileName, plan, problem);
  return plan;
}

bool computeCommandPlan(LoanPlan& plan, const std::optional<TaxSavingRule>& rule) {
  ComputationAdjustments none;
  none.taxSavingRule = rule;
  return computeLoanCost(plan, none);
}

std::string uncomputableCause(const LoanPlan& plan) {
  // A stop year of 6 searches years 1 to 5; one of 1 or less searches none and gets the general
  // words.
  int lastYear = std::clamp(int{plan.stopYear} - 1, 0, int{MAX_LOAN_YEARS});
  for (int year = 1; year <= lastYear; ++year) {
    if (plan.interestRate[static_cast<std::size_t>(year)] == 0) return message::zeroRateCause(year);
  }
  return std::string(message::UNCOMPUTABLE);
}

std::string uncomputableCause(std::string_view planBytes) {
  std::string cause;
  std::optional<PlanContents> contents = planContentsOf(planBytes, cause);
  if (!contents) return std::string(message::UNCOMPUTABLE);
  LoanPlan plan;
  storePlanContents(plan, *contents);
  return uncomputableCause(plan);
}
