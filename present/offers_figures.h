#pragma once
// The outputs of `lendaxis offers`: the offers ranked at the horizon, the cheapest offer for every
// year, and the answer in a sentence (text); a record per offer and year (CSV); all of it for
// scripts (JSON); every offer's cost in today's dollars by year (SVG).

#include <string>
#include <vector>

#include "analysis/offers.h"
#include "present/shortest_float.h"
#include "present/svg_chart.h"

struct OffersFigures {
  std::vector<std::string> names;   // each offer's plan file as given, or its CSV row's name
  std::vector<std::string> titles;  // each offer's plan title
  std::string controlName;          // the plan whose tax bracket and inflation all use
  int comparisonLength = 0;
  int horizon = 0;
  const OffersResult& result;
  Precision precision = Precision::Readable;  // of the CSV's and the JSON's figures
};

// "OFFER A", "OFFER B", ... "OFFER Z", "OFFER AA", ...: an offer's label by its place.
std::string offerLabel(std::size_t offer);

std::string offersText(const OffersFigures& figures);
// The end of the text: the cheapest offer for every stretch of years, kept to its end and less
// the principal repaid, then the answer in a sentence; lines of at most 80 columns.
std::string offersSummary(const OffersFigures& figures);
std::string offersCsv(const OffersFigures& figures);
std::string offersJson(const OffersFigures& figures);
Chart offersChart(const OffersFigures& figures);
