#pragma once
// Many offers judged under one tax bracket and inflation: each offer computed as PLAN B of a
// plain comparison whose PLAN A, the controlling plan, is the control, with the figures as the
// comparison's result files give them back; then, at the horizon year, each offer's cost and
// rates and its rank, and for every year the offer that costs least if the loan ends then.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "analysis/comparison.h"
#include "engine/loan_plan.h"

struct OffersInput {
  std::string_view controlFile;              // the bytes of the controlling plan's file
  std::vector<std::string_view> offerFiles;  // the bytes of each offer's file, in order
  int comparisonLength = 0;                  // years: the longest offer's
  int horizon = 0;                           // the year at whose end the offers are judged
  std::optional<TaxSavingRule> taxSavingRule =
      std::nullopt;  // of every offer's computation, if any
  // Each offer's prepaid finance charges, in order, where its Loan Estimate gives them.
  std::vector<std::optional<float>> financeCharges = {};
};

struct OfferFigures {
  LoanPlan asUsed;                      // under the control's tax bracket and inflation
  std::optional<double> apr;            // percent, from the offer's computed payments and costs
  std::optional<float> financeCharges;  // dollars, where its Loan Estimate gives them
  // Percent, as its Loan Estimate states it, where the finance charges are given.
  std::optional<double> loanEstimateApr;
  std::optional<double> trueRate;      // percent, at the horizon, from the figures as used
  std::optional<double> afterTaxRate;  // percent, the same flows as paid
  // netCostToday[year]: the net cost in today's dollars if the loan ends at the end of the year
  // (loan_rates.h, netCost), years 1 .. comparisonLength; element 0 is 0.
  std::vector<float> netCostToday;
  // At the horizon.
  float cost = 0;
  float costToday = 0;
  float costLessPrincipal = 0;
  float costLessPrincipalToday = 0;
  float principalLeft = 0;
  int rank = 0;                   // 1 the cheapest by net cost today; ties in the order given
  bool tiedWithCheapest = false;  // another offer is the cheapest, by less than the tie margin
};

// What the principal received at closing leaves in hand: less year 1's points and direct costs.
float cashAtClosing(const LoanPlan& plan);

// Net costs today that differ by less than this from the cheapest one cost practically the same:
// $500, or 0.25 % of the cheapest offer's principal where that is more.
double tieMargin(float cheapestPrincipal);

// The offer (its index) that costs least in today's dollars when kept to the end of `year`, and
// the one that costs least less the principal it gives back when sold or refinanced then. Ties
// go to the offer given first.
struct CheapestOffers {
  int year = 0;
  std::size_t byCostToday = 0;
  std::size_t byCostLessPrincipalToday = 0;
  std::size_t byNetCostToday = 0;               // if the loan ends at the end of the year
  std::vector<std::size_t> tiedByNetCostToday;  // the others within the tie margin, in order
};

// A run of years with the same cheapest offer.
struct CheapestStretch {
  int firstYear = 0;
  int lastYear = 0;
  std::size_t offer = 0;
};

struct OffersStop {
  std::size_t offer = 0;  // the offer whose comparison stopped
  ComparisonStop stop;    // its plan A is the control, its plan B the offer
};

struct OffersResult {
  std::vector<OfferFigures> offers;
  std::vector<std::size_t> ranked;       // the offers in the order of their rank
  std::vector<CheapestOffers> cheapest;  // years 1 .. comparisonLength
  // ranksByYear[year - 1][offer]: each offer's rank by net cost today if the loan ends at the end
  // of the year, years 1 .. comparisonLength; ties in the order given.
  std::vector<std::vector<int>> ranksByYear;
  std::optional<OffersStop> stop;              // the first offer that could not be compared
  std::optional<TaxSavingRule> taxSavingRule;  // the input's, which every figure follows
};

OffersResult compareOffers(const OffersInput& input);

// The places of `values` from the least up (0 the least), ties in the order given: element i is
// the index of the value in place i.
std::vector<std::size_t> rankOrder(const std::vector<float>& values);

// The stretches of years of one of the two cheapest columns, in order.
std::vector<CheapestStretch> cheapestStretches(const std::vector<CheapestOffers>& cheapest,
                                               std::size_t CheapestOffers::*which);
