#pragma once
// The one loan plan held in memory: the inputs typed or loaded, and the year-by-year results that
// the cost computation writes. Singles are float, integers std::int16_t, as the plan file expects.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

constexpr std::int16_t MAX_LOAN_YEARS = 60;
// Marks a year not typed in the schedules completed by carrying values forward (exactly 1E6).
constexpr float NOT_ENTERED = 1000000.0f;

// Elements 0..60 indexed by loan year; year 1 is the first year of the loan.
using YearSchedule = std::array<float, MAX_LOAN_YEARS + 1>;

struct LoanPlan {
  // Inputs.
  std::string planTitle;
  float loanYears = 0;                // years, whole 1..60 when typed
  std::int16_t stopYear = 0;          // loanYears + 1; every year loop runs 1 .. stopYear - 1
  YearSchedule remainingPrincipal{};  // dollars; element 0 is the principal, y the balance at EOY
  YearSchedule interestRate{};        // percent per year, as typed (11.5 means 11.5 %)
  YearSchedule taxBracket{};          // percent
  YearSchedule originationPoints{};   // percent of the balance at the start of year y
  YearSchedule refinancePoints{};     // percent of the balance at the start of year y
  YearSchedule directCosts{};         // dollars
  YearSchedule inflationRate{};       // percent

  // Results, years 1 .. stopYear - 1 (dollars unless noted).
  YearSchedule monthlyPayment{};
  YearSchedule principalPaid{};
  YearSchedule interestPaid{};
  YearSchedule pointsPaid{};
  YearSchedule deductiblePoints{};
  YearSchedule interestAndPointsPaid{};
  YearSchedule taxSaving{};
  YearSchedule annualCost{};
  YearSchedule inflationFactor{};  // price level at EOY relative to the start; element 0 is 1
  YearSchedule annualCostAdjusted{};
  YearSchedule cumulativeCost{};
  YearSchedule cumulativeCostAdjusted{};
  YearSchedule cumulativeCostLessPrincipal{};
  YearSchedule cumulativeCostLessPrincipalAdjusted{};

  float& principal() { return remainingPrincipal[0]; }
  float principal() const { return remainingPrincipal[0]; }
};

// The tax saving as a buyer's return finds it (engine/tax_saving.h): only the deductions above the
// standard deduction save tax, and the interest and points count only on the first
// `interestLimit` dollars of the balance. The two deductions are year 1's dollars; the limit does
// not grow.
struct TaxSavingRule {
  float standardDeduction = 0;
  float otherDeductions = 0;  // the buyer's itemised deductions besides the loan's
  float interestLimit = 750000;
};

// Values the cost computation reads besides the plan; only the comparison analyzer and the
// command line set them.
struct ComputationAdjustments {
  float yearOnePointsAdjustment = 0;    // dollars added to pointsPaid[1]
  float carriedRefinanceDeduction = 0;  // dollars added to deductiblePoints[1] when applied
  bool applyCarriedDeduction = false;   // add it in the next computation, which clears it
  // The tax saving of every year by this rule, in place of bracket x (interest + deductible
  // points) / 100; the interactive program never sets it.
  std::optional<TaxSavingRule> taxSavingRule = std::nullopt;
};
