#pragma once
// The bottom line of a comparison: which plan costs less in today's dollars at the end of the
// summary, and the first year from which it stays cheaper to that end; and the payback of a
// refinance's up-front costs.

#include <optional>
#include <span>

enum class CheaperPlan { Neither, PlanA, PlanB };

struct BreakEven {
  CheaperPlan cheaper = CheaperPlan::Neither;  // Neither: the two cost the same at the end
  int year = 0;  // the first year of the run in which cheaper stays below; 0 with Neither
};

// From the summary's yearly difference PLAN B minus PLAN A of a cumulative cost (adjusted for
// inflation, with or without the principal repaid), years 1, 2, ... in order. The plan whose
// cost is lower in the last year is the cheaper one; its break-even year is the year after the
// last one in which it was not strictly below the other (1 when it is below from the start). No
// years: Neither.
BreakEven breakEven(std::span<const float> cumulativeDifference);

// The simple payback that lenders quote: the new loan's up-front cost over the fall in the
// monthly payment, in whole months rounded up (0 for no cost). nullopt when the payment does
// not fall, or by so little that the months pass any count an int holds.
std::optional<int> paybackMonths(float upFrontCost, float paymentBefore, float paymentAfter);
