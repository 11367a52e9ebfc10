#include "present/offers_figures.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <numeric>

#include "present/csv_writer.h"
#include "present/json_writer.h"
#include "present/money_text.h"
#include "present/wrapped_text.h"

namespace {

std::string rateText(const std::optional<double>& rate) {
  if (!rate) return "n/a";
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.3f%%", *rate);
  return buffer;
}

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

// The offers in the order of their rank.
std::vector<std::size_t> byRank(const OffersResult& result) {
  std::vector<std::size_t> order(result.offers.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return result.offers[a].rank < result.offers[b].rank;
  });
  return order;
}

// Each offer's rank by cost in today's dollars at the end of the year; ties in the order given.
std::vector<int> ranksIn(const OffersResult& result, std::size_t year) {
  std::vector<std::size_t> order(result.offers.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return result.offers[a].asUsed.cumulativeCostAdjusted[year] <
           result.offers[b].asUsed.cumulativeCostAdjusted[year];
  });
  std::vector<int> ranks(order.size());
  for (std::size_t place = 0; place < order.size(); ++place) {
    ranks[order[place]] = static_cast<int>(place) + 1;
  }
  return ranks;
}

void jsonRate(JsonWriter& json, const std::optional<double>& rate) {
  if (!rate) {
    jsonNull(json);
    return;
  }
  jsonDouble(json, *rate);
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
  std::vector<Column> columns = {{"", "Rank", {}},    {"", "Offer", {}},
                                 {"", "Payment", {}}, {"", "APR", {}},
                                 {"", "True", {}},    {"Cost", "as paid", {}},
                                 {"", "today", {}},   {"Less principal", "as paid", {}},
                                 {"", "today", {}}};
  for (std::size_t k : byRank(result)) {
    const OfferFigures& offer = result.offers[k];
    std::string entries[] = {std::to_string(offer.rank),
                             offerLabel(k).substr(6),
                             dollarsAndCents(offer.asUsed.monthlyPayment[1]),
                             rateText(offer.apr),
                             rateText(offer.trueRate),
                             wholeDollars(offer.cost),
                             wholeDollars(offer.costToday),
                             wholeDollars(offer.costLessPrincipal),
                             wholeDollars(offer.costLessPrincipalToday)};
    for (std::size_t c = 0; c < columns.size(); ++c) columns[c].entries.push_back(entries[c]);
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

std::string offerLabel(std::size_t offer) {
  std::string letters;
  for (std::size_t n = offer + 1; n > 0; n = (n - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  }
  return "OFFER " + letters;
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
  std::string out = "Cheapest in today's dollars, kept to the end of the year:\n";
  out += stretchesText(figures, &CheapestOffers::byCostToday);
  out += "Cheapest less the principal repaid, sold or refinanced at the end of the year:\n";
  out += stretchesText(figures, &CheapestOffers::byCostLessPrincipalToday);

  std::vector<std::size_t> ranked = byRank(result);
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
  for (std::string_view name :
       {"plan_file", "title", "year", "cost_dollars", "cost_today_dollars",
        "cost_less_principal_dollars", "cost_less_principal_today_dollars", "rank_today"}) {
    csvText(record, name);
  }
  endCsvRecord(record);
  std::vector<std::vector<int>> ranks;
  for (int year = 1; year <= figures.comparisonLength; ++year) {
    ranks.push_back(ranksIn(result, static_cast<std::size_t>(year)));
  }
  for (std::size_t k = 0; k < result.offers.size(); ++k) {
    const LoanPlan& plan = result.offers[k].asUsed;
    for (int year = 1; year <= figures.comparisonLength; ++year) {
      auto y = static_cast<std::size_t>(year);
      csvText(record, figures.names[k]);
      csvText(record, figures.titles[k]);
      csvInteger(record, year);
      csvMoney(record, plan.cumulativeCost[y]);
      csvMoney(record, plan.cumulativeCostAdjusted[y]);
      csvMoney(record, plan.cumulativeCostLessPrincipal[y]);
      csvMoney(record, plan.cumulativeCostLessPrincipalAdjusted[y]);
      csvInteger(record, ranks[y - 1][k]);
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
    const OfferFigures& offer = result.offers[k];
    jsonBeginObject(json);
    jsonKey(json, "plan_file");
    jsonString(json, figures.names[k]);
    jsonKey(json, "title");
    jsonString(json, figures.titles[k]);
    jsonKey(json, "loan_years");
    jsonNumber(json, offer.asUsed.loanYears);
    jsonKey(json, "principal_dollars");
    jsonMoney(json, offer.asUsed.principal());
    jsonKey(json, "monthly_payment_dollars");
    jsonMoney(json, offer.asUsed.monthlyPayment[1]);
    jsonKey(json, "apr_percent");
    jsonRate(json, offer.apr);
    jsonKey(json, "true_rate_percent");
    jsonRate(json, offer.trueRate);
    jsonKey(json, "cost_dollars");
    jsonMoney(json, offer.cost);
    jsonKey(json, "cost_today_dollars");
    jsonMoney(json, offer.costToday);
    jsonKey(json, "cost_less_principal_dollars");
    jsonMoney(json, offer.costLessPrincipal);
    jsonKey(json, "cost_less_principal_today_dollars");
    jsonMoney(json, offer.costLessPrincipalToday);
    jsonKey(json, "rank");
    jsonInteger(json, offer.rank);
    jsonEnd(json);
  }
  jsonEnd(json);
  jsonKey(json, "cheapest_by_year");
  jsonBeginArray(json);
  for (const CheapestOffers& year : result.cheapest) {
    jsonBeginObject(json, true);
    jsonKey(json, "year");
    jsonInteger(json, year.year);
    jsonKey(json, "by_cost_today");
    jsonString(json, figures.names[year.byCostToday]);
    jsonKey(json, "by_cost_less_principal_today");
    jsonString(json, figures.names[year.byCostLessPrincipalToday]);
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
      series.dollars.push_back(
          year == 0
              ? 0.0f
              : result.offers[k].asUsed.cumulativeCostAdjusted[static_cast<std::size_t>(year)]);
    }
    chart.series.push_back(std::move(series));
  }
  for (const CheapestStretch& stretch :
       cheapestStretches(result.cheapest, &CheapestOffers::byCostToday)) {
    chart.stretchMarkers.push_back(
        {stretch.firstYear,
         offerLabel(stretch.offer) + " cheapest from year " + std::to_string(stretch.firstYear)});
  }
  return chart;
}
