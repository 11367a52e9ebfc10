// Feeds arbitrary singles and masks to the number texts, and arbitrary plans to the cost
// computation and the report: nothing may crash, read outside a schedule, or write a masked
// text longer than the room it promises.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "engine/loan_cost.h"
#include "engine/loan_report.h"
#include "engine/number_text.h"

namespace {

struct DiscardingSink : ReportSink {
  std::size_t characters = 0;
  void line(std::string_view text, ReportStyle) override { characters += text.size(); }
};

// Takes the next single from the bytes, cycling through them; 0 when there are none.
float nextSingle(const std::uint8_t* data, std::size_t size, std::size_t& at) {
  std::uint8_t bytes[4] = {};
  for (std::uint8_t& b : bytes) b = size == 0 ? 0 : data[at++ % size];
  float value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

void checkNumberTexts(float value, std::string_view mask) {
  if (maskedText(value, mask).size() > maskedTextCapacity(numberMask(mask))) std::abort();
  if (plainText(value).size() > 14) std::abort();
}

void checkPlan(const std::uint8_t* data, std::size_t size) {
  std::size_t at = 0;
  LoanPlan plan;
  plan.stopYear = static_cast<std::int16_t>(size >= 2 ? data[0] | (data[1] << 8) : 0);
  at = 2;
  plan.loanYears = nextSingle(data, size, at);
  for (YearSchedule* schedule :
       {&plan.remainingPrincipal, &plan.interestRate, &plan.taxBracket, &plan.originationPoints,
        &plan.refinancePoints, &plan.directCosts, &plan.inflationRate}) {
    for (float& value : *schedule) value = nextSingle(data, size, at);
  }
  ComputationAdjustments adjustments{nextSingle(data, size, at), nextSingle(data, size, at), 1};
  computeLoanCost(plan, adjustments);
  DiscardingSink sink;
  writeLoanReport(plan, OutputTarget::Printer, sink);
  writeCostTable(plan, plan.stopYear, sink);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::size_t at = 0;
  float value = nextSingle(data, size, at);
  std::string_view mask(reinterpret_cast<const char*>(data), size);
  checkNumberTexts(value, mask.substr(std::min<std::size_t>(4, size)));
  checkPlan(data, size);
  return 0;
}
