#pragma once
// Many offers judged under one tax bracket and inflation: each offer computed as PLAN B of a
// plain comparison whose PLAN A, the controlling plan, is the control, with the figures as the
// comparison's result files give them back; then, at the horizon year, each offer's cost and
// rates and its rank, and for every year the offer that costs least when kept that long.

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
};

struct OfferFigures {
  LoanPlan asUsed;                 // under the control's tax bracket and inflation
  std::optional<double> apr;       // percent, from the offer's computed payments and costs
  std::optional<double> trueRate;  // percent, at the horizon, from the figures as used
  // At the horizon.
  float cost = 0;
  float costToday = 0;
  float costLessPrincipal = 0;
  float costLessPrincipalToday = 0;
  int rank = 0;  // 1 the cheapest in today's dollars; ties in the order given
};

// The offer (its index) that costs least in today's dollars when kept to the end of `year`, and
// the one that costs least less the principal it gives back when sold or refinanced then. Ties
// go to the offer given first.
struct CheapestOffers {
  int year = 0;
  std::size_t byCostToday = 0;
  std::size_t byCostLessPrincipalToday = 0;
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
  // ranksByYear[year - 1][offer]: each offer's rank by cost in today's dollars at the end of the
  // year, years 1 .. comparisonLength; ties in the order given.
  std::vector<std::vector<int>> ranksByYear;
  std::optional<OffersStop> stop;  // the first offer that could not be compared
};

OffersResult compareOffers(const OffersInput& input);

// The places of `values` from the least up (0 the least), ties in the order given: element i is
// the index of the value in place i.
std::vector<std::size_t> rankOrder(const std::vector<float>& values);

// The stretches of years of one of the two cheapest columns, in order.
std::vector<CheapestStretch> cheapestStretches(const std::vector<CheapestOffers>& cheapest,
                                               std::size_t CheapestOffers::*which);
