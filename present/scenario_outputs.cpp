// The scenarios' grid as a page's table and an SVG image, their CSV and their JSON.

#include <algorithm>

#include "present/csv_writer.h"
#include "present/figure_fields.h"
#include "present/html_parts.h"
#include "present/scenario_figures.h"
#include "present/svg_chart.h"

namespace {

// The offers' colours, as the charts draw them, light enough for a letter on them.
constexpr std::string_view FILLS[] = {"#a9c6ea", "#f0aaa2", "#a8dcbc", "#d4b5e3", "#f5c099",
                                      "#9fe0d3", "#cfd4d6", "#ead08c", "#b3bfcc", "#f6a9c4"};

// The colours repeat after the tenth offer: index 10 looks like index 0, and the letter on the
// cell tells them apart.
std::string_view fillOf(std::size_t offer) {
  return FILLS[offer % std::size(FILLS)];
}

// Has to cut the label as the text grid does, or the same offer would carry different letters in
// the two.
std::string letters(std::size_t offer) {
  return offerLabel(offer).substr(6);
}

// Years count from 1 and the entries from 0. The answer's measure picks which of the year's
// cheapest offers is meant, so the table and the image agree with the text grid.
std::size_t cheapestIn(const OfferScenario& scenario, int year) {
  return scenario.result.cheapest[static_cast<std::size_t>(year) - 1].*ANSWER_MEASURE.offer;
}

// Uses the same index for colour, letter and name as the cells do, which is what ties a swatch to
// its cells. The name is free text and goes through the XML escaping.
void appendLegendItems(std::string& out, const OffersFigures& figures) {
  out += "<ul class=\"grid-legend\">\n";
  for (std::size_t k = 0; k < figures.result.offers.size(); ++k) {
    out += "<li><span class=\"swatch\" style=\"background:";
    out += fillOf(k);
    out += "\">" + letters(k) + "</span> ";
    appendXmlText(out, offerName(figures, k));
    out += "</li>\n";
  }
  out += "</ul>\n";
}

}  // namespace

std::string scenarioGridHtml(const OffersFigures& figures) {
  const OfferScenarios& scenarios = *figures.scenarios;
  std::vector<int> years = gridYears(figures);
  std::string out = "<div class=\"wide\">\n<table class=\"grid\">\n";
  std::string caption =
      "Cheapest offer if the loan ends in the year, by scenario of tax bracket "
      "and " +
      std::string(INFLATION_AXIS);
  appendElement(out, "caption", caption);
  out += "<thead>\n<tr><th scope=\"col\">Tax / inflation (%)</th>";
  // Heading and rows walk the same `years`, so each cell stands under its year.
  for (int year : years) out += "<th scope=\"col\">" + std::to_string(year) + "</th>";
  out += "</tr>\n</thead>\n<tbody>\n";
  for (const OfferScenario& scenario : scenarios.scenarios) {
    out += "<tr><th scope=\"row\">" + escaped(scenarioLabel(scenario)) + "</th>";
    for (int year : years) {
      std::size_t offer = cheapestIn(scenario, year);
      out += "<td class=\"cell\" style=\"background:";
      out += fillOf(offer);
      out += "\">" + letters(offer) + "</td>";
    }
    out += "</tr>\n";
  }
  out += "</tbody>\n</table>\n</div>\n";
  appendLegendItems(out, figures);
  return out;
}

std::string scenarioGridSvg(const OffersFigures& figures) {
  const OfferScenarios& scenarios = *figures.scenarios;
  std::vector<int> years = gridYears(figures);
  constexpr double LEFT = 120, TOP = 60, ROW = 24, LEGEND_ROW = 18;
  // Cells are 30 wide until the years no longer fit with 20 left free at the right of the chart's
  // width; from there they shrink together.
  double cell = std::min(30.0, (CHART_WIDTH - LEFT - 20) / double(years.size()));
  std::size_t offers = figures.result.offers.size();
  // The extra row is the years' heading, followed by a gap of 20, the legend and a margin of 10.
  // Nine scenarios and three offers give 60 + 24 * 10 + 20 + 18 * 3 + 10 = 384.
  double height =
      TOP + ROW * double(scenarios.scenarios.size() + 1) + 20 + LEGEND_ROW * double(offers) + 10;
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"" +
         std::to_string(static_cast<int>(height)) + "\" viewBox=\"0 0 800 " +
         std::to_string(static_cast<int>(height)) +
         "\" font-family=\"sans-serif\" font-size=\"12\">\n";
  out += "<rect width=\"800\" height=\"" + std::to_string(static_cast<int>(height)) +
         "\" fill=\"#ffffff\"/>\n";
  // Coordinates are cut to whole numbers, and the words are escaped, so callers pass plain text.
  auto text = [&](double x, double y, std::string_view anchor, std::string_view words) {
    out += "<text x=\"" + std::to_string(static_cast<int>(x)) + "\" y=\"" +
           std::to_string(static_cast<int>(y)) + "\" text-anchor=\"" + std::string(anchor) + "\">";
    appendXmlText(out, words);
    out += "</text>\n";
  };
  text(400, 25, "middle",
       textFittedTo("Cheapest offer if the loan ends in the year, by tax bracket / " +
                        std::string(INFLATION_AXIS) + " (%)",
                    760, 12));
  // SVG places text by its baseline; 0.65 of the row's height puts it a little below the middle,
  // here at 60 + 15.6, written as 75.
  text(LEFT - 8, TOP + ROW * 0.65, "end", "Year");
  for (std::size_t c = 0; c < years.size(); ++c) {
    text(LEFT + cell * (double(c) + 0.5), TOP + ROW * 0.65, "middle", std::to_string(years[c]));
  }
  for (std::size_t r = 0; r < scenarios.scenarios.size(); ++r) {
    // Row 0 of the scenarios starts one row down, at 84, below the years.
    double y = TOP + ROW * double(r + 1);
    text(LEFT - 8, y + ROW * 0.65, "end", scenarioLabel(scenarios.scenarios[r]));
    for (std::size_t c = 0; c < years.size(); ++c) {
      std::size_t offer = cheapestIn(scenarios.scenarios[r], years[c]);
      // One unit less in width and height lets the white background show as grid lines. As x is
      // cut too, a cell of 22.5 starts at 120, 142 and 165 with width 21, leaving gaps of 1 and 2.
      out += "<rect x=\"" + std::to_string(static_cast<int>(LEFT + cell * double(c))) + "\" y=\"" +
             std::to_string(static_cast<int>(y)) + "\" width=\"" +
             std::to_string(static_cast<int>(cell) - 1) + "\" height=\"" +
             std::to_string(static_cast<int>(ROW) - 1) + "\" fill=\"" + std::string(fillOf(offer)) +
             "\"/>\n";
      // Drawn after its rectangle, since SVG paints in document order and the fill would cover the
      // letter.
      text(LEFT + cell * (double(c) + 0.5), y + ROW * 0.65, "middle", letters(offer));
    }
  }
  // Repeats the first terms of `height`; a change to one needs the same change to the other, or
  // the legend runs out of the image.
  double legend = TOP + ROW * double(scenarios.scenarios.size() + 1) + 20;
  for (std::size_t k = 0; k < offers; ++k) {
    double y = legend + LEGEND_ROW * double(k);
    out += "<rect x=\"" + std::to_string(static_cast<int>(LEFT)) + "\" y=\"" +
           std::to_string(static_cast<int>(y)) + "\" width=\"24\" height=\"14\" fill=\"" +
           std::string(fillOf(k)) + "\"/>\n";
    text(LEFT + 12, y + 11, "middle", letters(k));
    // The name starts at 152 and is fitted to 600, so it should end by 752 of the 800.
    text(LEFT + 32, y + 11, "start", textFittedTo(offerName(figures, k), 600, 12));
  }
  return out + "</svg>\n";
}

std::string scenarioCsv(const OffersFigures& figures) {
  const OfferScenarios& scenarios = *figures.scenarios;
  std::string out;
  CsvRecord record{out, true, figures.precision};
  for (std::string_view name : {"tax_percent", "inflation_percent", "year", "plan_file",
                                "net_cost_today_dollars", "rank_today"}) {
    csvText(record, name);
  }
  endCsvRecord(record);
  for (const OfferScenario& scenario : scenarios.scenarios) {
    // Unlike the grids, the records cover every year up to the comparison's length: 9 scenarios,
    // 30 years and 3 offers make 810 records under the header.
    for (int year = 1; year <= figures.comparisonLength; ++year) {
      auto y = static_cast<std::size_t>(year);
      for (std::size_t k = 0; k < scenario.result.offers.size(); ++k) {
        // An axis that is not varied leaves an empty field, which keeps the later columns in their
        // places.
        if (scenario.taxPercent) {
          csvNumber(record, *scenario.taxPercent);
        } else {
          csvText(record, "");
        }
        if (scenario.inflationPercent) {
          csvNumber(record, *scenario.inflationPercent);
        } else {
          csvText(record, "");
        }
        csvInteger(record, year);
        csvText(record, figures.names[k]);
        // The costs are indexed by the year itself, the ranks by year - 1; using one index for
        // both would shift a column by a year.
        csvMoney(record, scenario.result.offers[k].netCostToday[y]);
        csvInteger(record, scenario.result.ranksByYear[y - 1][k]);
        endCsvRecord(record);
      }
    }
  }
  return out;
}

// Writes members into an object that the caller has already opened and has to close. Offers appear
// under their entry in `names`, as in the CSV, so that scripts can match the two.
void appendScenarioJson(JsonWriter& json, const OffersFigures& figures) {
  const OfferScenarios& scenarios = *figures.scenarios;
  // An axis that is not varied becomes null, so both members are present in each scenario.
  auto number = [&json](const std::optional<float>& value) {
    if (value) {
      jsonNumber(json, *value);
    } else {
      jsonNull(json);
    }
  };
  jsonKey(json, "scenarios");
  jsonBeginArray(json);
  for (const OfferScenario& scenario : scenarios.scenarios) {
    jsonBeginObject(json);
    jsonKey(json, "tax_percent");
    number(scenario.taxPercent);
    jsonKey(json, "inflation_percent");
    number(scenario.inflationPercent);
    jsonKey(json, "cheapest_at_horizon");
    // The front of the ranking is the cheapest offer's index; the ranking must not be empty.
    jsonString(json, figures.names[scenario.result.ranked.front()]);
    jsonKey(json, "tied_at_horizon");
    jsonBeginArray(json, true);
    for (std::size_t k = 0; k < scenario.result.offers.size(); ++k) {
      if (scenario.result.offers[k].tiedWithCheapest) jsonString(json, figures.names[k]);
    }
    jsonEnd(json);
    jsonKey(json, "cheapest_by_year");
    jsonBeginArray(json, true);
    // One name for each entry, the first being year 1, without the grid's skipped years.
    for (const CheapestOffers& year : scenario.result.cheapest) {
      jsonString(json, figures.names[year.*ANSWER_MEASURE.offer]);
    }
    jsonEnd(json);
    jsonEnd(json);
  }
  jsonEnd(json);
  jsonKey(json, "regret_today_dollars");
  // Without a regret the amount is still written, as 0, but "regret_offer" and "regret_scenario"
  // are left out, so a script has to allow for their absence.
  if (!scenarios.regret) {
    jsonMoney(json, 0);
    return;
  }
  jsonMoney(json, static_cast<float>(scenarios.regret->dollars));
  jsonKey(json, "regret_offer");
  jsonString(json, figures.names[scenarios.regret->offer]);
  // The regret holds the scenario's place in the list, which is looked up here to give its two
  // axes, null again for one not varied.
  const OfferScenario& worst = scenarios.scenarios[scenarios.regret->scenario];
  jsonKey(json, "regret_scenario");
  jsonBeginObject(json, true);
  jsonKey(json, "tax_percent");
  number(worst.taxPercent);
  jsonKey(json, "inflation_percent");
  number(worst.inflationPercent);
  jsonEnd(json);
}
