#include "present/offers_figures.h"

#include <algorithm>
#include <cstdio>

#include "present/csv_writer.h"
#include "present/figure_fields.h"
#include "present/json_writer.h"
#include "present/money_text.h"
#include "present/shortest_float.h"
#include "present/wrapped_text.h"

namespace {

std::string rightAligned(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string years(int first, int last) {
  return first == last ? "year " + std::to_string(first)
                       : "years " + std::to_string(first) + "-" + std::to_string(last);
}

std::string stretchesText(const OffersFigures& figures, std::size_t CheapestOffers::*which) {
  std::string text;
  for (const CheapestStretch& stretch : cheapestStretches(figures.result.cheapest, which)) {
    if (!text.empty()) text += "; ";
    text += years(stretch.firstYear, stretch.lastYear) + ": " + offerLabel(stretch.offer);
  }
  return "  " + wrapped(text, "  ");
}

// The horizon table: a column a figure, each as wide as its widest entry and a blank before it;
// the two cost columns of each kind under one heading.
std::string rankingTable(const OffersFigures& figures) {
  const OffersResult& result = figures.result;
  struct Column {
    std::string_view group;
    std::string_view heading;
    std::vector<std::string> entries;
    std::size_t width = 0;
  };
  std::vector<const OfferFigure*> shown =
      tableFigures(figures.catalogue, &OfferFigure::textHeading);
  std::vector<Column> columns;
  columns.reserve(shown.size());
  for (const OfferFigure* figure : shown)
    columns.push_back({figure->textGroup, figure->textHeading, {}});
  for (std::size_t k : result.ranked) {
    for (std::size_t c = 0; c < columns.size(); ++c) {
      columns[c].entries.push_back(
          offerFigureText(*shown[c], shown[c]->value(figures, k, figures.horizon), false));
    }
  }
  for (Column& column : columns) {
    column.width = column.heading.size();
    for (const std::string& entry : column.entries)
      column.width = std::max(column.width, entry.size());
    column.width += 1;
  }
  columns[0].width -= 1;  // the first column needs no blank before it
  // A group's heading ends over the end of its second column.
  std::string groups;
  std::size_t end = 0;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    end += columns[c].width;
    if (columns[c].group.empty()) continue;
    std::size_t groupEnd = end + columns[c + 1].width;
    std::size_t start = groupEnd - columns[c].group.size();
    // At least one blank between two headings.
    if (!groups.empty()) start = std::max(start, groups.size() + 1);
    if (start > groups.size()) groups += std::string(start - groups.size(), ' ');
    groups += columns[c].group;
  }
  std::string out = groups + "\n";
  for (const Column& column : columns)
    out += rightAligned(std::string(column.heading), column.width);
  out += "\n";
  for (std::size_t row = 0; row < result.offers.size(); ++row) {
    for (const Column& column : columns) out += rightAligned(column.entries[row], column.width);
    out += "\n";
  }
  return out;
}

}  // namespace

std::string offerFigureText(const OfferFigure& figure, const FigureValue& value, bool inPage) {
  switch (figure.kind) {
    case FigureKind::Money:
      return figure.shown == MoneyShown::Cents ? dollarsAndCents(value.single)
                                               : wholeDollars(value.single);
    case FigureKind::Percent: {
      if (!value.real) return "n/a";
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, inPage ? "%.3f" : "%.3f%%", *value.real);
      return buffer;
    }
    case FigureKind::Years:
      return shortestText(value.single);
    case FigureKind::Count:
      return std::to_string(value.count);
    case FigureKind::Label:
      // "OFFER A": the table's column is headed "Offer".
      return inPage ? value.text : value.text.substr(6);
    case FigureKind::Text:
      break;
  }
  return value.text;
}

std::string offersText(const OffersFigures& figures) {
  const OffersResult& result = figures.result;
  std::string out = wrapped(std::to_string(result.offers.size()) +
                                " offers, each with the tax bracket and inflation of " +
                                figures.controlName + ":",
                            "");
  for (std::size_t k = 0; k < result.offers.size(); ++k) {
    std::string line = "  " + offerLabel(k) + "  " + figures.names[k];
    if (!figures.titles[k].empty() && figures.titles[k] != figures.names[k]) {
      line += "  \"" + figures.titles[k] + "\"";
    }
    out += fittedText(line, LINE_WIDTH) + "\n";
  }
  out += "\nAt the end of year " + std::to_string(figures.horizon) +
         ", ranked by cost in today's dollars:\n";
  out += rankingTable(figures);
  out += "\n";
  out += offersSummary(figures);
  return out;
}

std::string offersSummary(const OffersFigures& figures) {
  const OffersResult& result = figures.result;
  std::string out;
  for (const CheapestMeasure& measure : CHEAPEST_MEASURES) {
    out += std::string(measure.textLine) + "\n";
    out += stretchesText(figures, measure.offer);
  }

  const std::vector<std::size_t>& ranked = result.ranked;
  const OfferFigures& best = result.offers[ranked[0]];
  const OfferFigures& next = result.offers[ranked[1]];
  std::string answer = "\nKept " + std::to_string(figures.horizon) + " years, " +
                       offerLabel(ranked[0]) + " (" + figures.names[ranked[0]] +
                       ") costs least: " + wholeDollars(best.costToday) + " in today's dollars, ";
  float saving = next.costToday - best.costToday;
  answer += saving == 0 ? "the same as " + offerLabel(ranked[1]) + "."
                        : wholeDollars(saving) + " less than " + offerLabel(ranked[1]) + ".";
  out += wrapped(answer, "");
  return out;
}

std::string offersCsv(const OffersFigures& figures) {
  const OffersResult& result = figures.result;
  std::string out;
  CsvRecord record{out, true, figures.precision};
  std::vector<const OfferFigure*> columns;
  for (const OfferFigure& figure : figures.catalogue) {
    if (!figure.csvColumn.empty()) columns.push_back(&figure);
  }
  for (const OfferFigure* column : columns) csvText(record, column->csvColumn);
  endCsvRecord(record);
  for (std::size_t k = 0; k < result.offers.size(); ++k) {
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
  jsonKey(json, "offers");
  jsonBeginArray(json);
  for (std::size_t k = 0; k < result.offers.size(); ++k) {
    jsonBeginObject(json);
    for (const OfferFigure& figure : figures.catalogue) {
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
      jsonString(json, figures.names[year.*measure.offer]);
    }
    jsonEnd(json);
  }
  jsonEnd(json);
  jsonEnd(json);
  jsonFinish(json);
  return out;
}

Chart offersChart(const OffersFigures& figures) {
  // Ten colours that print apart; past ten offers the lines are dashed.
  constexpr std::string_view COLOURS[] = {"#1f5fa8", "#c0392b", "#2e8b57", "#8e44ad", "#d35400",
                                          "#16a085", "#7f8c8d", "#b8860b", "#2c3e50", "#e91e63"};
  const OffersResult& result = figures.result;
  Chart chart;
  chart.title = fittedText(
      "Cumulative cost in today's dollars of " + std::to_string(result.offers.size()) + " offers",
      76);
  for (std::size_t k = 0; k < result.offers.size(); ++k) {
    ChartSeries series{offerLabel(k) + ", " + figures.names[k],
                       COLOURS[k % std::size(COLOURS)],
                       k >= std::size(COLOURS),
                       {}};
    for (int year = 0; year <= figures.comparisonLength; ++year) {
      // Before the first year nothing is paid yet.
      series.dollars.push_back(year == 0 ? 0.0f
                                         : CHARTED_OFFER_FIGURE.value(figures, k, year).single);
    }
    chart.series.push_back(std::move(series));
  }
  for (const CheapestStretch& stretch :
       cheapestStretches(result.cheapest, CHEAPEST_MEASURES[0].offer)) {
    chart.stretchMarkers.push_back(
        {stretch.firstYear,
         offerLabel(stretch.offer) + " cheapest from year " + std::to_string(stretch.firstYear)});
  }
  return chart;
}
