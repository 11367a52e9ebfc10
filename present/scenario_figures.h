#pragma once
// The offers under the scenarios of --vary-tax and --vary-inflation: the answer in sentences, a
// grid of the cheapest offer by scenario and year (text, page, SVG), a record per scenario, year
// and offer (CSV), and all of it for scripts (JSON).

#include <string>
#include <vector>

#include "present/json_writer.h"
#include "present/offers_catalogue.h"

// The inflation axis, as the texts name it.
inline constexpr std::string_view INFLATION_AXIS = "inflation (or your savings rate after tax)";

// The answer over the scenarios: which offer costs least at the horizon in how many, each
// minority's scenarios named, ties said; then the regret of the main answer's offer.
std::vector<std::string> scenarioAnswer(const OffersFigures& figures);

// The years of the grid: 1 to 10, then every fifth to the longest offer's length, and the horizon.
std::vector<int> gridYears(const OffersFigures& figures);
// A scenario as a row of the grid names it: "24 / 2.7", "own" for an axis not varied.
std::string scenarioLabel(const OfferScenario& scenario);

// The grid as text lines of at most 80 columns, with its heading.
std::string scenarioGridText(const OffersFigures& figures);
// The grid as a page's table, each cell coloured by its offer and holding its letter, a legend
// under it.
std::string scenarioGridHtml(const OffersFigures& figures);
// The grid as an SVG image of its own.
std::string scenarioGridSvg(const OffersFigures& figures);

// The CSV of the scenarios: tax_percent, inflation_percent, year, plan_file,
// net_cost_today_dollars, rank_today.
std::string scenarioCsv(const OffersFigures& figures);
// The members "scenarios" and the regret's, in the offers' object.
void appendScenarioJson(JsonWriter& json, const OffersFigures& figures);
