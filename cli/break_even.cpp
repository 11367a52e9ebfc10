/*
 * Finds which plan costs less at the end, and the first year from which it stays ahead through to
 * the last.
 */
#include "cli/break_even.h"

BreakEven breakEven(std::span<const float> cumulativeDifference) {
  if (cumulativeDifference.empty() || cumulativeDifference.back() == 0) return {};
  // B minus A below zero: B costs less.
  bool planBCheaper = cumulativeDifference.back() < 0;
  BreakEven result{planBCheaper ? CheaperPlan::PlanB : CheaperPlan::PlanA, 1};
  for (std::size_t i = 0; i < cumulativeDifference.size(); ++i) {
    float difference = cumulativeDifference[i];
    bool below = planBCheaper ? difference < 0 : difference > 0;
    // {5, 2, -1, -3} gives plan B and year 3: index 1 is the last year B is not ahead, and a tie
    // counts as not ahead.
    if (!below) result.year = static_cast<int>(i) + 2;
  }
  return result;
}
