#pragma once
// The outputs of `lendaxis offers`: the offers ranked at the horizon, the cheapest offer for every
// year, and the answer in a sentence (text); a record per offer and year (CSV); all of it for
// scripts (JSON); every offer's cost in today's dollars by year (SVG). Each lists the figures
// of the catalogue it is given (present/offers_catalogue.h).

#include <string>

#include "present/offers_catalogue.h"
#include "present/svg_chart.h"

std::string offersText(const OffersFigures& figures);
// The end of the text: the cheapest offer for every stretch of years, by each measure, then the
// answer in a sentence; lines of at most 80 columns.
std::string offersSummary(const OffersFigures& figures);
std::string offersCsv(const OffersFigures& figures);
std::string offersJson(const OffersFigures& figures);
Chart offersChart(const OffersFigures& figures);

// A figure's text in the text table (`inPage` false) or in a cell of the page.
std::string offerFigureText(const OfferFigure& figure, const FigureValue& value, bool inPage);
