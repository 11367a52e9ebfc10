// Feeds arbitrary bytes to the readers of the comparison's result files: the first byte gives
// comparisonLength (0..63, beyond the 60 years included), the rest is the PLAN A file up to its
// first 1A byte and the PLAN B file after it. None may crash or read past its items; the
// difference writer must refuse a file exactly when the as-used loader refuses it (both read
// the same items); a difference file it makes must load; a plan loaded from a result file must
// come back the same through the result writer; and the figures made without the text must be
// what reading it gives, to the bit.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "analysis/item_reader.h"
#include "analysis/result_file_format.h"

namespace {

void check(bool holds) {
  if (!holds) std::abort();
}

bool sameBits(const LoanPlan& a, const LoanPlan& b) {
  auto sameSchedules = [&](auto... schedules) {
    return ((std::memcmp(&(a.*schedules), &(b.*schedules), sizeof(YearSchedule)) == 0) && ...);
  };
  return a.planTitle == b.planTitle && std::memcmp(&a.loanYears, &b.loanYears, 4) == 0 &&
         a.stopYear == b.stopYear &&
         sameSchedules(&LoanPlan::remainingPrincipal, &LoanPlan::interestRate,
                       &LoanPlan::taxBracket, &LoanPlan::originationPoints,
                       &LoanPlan::refinancePoints, &LoanPlan::directCosts, &LoanPlan::inflationRate,
                       &LoanPlan::monthlyPayment, &LoanPlan::principalPaid, &LoanPlan::interestPaid,
                       &LoanPlan::pointsPaid, &LoanPlan::deductiblePoints, &LoanPlan::taxSaving,
                       &LoanPlan::annualCost, &LoanPlan::annualCostAdjusted,
                       &LoanPlan::cumulativeCost, &LoanPlan::cumulativeCostAdjusted,
                       &LoanPlan::cumulativeCostLessPrincipal,
                       &LoanPlan::cumulativeCostLessPrincipalAdjusted);
}

void checkRoundTrip(const LoanPlan& loaded, int comparisonLength) {
  std::string written = resultFileBytes(loaded, comparisonLength);
  PlanReading<LoanPlan> again = readAsUsedResults(written, LoanPlan{}, comparisonLength);
  check(!again.refusal);
  check(resultFileBytes(again.fields, comparisonLength) == written);
  LoanPlan stored;
  storeAsUsedFigures(stored, resultFigures(loaded, comparisonLength));
  check(sameBits(stored, again.fields));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  int comparisonLength = data[0] % 64;
  std::string_view files(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::size_t end = files.find(END_OF_FILE_BYTE);
  std::string_view planA = files.substr(0, end);
  std::string_view planB = end == std::string_view::npos ? "" : files.substr(end + 1);

  PlanReading<LoanPlan> asUsedA = readAsUsedResults(planA, LoanPlan{}, comparisonLength);
  PlanReading<LoanPlan> asUsedB = readAsUsedResults(planB, LoanPlan{}, comparisonLength);
  DifferenceReading difference = differenceFileFrom(planA, planB, comparisonLength);
  check(difference.planARefusal == asUsedA.refusal);
  check(difference.planBRefusal == asUsedB.refusal);
  if (!difference.planARefusal && !difference.planBRefusal) {
    check(!readSummaryResults(difference.fileBytes, LoanPlan{}, comparisonLength).refusal);
  }
  if (!asUsedA.refusal) checkRoundTrip(asUsedA.fields, comparisonLength);
  return 0;
}
