#include "cli/plan_figures.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "cli/csv_writer.h"
#include "engine/loan_report.h"

namespace {

constexpr YearFigure FIGURES[] = {
    {"interest_rate_percent", &LoanPlan::interestRate},
    {"tax_bracket_percent", &LoanPlan::taxBracket},
    {"inflation_rate_percent", &LoanPlan::inflationRate},
    {"monthly_payment_dollars", &LoanPlan::monthlyPayment},
    {"principal_paid_dollars", &LoanPlan::principalPaid},
    {"interest_paid_dollars", &LoanPlan::interestPaid},
    {"points_paid_dollars", &LoanPlan::pointsPaid},
    {"deductible_points_dollars", &LoanPlan::deductiblePoints},
    {"tax_saving_dollars", &LoanPlan::taxSaving},
    {"direct_costs_dollars", &LoanPlan::directCosts},
    {"annual_cost_dollars", &LoanPlan::annualCost},
    {"cumulative_cost_dollars", &LoanPlan::cumulativeCost},
    {"inflation_factor", &LoanPlan::inflationFactor},
    {"annual_cost_today_dollars", &LoanPlan::annualCostAdjusted},
    {"cumulative_cost_today_dollars", &LoanPlan::cumulativeCostAdjusted},
    {"cumulative_cost_less_principal_dollars", &LoanPlan::cumulativeCostLessPrincipal},
    {"cumulative_cost_less_principal_today_dollars",
     &LoanPlan::cumulativeCostLessPrincipalAdjusted},
    {"principal_left_dollars", &LoanPlan::remainingPrincipal},
};

// The inputs of a year, as the plan file holds them.
constexpr YearFigure INPUTS[] = {
    {"interest_rate_percent", &LoanPlan::interestRate},
    {"tax_bracket_percent", &LoanPlan::taxBracket},
    {"origination_points_percent", &LoanPlan::originationPoints},
    {"refinance_points_percent", &LoanPlan::refinancePoints},
    {"direct_costs_dollars", &LoanPlan::directCosts},
    {"inflation_rate_percent", &LoanPlan::inflationRate},
};

// Each figure's name ends in its unit.
bool inDollars(const YearFigure& figure) {
  return figure.name.ends_with("_dollars");
}

void jsonFigure(JsonWriter& json, const YearFigure& figure, float value) {
  if (inDollars(figure)) {
    jsonMoney(json, value);
  } else {
    jsonNumber(json, value);
  }
}

}  // namespace

CostTotals reportTotals(const LoanPlan& plan, int years) {
  struct Dropped : ReportSink {
    void line(std::string_view, ReportStyle) override {}
  } dropped;
  return writeCostTable(plan, years, dropped);
}

const std::span<const YearFigure> YEAR_FIGURES = FIGURES;

std::string_view figureName(YearSchedule LoanPlan::*schedule) {
  for (const YearFigure& figure : FIGURES) {
    if (figure.schedule == schedule) return figure.name;
  }
  return {};
}

int planYears(const LoanPlan& plan) {
  return std::clamp(plan.stopYear - 1, 0, int{MAX_LOAN_YEARS});
}

void appendPlanCsvHeader(std::string& out, bool withFileColumn) {
  CsvRecord record{out};
  if (withFileColumn) csvText(record, "plan_file");
  csvText(record, "year");
  for (const YearFigure& figure : FIGURES) csvText(record, figure.name);
  endCsvRecord(record);
}

void appendPlanCsvRows(std::string& out, const LoanPlan& plan, std::string_view fileName,
                       bool withFileColumn, Precision precision) {
  // The file's field once, quoted if it must be, for every row.
  std::string fileField;
  CsvRecord fileRecord{fileField};
  csvText(fileRecord, fileName);
  // A figure that stays the same from year to year (a rate, the payment) keeps its text: the
  // shortest-text conversion is most of the work.
  struct Previous {
    float value = 0;
    std::size_t start = 0, length = 0;
  };
  std::array<Previous, std::size(FIGURES)> previous{};
  CsvRecord record{out, true, precision};
  for (int year = 1; year <= planYears(plan); ++year) {
    auto y = static_cast<std::size_t>(year);
    if (withFileColumn) {
      out += fileField;
      record.empty = false;
    }
    csvInteger(record, year);
    for (std::size_t i = 0; i < std::size(FIGURES); ++i) {
      float value = (plan.*FIGURES[i].schedule)[y];
      Previous& last = previous[i];
      if (year > 1 &&
          std::bit_cast<std::uint32_t>(value) == std::bit_cast<std::uint32_t>(last.value)) {
        out += ',';
        out.append(out, last.start, last.length);
        last.start = out.size() - last.length;
        continue;
      }
      if (inDollars(FIGURES[i])) {
        csvMoney(record, value);
      } else {
        csvNumber(record, value);
      }
      std::size_t comma = out.rfind(',');
      last = {value, comma + 1, out.size() - comma - 1};
    }
    endCsvRecord(record);
  }
}

namespace {

// The year objects' member names, "year" and the figures', escaped once for every row of every
// plan.
const std::array<std::string, 1 + std::size(FIGURES)>& yearKeys() {
  static const std::array<std::string, 1 + std::size(FIGURES)> keys = [] {
    std::array<std::string, 1 + std::size(FIGURES)> texts;
    texts[0] = jsonKeyText("year");
    for (std::size_t i = 0; i < std::size(FIGURES); ++i) {
      texts[i + 1] = jsonKeyText(FIGURES[i].name);
    }
    return texts;
  }();
  return keys;
}

}  // namespace

void appendPlanJson(JsonWriter& json, const LoanPlan& plan, std::string_view fileName) {
  int years = planYears(plan);
  jsonBeginObject(json);
  jsonKey(json, "file");
  jsonString(json, fileName);
  jsonKey(json, "title");
  jsonString(json, plan.planTitle);

  jsonKey(json, "inputs");
  jsonBeginObject(json);
  jsonKey(json, "loan_years");
  jsonNumber(json, plan.loanYears);
  jsonKey(json, "stop_year");
  jsonInteger(json, plan.stopYear);
  jsonKey(json, "principal_dollars");
  jsonMoney(json, plan.principal());
  for (const YearFigure& input : INPUTS) {
    jsonKey(json, input.name);
    jsonBeginArray(json, true);
    for (int year = 1; year <= years; ++year) {
      jsonFigure(json, input, (plan.*input.schedule)[static_cast<std::size_t>(year)]);
    }
    jsonEnd(json);
  }
  jsonEnd(json);

  jsonKey(json, "years");
  jsonBeginArray(json);
  for (int year = 1; year <= years; ++year) {
    auto y = static_cast<std::size_t>(year);
    jsonBeginObject(json, true);
    const auto& keys = yearKeys();
    jsonKeyOf(json, keys[0]);
    jsonInteger(json, year);
    for (std::size_t i = 0; i < std::size(FIGURES); ++i) {
      jsonKeyOf(json, keys[i + 1]);
      jsonFigure(json, FIGURES[i], (plan.*FIGURES[i].schedule)[y]);
    }
    jsonEnd(json);
  }
  jsonEnd(json);

  CostTotals totals = reportTotals(plan, years);
  jsonKey(json, "total_cost_dollars");
  jsonMoney(json, totals.nominal);
  jsonKey(json, "total_cost_today_dollars");
  jsonMoney(json, totals.adjusted);
  jsonEnd(json);
}

Chart planChart(const LoanPlan& plan) {
  Chart chart;
  chart.title = plan.planTitle;
  chart.series = {{"Cumulative cost", "#1f5fa8", false, {}},
                  {"Cumulative cost in today's dollars", "#c0392b", true, {}},
                  {"Principal left", "#2e8b57", false, {}}};
  for (int year = 0; year <= planYears(plan); ++year) {
    auto y = static_cast<std::size_t>(year);
    // Before the first year nothing is paid yet; element 0 of the cumulative schedules is 0.
    chart.series[0].dollars.push_back(year == 0 ? 0.0f : plan.cumulativeCost[y]);
    chart.series[1].dollars.push_back(year == 0 ? 0.0f : plan.cumulativeCostAdjusted[y]);
    chart.series[2].dollars.push_back(plan.remainingPrincipal[y]);
  }
  return chart;
}
