#include "analysis/break_even.h"

#include <algorithm>
#include <cmath>
#include <limits>

BreakEven breakEven(std::span<const float> cumulativeDifference) {
  if (cumulativeDifference.empty() || cumulativeDifference.back() == 0) return {};
  // B minus A below zero: B costs less.
  bool planBCheaper = cumulativeDifference.back() < 0;
  BreakEven result{planBCheaper ? CheaperPlan::PlanB : CheaperPlan::PlanA, 1};
  for (std::size_t i = 0; i < cumulativeDifference.size(); ++i) {
    float difference = cumulativeDifference[i];
    bool below = planBCheaper ? difference < 0 : difference > 0;
    if (!below) result.year = static_cast<int>(i) + 2;
  }
  return result;
}

std::optional<int> paybackMonths(float upFrontCost, float paymentBefore, float paymentAfter) {
  double saving = double(paymentBefore) - double(paymentAfter);
  if (!(saving > 0)) return std::nullopt;
  double months = std::ceil(double(upFrontCost) / saving);
  // 2^31 as a double: the first whole number an int no longer holds.
  if (!(months < -double(std::numeric_limits<int>::min()))) return std::nullopt;
  // A lender's credit (a cost below 0) has nothing to pay back.
  return static_cast<int>(std::max(0.0, months));
}
