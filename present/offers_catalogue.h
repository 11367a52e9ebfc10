#pragma once
// The figures of a set of offers, one row each: what it is, its kind, and its name in every
// format that lists it (an empty name: not in that format). The text table, the CSV, the JSON
// and the page list them in this order, the table's leading columns first; a figure is taken
// for an offer at a year (the horizon, or each year of the CSV's records).

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/offer_scenarios.h"
#include "analysis/offers.h"
#include "present/figure_value.h"
#include "present/shortest_float.h"

struct OffersFigures;

struct OfferFigure {
  std::string_view name{};  // in words
  FigureKind kind = FigureKind::Money;
  MoneyShown shown = MoneyShown::WholeDollars;
  int leadsAt = 0;                 // 1, 2, ...: a table's rows begin with it, in that place
  std::string_view textGroup{};    // the text table: the heading's line above textHeading
  std::string_view textHeading{};  // the text table's column
  std::string_view htmlHeading{};  // the page's ranking table's column
  std::string_view jsonKey{};      // a member of each offer's object
  std::string_view csvColumn{};    // a field of each offer's year records
  FigureValue (*value)(const OffersFigures& figures, std::size_t offer, int year) = nullptr;
  // What the figure means, in a sentence under the text table and in the page's notes; none
  // where the heading says it.
  std::string (*note)(const OffersFigures& figures) = nullptr;
};

// A measure by which the cheapest offer of every year is found.
struct CheapestMeasure {
  std::size_t CheapestOffers::*offer;
  std::string_view textLine;       // the text's line before the stretches of years
  std::string_view htmlHeading{};  // the page's table of the cheapest offers by year
  std::string_view jsonKey{};      // a member of each year's object
};

extern const std::span<const OfferFigure> OFFER_FIGURES;
extern const std::span<const CheapestMeasure> CHEAPEST_MEASURES;
// The measure of the answer, the text, the page and the chart: net cost today.
extern const CheapestMeasure& ANSWER_MEASURE;
// The figure the chart draws by year: net cost today.
extern const OfferFigure& CHARTED_OFFER_FIGURE;

struct OffersFigures {
  std::vector<std::string> names;   // each offer's plan file as given, or its CSV row's name
  std::vector<std::string> titles;  // each offer's plan title
  std::string controlName;          // the plan whose tax bracket and inflation all use
  int comparisonLength = 0;
  int horizon = 0;
  const OffersResult& result;
  Precision precision = Precision::Readable;  // of the CSV's and the JSON's figures
  std::span<const OfferFigure> catalogue = OFFER_FIGURES;
  const OfferScenarios* scenarios = nullptr;  // --vary-tax, --vary-inflation: where asked for
};

// The catalogue of the result's figures: OFFER_FIGURES, with where some offers have their
// finance charges the Loan Estimate's APR (in the table where all have them, each APR marked
// with its kind where some have them), and where a tax saving rule made the figures each
// year's tax saving and the rule's note.
std::span<const OfferFigure> offersCatalogueFor(const OffersResult& result);

// "OFFER A", "OFFER B", ... "OFFER Z", "OFFER AA", ...: an offer's label by its place.
std::string offerLabel(std::size_t offer);
// An offer in a sentence: its title where it has one, else its file or its row.
const std::string& offerName(const OffersFigures& figures, std::size_t offer);

// The figures of a table, `heading` of each not empty: the leading ones in their places first,
// then the rest in the catalogue's order.
std::vector<const OfferFigure*> tableFigures(std::span<const OfferFigure> catalogue,
                                             std::string_view OfferFigure::*heading);
