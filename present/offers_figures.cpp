/*
 * Turns the compared offers into CSV, JSON and a chart of cost by year. The CSV and JSON writers
 * walk the figure catalogue and ask each figure for its value by offer index and year, so an entry
 * with a column name or key shows up there without a change here. CSV gives a record for each
 * offer and year, JSON reads the catalogue's figures at the horizon, and the chart draws one
 * figure as its distance from the cheapest offer. With scenarios, CSV and SVG hand over to the
 * scenario writers, while JSON keeps its own members and adds theirs.
 */
#include "present/offers_figures.h"

#include <algorithm>
#include <cstdio>

#include "present/csv_writer.h"
#include "present/figure_fields.h"
#include "present/json_writer.h"
#include "present/money_text.h"
#include "present/scenario_figures.h"
#include "present/shortest_float.h"
#include "present/tax_rule_words.h"

namespace {}  // namespace

// The kind decides which member of `value` is read: `single` for money and years, `real` for a
// percentage, `count` for counts and yes/no, `text` for the rest. A figure must fill the member
// its kind names.
std::string offerFigureText(const OfferFigure& figure, const FigureValue& value, bool inPage) {
  switch (figure.kind) {
    case FigureKind::Money:
      return figure.shown == MoneyShown::Cents ? dollarsAndCents(value.single)
                                               : wholeDollars(value.single);
    case FigureKind::Percent: {
      // "n/a" stays in the buffer when there is no rate. A rate of 6.534 becomes "6.534" in the
      // page and "6.534%" in the text table; a kind in `text` follows after a blank either way.
      char buffer[32] = "n/a";
      if (value.real) std::snprintf(buffer, sizeof buffer, inPage ? "%.3f" : "%.3f%%", *value.real);
      // A rate marked with its kind: "6.534% LE".
      return value.text.empty() ? std::string(buffer) : std::string(buffer) + " " + value.text;
    }
    case FigureKind::Years:
      return shortestText(value.single);
    case FigureKind::Count:
      return std::to_string(value.count);
    case FigureKind::YesNo:
      return value.count != 0 ? "yes" : "no";
    // The six characters of "OFFER " are cut for the table, leaving "A". A label must be at least
    // that long, since substr throws when its start lies past the end.
    case FigureKind::Label:
      // "OFFER A": the table's column is headed "Offer".
      return inPage ? value.text : value.text.substr(6);
    case FigureKind::Text:
      break;
  }
  return value.text;
}

std::string offersCsv(const OffersFigures& figures) {
  if (figures.scenarios) return scenarioCsv(figures);
  const OffersResult& result = figures.result;
  std::string out;
  CsvRecord record{out, true, figures.precision};
  // Chosen once, so that the header and each record have the same columns in the same order.
  std::vector<const OfferFigure*> columns;
  for (const OfferFigure& figure : figures.catalogue) {
    if (!figure.csvColumn.empty()) columns.push_back(&figure);
  }
  for (const OfferFigure* column : columns) csvText(record, column->csvColumn);
  endCsvRecord(record);
  for (std::size_t k = 0; k < result.offers.size(); ++k) {
    // Year 0 gets no record: three offers compared over 30 years make 90 records below the header.
    for (int year = 1; year <= figures.comparisonLength; ++year) {
      for (const OfferFigure* column : columns) {
        csvFigure(record, column->kind, column->value(figures, k, year));
      }
      endCsvRecord(record);
    }
  }
  return out;
}

std::string offersJson(const OffersFigures& figures) {
  const OffersResult& result = figures.result;
  std::string out;
  JsonWriter json(out, figures.precision);
  jsonBeginObject(json);
  jsonKey(json, "horizon_years");
  jsonInteger(json, figures.horizon);
  jsonKey(json, "control_plan");
  jsonString(json, figures.controlName);
  jsonKey(json, "tax_saving_rule");
  appendTaxRuleJson(json, figures.result.taxSavingRule);
  jsonKey(json, "offers");
  jsonBeginArray(json);
  for (std::size_t k = 0; k < result.offers.size(); ++k) {
    jsonBeginObject(json);
    for (const OfferFigure& figure : figures.catalogue) {
      // Skipped before the key is written, as a key must be followed by its value.
      if (figure.jsonKey.empty()) continue;
      jsonKey(json, figure.jsonKey);
      jsonFigure(json, figure.kind, figure.value(figures, k, figures.horizon));
    }
    jsonEnd(json);
  }
  jsonEnd(json);
  jsonKey(json, "cheapest_by_year");
  jsonBeginArray(json);
  for (const CheapestOffers& year : result.cheapest) {
    jsonBeginObject(json, true);
    jsonKey(json, "year");
    jsonInteger(json, year.year);
    for (const CheapestMeasure& measure : CHEAPEST_MEASURES) {
      jsonKey(json, measure.jsonKey);
      // The measure points to the member that holds the cheapest offer's index; the name is looked
      // up by it, so `names` must run parallel to the offers.
      jsonString(json, figures.names[year.*measure.offer]);
    }
    jsonKey(json, "tied_by_net_cost_today");
    jsonBeginArray(json, true);
    for (std::size_t tied : year.tiedByNetCostToday) jsonString(json, figures.names[tied]);
    jsonEnd(json);
    jsonEnd(json);
  }
  jsonEnd(json);
  // Written before the outermost object is closed, so that the scenarios become members of it.
  if (figures.scenarios) appendScenarioJson(json, figures);
  jsonEnd(json);
  jsonFinish(json);
  return out;
}

std::string offersSvg(const OffersFigures& figures) {
  return figures.scenarios ? scenarioGridSvg(figures) : svgChart(offersChart(figures));
}

Chart offersChart(const OffersFigures& figures) {
  // Ten colours that print apart, and as many dashes that tell the lines apart without colour.
  constexpr std::string_view COLOURS[] = {"#1f5fa8", "#c0392b", "#2e8b57", "#8e44ad", "#d35400",
                                          "#16a085", "#7f8c8d", "#b8860b", "#2c3e50", "#e91e63"};
  constexpr std::string_view DASHES[] = {"",    "8 4",      "2 3",     "12 4 2 4", "6 2",
                                         "2 6", "10 3 3 3", "4 4 1 4", "14 3",     "3 2 3 6"};
  const OffersResult& result = figures.result;
  Chart chart;
  chart.title = fittedText(
      "Net cost in today's dollars above the cheapest offer, by the year "
      "the loan ends",
      90);
  for (std::size_t k = 0; k < result.offers.size(); ++k) {
    // Colour and dash repeat together after ten offers: the eleventh, k = 10, takes entry 0 of
    // both again, and only its name tells it from the first.
    ChartSeries series{offerLabel(k) + ", " + offerName(figures, k),
                       COLOURS[k % std::size(COLOURS)],
                       false,
                       {},
                       DASHES[k % std::size(DASHES)],
                       1};
    // Year 0 has no cheapest offer: the line starts at year 1.
    series.dollars.push_back(0.0f);
    for (int year = 1; year <= figures.comparisonLength; ++year) {
      auto y = static_cast<std::size_t>(year);
      // `cheapest` starts at year 1, so year y stands at y - 1, and it needs an entry for each
      // year up to the comparison length.
      std::size_t cheapest = result.cheapest[y - 1].*ANSWER_MEASURE.offer;
      float mine = CHARTED_OFFER_FIGURE.value(figures, k, year).single;
      float least = CHARTED_OFFER_FIGURE.value(figures, cheapest, year).single;
      // Subtracted as doubles and narrowed once. In a year in which this offer is itself the
      // cheapest both values are the same, and its line touches 0.
      series.dollars.push_back(static_cast<float>(double(mine) - double(least)));
    }
    chart.series.push_back(std::move(series));
  }
  for (const CheapestStretch& stretch : cheapestStretches(result.cheapest, ANSWER_MEASURE.offer)) {
    chart.stretchMarkers.push_back(
        {stretch.firstYear,
         offerLabel(stretch.offer) + " cheapest from year " + std::to_string(stretch.firstYear)});
  }
  chart.stretchMarkers.push_back({figures.horizon, "Your horizon: the loan ends after year " +
                                                       std::to_string(figures.horizon)});
  return chart;
}
