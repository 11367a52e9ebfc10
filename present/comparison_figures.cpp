#include "present/comparison_figures.h"

#include <cmath>
#include <vector>

#include "engine/loan_report.h"
#include "present/csv_writer.h"
#include "present/figure_fields.h"
#include "present/json_writer.h"
#include "present/money_text.h"
#include "present/plan_figures.h"
#include "present/wrapped_text.h"

namespace {

int years(const ComparisonFigures& figures) {
  return comparisonYears(figures);
}

std::size_t lastYear(const ComparisonFigures& figures) {
  return static_cast<std::size_t>(years(figures));
}

std::string_view letter(CheaperPlan plan) {
  return cheaperLetter(plan);
}

// "PLAN A is FIXED30.INP, "30-year fixed ...". Its first monthly payment is ...".
void appendPlanSentences(std::string& out, const ComparisonFigures& figures, PlanLetter plan) {
  const LoanPlan& used = plan == PlanLetter::A ? figures.planA : figures.planB;
  std::size_t last = lastYear(figures);
  out += "PLAN ";
  out += letterOf(plan);
  out += " is " + comparedFile(figures, plan);
  out += used.planTitle.empty() ? ", without a title.\n" : ", \"" + used.planTitle + "\".\n";
  out += "  Its first monthly payment is " + dollarsAndCents(used.monthlyPayment[1]) +
         "; its total cost is " + wholeDollars(used.cumulativeCost[last]) + " without inflation, " +
         wholeDollars(used.cumulativeCostAdjusted[last]) + " in today's dollars.\n";
}

// "$2,500 less", "$2,500 more" or "the same" for PLAN X against the other, from B minus A.
std::string howMuch(float bMinusA, bool planB) {
  float difference = planB ? bMinusA : -bMinusA;
  if (difference == 0) return "the same";
  return wholeDollars(std::fabs(difference)) + (difference < 0 ? " less" : " more");
}

// "PLAN B is cheaper in today's dollars from year 7 to the end of the 30 years.", or "... from
// year 1, throughout the 30 years.".
std::string cheaperFrom(const BreakEven& breakEven, const std::string& span) {
  std::string sentence = "PLAN " + std::string(letter(breakEven.cheaper)) +
                         " is cheaper in today's dollars from year " +
                         std::to_string(breakEven.year);
  return sentence + (breakEven.year == 1 ? ", throughout the " : " to the end of the ") + span +
         ".\n";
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

// The break-even year's marker; none when the two cost the same.
std::optional<ChartMarker> breakEvenMarker(const BreakEven& breakEven) {
  if (breakEven.cheaper == CheaperPlan::Neither) return std::nullopt;
  std::string cheaper = "PLAN " + std::string(letter(breakEven.cheaper));
  return ChartMarker{breakEven.year, breakEven.year == 1
                                         ? cheaper + " cheaper from year 1"
                                         : "Break-even: " + cheaper + " cheaper from year " +
                                               std::to_string(breakEven.year)};
}

}  // namespace

std::string comparisonSummary(const ComparisonFigures& figures) {
  const ComparisonSetup& setup = figures.setup;
  std::string out;
  std::string span = std::to_string(years(figures)) + " years";
  if (setup.offsetYear > 0) {
    out += "Refinance comparison over " + span + ": PLAN A is the current loan after its first " +
           std::to_string(setup.offsetYear) + " years, PLAN B the new loan";
    out += setup.useRemainingPrincipal ? ", starting from PLAN A's remaining principal.\n" : ".\n";
  } else {
    out += "Comparison over " + span + ", both plans with the tax bracket and inflation of PLAN " +
           std::string(1, letterOf(setup.controlPlan)) + ".\n";
  }
  appendPlanSentences(out, figures, PlanLetter::A);
  appendPlanSentences(out, figures, PlanLetter::B);

  std::size_t last = lastYear(figures);
  float today = figures.difference.cumulativeCostAdjusted[last];
  float nominal = figures.difference.cumulativeCost[last];
  const BreakEven& breakEven = figures.breakEven;
  if (breakEven.cheaper == CheaperPlan::Neither) {
    out += "The two plans cost the same in today's dollars; without inflation PLAN B costs " +
           howMuch(nominal, true) + ".\n";
  } else {
    bool planB = breakEven.cheaper == CheaperPlan::PlanB;
    out += "PLAN " + std::string(letter(breakEven.cheaper)) +
           " costs less: " + howMuch(today, planB) + " in today's dollars, " +
           howMuch(nominal, planB) + " without inflation.\n";
    out += (breakEven.year == 1 ? "" : "Break-even: ") + cheaperFrom(breakEven, span);
  }

  out += "Sold or refinanced early, counting the principal repaid: ";
  if (figures.breakEvenLessPrincipal.cheaper == CheaperPlan::Neither) {
    out += "the two plans cost the same in today's dollars.\n";
  } else {
    out += cheaperFrom(figures.breakEvenLessPrincipal, span);
  }

  if (setup.offsetYear > 0) {
    std::string costs =
        "The new loan's points and costs of " + dollarsAndCents(upFrontCost(figures.planB));
    if (const std::optional<int>& months = figures.paybackMonths) {
      out += costs + " are paid back by its lower payment in " + std::to_string(*months) +
             (*months == 1 ? " month.\n" : " months.\n");
    } else {
      out += costs +
             " are not paid back: its first monthly payment is not below the current "
             "loan's.\n";
    }
  }
  return wrappedLines(out);
}

std::string comparisonCsv(const ComparisonFigures& figures, Precision precision) {
  const std::vector<ComparisonYearFigure>& catalogue = comparisonYearFigures();
  std::string out;
  CsvRecord record{out, true, precision};
  for (const ComparisonYearFigure& figure : catalogue) {
    if (!figure.csvColumn.empty()) csvText(record, figure.csvColumn);
  }
  endCsvRecord(record);
  for (int year = 1; year <= years(figures); ++year) {
    for (const ComparisonYearFigure& figure : catalogue) {
      if (!figure.csvColumn.empty()) {
        csvFigure(record, figure.kind, figure.value(figures, figure, year));
      }
    }
    endCsvRecord(record);
  }
  return out;
}

std::string comparisonJson(const ComparisonFigures& figures, Precision precision) {
  const ComparisonSetup& setup = figures.setup;
  std::string out;
  JsonWriter json(out, precision);
  jsonBeginObject(json);
  jsonKey(json, "comparison");
  jsonBeginObject(json);
  jsonKey(json, "kind");
  jsonString(json, setup.offsetYear > 0 ? "refinance" : "plain");
  jsonKey(json, "years");
  jsonInteger(json, years(figures));
  jsonKey(json, "offset_years");
  jsonInteger(json, setup.offsetYear);
  jsonKey(json, "remaining_principal");
  jsonBoolean(json, setup.useRemainingPrincipal);
  jsonKey(json, "tax_and_inflation_from");
  jsonString(json, std::string(1, letterOf(setup.controlPlan)));
  jsonEnd(json);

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
    for (const ComparisonYearFigure& figure : comparisonYearFigures()) {
      if (figure.jsonKey.empty()) continue;
      jsonKey(json, figure.jsonKey);
      jsonFigure(json, figure.kind, figure.value(figures, figure, year));
    }
    jsonEnd(json);
  }
  jsonEnd(json);

  appendBreakEvenJson(json, "break_even", figures.breakEven);
  appendBreakEvenJson(json, "break_even_less_principal", figures.breakEvenLessPrincipal);
  jsonKey(json, "payback_months");
  if (figures.paybackMonths) {
    jsonInteger(json, *figures.paybackMonths);
  } else {
    jsonNull(json);
  }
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
  chart.series = {
      {"PLAN A, " + figures.setup.planAFileName + ": cumulative cost in today's dollars",
       "#1f5fa8",
       false,
       {}},
      {"PLAN B, " + figures.setup.planBFileName + ": cumulative cost in today's dollars",
       "#c0392b",
       false,
       {}},
  };
  for (int year = 0; year <= years(figures); ++year) {
    auto y = static_cast<std::size_t>(year);
    // Before the first year nothing is paid yet.
    chart.series[0].dollars.push_back(year == 0 ? 0.0f : figures.planA.cumulativeCostAdjusted[y]);
    chart.series[1].dollars.push_back(year == 0 ? 0.0f : figures.planB.cumulativeCostAdjusted[y]);
  }
  chart.marker = breakEvenMarker(figures.breakEven);
  return chart;
}

Chart differenceChart(const ComparisonFigures& figures) {
  Chart chart;
  chart.title = "PLAN B minus PLAN A: cumulative cost in today's dollars";
  chart.series = {
      {"PLAN B minus PLAN A, cumulative cost in today's dollars (below $0: PLAN B "
       "costs less)",
       "#6a3d9a",
       false,
       {}}};
  for (int year = 0; year <= years(figures); ++year) {
    auto y = static_cast<std::size_t>(year);
    chart.series[0].dollars.push_back(year == 0 ? 0.0f
                                                : figures.difference.cumulativeCostAdjusted[y]);
  }
  chart.marker = breakEvenMarker(figures.breakEven);
  return chart;
}
