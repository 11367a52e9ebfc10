#pragma once
// The outputs of `lendaxis offers`: the offers ranked at the horizon, the cheapest offer for every
// year, and the answer in a sentence (text); a record per offer and year (CSV); all of it for
// scripts (JSON); every offer's cost in today's dollars by year (SVG). Each lists the figures
// of the catalogue it is given (present/offers_catalogue.h).

#include <string>
#include <vector>

#include "present/offers_catalogue.h"
#include "present/svg_chart.h"

std::string offersText(const OffersFigures& figures);
// The end of the text: the cheapest offer for every stretch of years the loan might end in, the
// answer at the horizon and the near ties; lines of at most 80 columns, a sentence's further
// lines indented.
std::string offersSummary(const OffersFigures& figures);
// The answer at the horizon, a paragraph each: the headline (the cheapest offer, by how much, and
// when another is cheaper), the offers that cost practically the same, a note on principals that
// differ.
std::vector<std::string> offersAnswer(const OffersFigures& figures);
// The cheapest offer for every stretch of years the loan might end in, in a sentence.
std::string offersStretches(const OffersFigures& figures);
// What each measure of the table means, a sentence each (present/offers_catalogue.h).
std::vector<std::string> offerNotes(const OffersFigures& figures);
std::string offersCsv(const OffersFigures& figures);
std::string offersJson(const OffersFigures& figures);
Chart offersChart(const OffersFigures& figures);
// The SVG of offers: the chart, or with scenarios their grid.
std::string offersSvg(const OffersFigures& figures);

// A figure's text in the text table (`inPage` false) or in a cell of the page.
std::string offerFigureText(const OfferFigure& figure, const FigureValue& value, bool inPage);
