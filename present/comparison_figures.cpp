/*
 * Renders a ComparisonFigures as CSV text, as a JSON document and as two charts, without changing
 * it. The CSV rows and the JSON year objects walk the same catalogue of year figures and call each
 * entry's getter, so a new catalogue entry reaches both without a change here. The charts bypass
 * the catalogue and take their points straight from the plans and the net cost vectors.
 * Break-evens, payback and horizon are written once each in the JSON, after the years.
 */
#include "present/comparison_figures.h"

#include <cmath>
#include <vector>

#include "engine/loan_report.h"
#include "present/csv_writer.h"
#include "present/figure_fields.h"
#include "present/json_writer.h"
#include "present/money_text.h"
#include "present/plan_figures.h"
#include "present/tax_rule_words.h"
#include "present/wrapped_text.h"

namespace {

int years(const ComparisonFigures& figures) {
  return comparisonYears(figures);
}

std::string_view letter(CheaperPlan plan) {
  return cheaperLetter(plan);
}

// The break-even's cheaper plan ("A" or "B") and year, both null when the two cost the same.
void appendBreakEvenJson(JsonWriter& json, std::string_view key, const BreakEven& breakEven) {
  jsonKey(json, key);
  jsonBeginObject(json, true);
  jsonKey(json, "cheaper_plan");
  if (breakEven.cheaper == CheaperPlan::Neither) {
    jsonNull(json);
    jsonKey(json, "year");
    jsonNull(json);
  } else {
    jsonString(json, letter(breakEven.cheaper));
    jsonKey(json, "year");
    jsonInteger(json, breakEven.year);
  }
  jsonEnd(json);
}

// Both plans' net cost today at the year the loan ends and the cheaper, "tie" within the tie
// margin; null without a horizon.
void appendHorizonJson(JsonWriter& json, const ComparisonFigures& figures) {
  jsonKey(json, "horizon");
  // The key is already written, so a value has to follow: null keeps the member present when no
  // horizon was given.
  if (!figures.horizon) {
    jsonNull(json);
    return;
  }
  // The horizon is used directly as an index into the net costs, so it has to lie between 0 and
  // the comparison's length.
  auto h = static_cast<std::size_t>(*figures.horizon);
  float a = figures.planANetToday[h];
  float b = figures.planBNetToday[h];
  double difference = double(b) - double(a);
  jsonBeginObject(json);
  jsonKey(json, "year");
  jsonInteger(json, *figures.horizon);
  jsonKey(json, "loan_year");
  jsonInteger(json, loanYearOf(figures, *figures.horizon));
  jsonKey(json, "plan_a_net_cost_today_dollars");
  jsonMoney(json, a);
  jsonKey(json, "plan_b_net_cost_today_dollars");
  jsonMoney(json, b);
  jsonKey(json, "cheaper");
  // The difference is B minus A, so a negative one means PLAN B costs less. With a margin of $500,
  // A at $52,000 and B at $51,600 are a tie, while B at $50,000 gives "B". The test is strict: a
  // gap of exactly the margin names a plan. As the margin is at least $500, equal costs end as a
  // tie and never reach the "A" branch.
  jsonString(json, std::fabs(difference) < comparisonTieMargin(figures) ? "tie"
                   : difference < 0                                     ? "B"
                                                                        : "A");
  jsonEnd(json);
}

// The break-even year's marker; none when the two cost the same.
std::optional<ChartMarker> breakEvenMarker(const BreakEven& breakEven) {
  if (breakEven.cheaper == CheaperPlan::Neither) return std::nullopt;
  std::string cheaper = "PLAN " + std::string(letter(breakEven.cheaper));
  // A break-even in year 1 means that the plan leads from the start, so the text speaks of no
  // crossing.
  return ChartMarker{breakEven.year, breakEven.year == 1
                                         ? cheaper + " cheaper from year 1"
                                         : "Break-even: " + cheaper + " cheaper from year " +
                                               std::to_string(breakEven.year)};
}

}  // namespace

// The header and the rows skip the same entries, those without a column name, which keeps each
// value under its heading. A comparison of no years gives the header record alone.
std::string comparisonCsv(const ComparisonFigures& figures, Precision precision) {
  const std::vector<ComparisonYearFigure>& catalogue = comparisonYearFigures(figures);
  std::string out;
  CsvRecord record{out, true, precision};
  for (const ComparisonYearFigure& figure : catalogue) {
    if (!figure.csvColumn.empty()) csvText(record, figure.csvColumn);
  }
  endCsvRecord(record);
  for (int year = 1; year <= years(figures); ++year) {
    for (const ComparisonYearFigure& figure : catalogue) {
      if (!figure.csvColumn.empty()) {
        // The entry is passed to its own getter, because shared getters find the schedule to read
        // through it.
        csvFigure(record, figure.kind, figure.value(figures, figure, year));
      }
    }
    endCsvRecord(record);
  }
  return out;
}

// Each jsonBeginObject or jsonBeginArray here is closed by one jsonEnd, and a key is written just
// before its value; a new member has to keep both rules.
std::string comparisonJson(const ComparisonFigures& figures, Precision precision) {
  const ComparisonSetup& setup = figures.setup;
  std::string out;
  JsonWriter json(out, precision);
  jsonBeginObject(json);
  jsonKey(json, "comparison");
  jsonBeginObject(json);
  jsonKey(json, "kind");
  jsonString(json, setup.offsetYear > 0 ? "refinance" : "plain");
  // This "years" is the number of years inside the "comparison" object; the top-level "years"
  // further down is the array of yearly objects.
  jsonKey(json, "years");
  jsonInteger(json, years(figures));
  jsonKey(json, "offset_years");
  jsonInteger(json, setup.offsetYear);
  jsonKey(json, "remaining_principal");
  jsonBoolean(json, setup.useRemainingPrincipal);
  jsonKey(json, "tax_and_inflation_from");
  jsonString(json, std::string(1, letterOf(setup.controlPlan)));
  jsonEnd(json);
  jsonKey(json, "tax_saving_rule");
  appendTaxRuleJson(json, figures.taxSavingRule);

  // The letters fix the order of the two objects, and both are filled from one catalogue, so
  // plan_a and plan_b have the same members.
  for (PlanLetter plan : {PlanLetter::A, PlanLetter::B}) {
    jsonKey(json, plan == PlanLetter::A ? "plan_a" : "plan_b");
    jsonBeginObject(json);
    for (const ComparedPlanFigure& figure : COMPARED_PLAN_FIGURES) {
      jsonKey(json, figure.jsonKey);
      jsonFigure(json, figure.kind, figure.value(figures, plan));
    }
    jsonEnd(json);
  }

  jsonKey(json, "years");
  jsonBeginArray(json);
  for (int year = 1; year <= years(figures); ++year) {
    jsonBeginObject(json, true);
    for (const ComparisonYearFigure& figure : comparisonYearFigures(figures)) {
      // The entries skipped here do not vary by year; the cheaper plan, the break-evens and the
      // payback follow once, after the array.
      if (figure.jsonKey.empty()) continue;
      jsonKey(json, figure.jsonKey);
      jsonFigure(json, figure.kind, figure.value(figures, figure, year));
    }
    jsonEnd(json);
  }
  jsonEnd(json);

  appendBreakEvenJson(json, "break_even", figures.breakEven);
  appendBreakEvenJson(json, "break_even_less_principal", figures.breakEvenLessPrincipal);
  appendBreakEvenJson(json, "break_even_net_cost", figures.breakEvenNetCost);
  jsonKey(json, "payback_months");
  if (figures.paybackMonths) {
    jsonInteger(json, *figures.paybackMonths);
  } else {
    jsonNull(json);
  }
  appendHorizonJson(json, figures);
  jsonEnd(json);
  jsonFinish(json);
  return out;
}

Chart comparisonChart(const ComparisonFigures& figures) {
  // Room for both titles on the title line.
  constexpr std::size_t TITLE_CHARACTERS = 38;
  Chart chart;
  chart.title = fittedText(figures.planA.planTitle, TITLE_CHARACTERS) + "  vs.  " +
                fittedText(figures.planB.planTitle, TITLE_CHARACTERS);
  // The loop below fills the series by position, so PLAN A must stay first and PLAN B second.
  chart.series = {
      {"PLAN A, " + figures.setup.planAFileName + ": cumulative cost in today's dollars",
       "#1f5fa8",
       false,
       {}},
      // Dashed, so that the two are told apart without colour.
      {"PLAN B, " + figures.setup.planBFileName + ": cumulative cost in today's dollars",
       "#c0392b",
       true,
       {}},
  };
  // Starts at year 0 so that a point's position is its year: 30 years give 31 points, the first of
  // them at $0.
  for (int year = 0; year <= years(figures); ++year) {
    auto y = static_cast<std::size_t>(year);
    // Before the first year nothing is paid yet.
    chart.series[0].dollars.push_back(year == 0 ? 0.0f : figures.planA.cumulativeCostAdjusted[y]);
    chart.series[1].dollars.push_back(year == 0 ? 0.0f : figures.planB.cumulativeCostAdjusted[y]);
  }
  chart.marker = breakEvenMarker(figures.breakEven);
  return chart;
}

// Draws two answers to the same question: the net cost if the loan ends in a given year, and the
// cumulative cost when it is kept. Both are B minus A, so a point below zero favours PLAN B.
Chart differenceChart(const ComparisonFigures& figures) {
  Chart chart;
  chart.title = "PLAN B minus PLAN A in today's dollars (below $0: PLAN B costs less)";
  ChartSeries net{
      "PLAN B minus PLAN A: net cost if the loan ends in the year", "#6a3d9a", false, {}, "", 1};
  ChartSeries kept{"PLAN B minus PLAN A: cumulative cost, kept to the end of the year",
                   "#b8860b",
                   false,
                   {},
                   "8 4",
                   0};
  for (int year = 0; year <= years(figures); ++year) {
    auto y = static_cast<std::size_t>(year);
    // Needs no special case for year 0, since comparisonFigures leaves both net costs at 0 there;
    // the cumulative cost below sets its own zero.
    net.dollars.push_back(
        static_cast<float>(double(figures.planBNetToday[y]) - double(figures.planANetToday[y])));
    kept.dollars.push_back(year == 0 ? 0.0f : figures.difference.cumulativeCostAdjusted[y]);
  }
  // Moved only once all points are in; `net` and `kept` must not be used afterwards.
  chart.series = {std::move(net), std::move(kept)};
  // The chart's main marker belongs to the net cost here, unlike in comparisonChart, where it
  // marks the cumulative cost. That break-even and the horizon go to the stretch markers, and each
  // is left out when it has nothing to show.
  if (figures.breakEvenNetCost.cheaper != CheaperPlan::Neither) {
    chart.marker = ChartMarker{
        figures.breakEvenNetCost.year,
        "If the loan ends then: PLAN " + std::string(letter(figures.breakEvenNetCost.cheaper)) +
            " cheaper from year " + std::to_string(figures.breakEvenNetCost.year)};
  }
  if (figures.breakEven.cheaper != CheaperPlan::Neither) {
    chart.stretchMarkers.push_back(
        {figures.breakEven.year,
         "Kept to the end: PLAN " + std::string(letter(figures.breakEven.cheaper)) +
             " cheaper from year " + std::to_string(figures.breakEven.year)});
  }
  if (figures.horizon) {
    chart.stretchMarkers.push_back({*figures.horizon, "Your horizon: the loan ends after year " +
                                                          std::to_string(*figures.horizon)});
  }
  return chart;
}
