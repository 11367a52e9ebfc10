#include "cli/plan_figures.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>

#include "cli/csv_writer.h"
#include "cli/shortest_float.h"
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

// A figure that stays the same from year to year (a rate, the payment) keeps its text, which is
// copied from where it stands in the output: the conversion to text is most of the work.
class FigureTexts {
 public:
  // Appends figure i's text of the year before if `value` is the same; false if not.
  bool appendRepeated(std::string& out, std::size_t i, float value) {
    Previous& last = previous_[i];
    if (!last.known || std::bit_cast<std::uint32_t>(value) != last.bits) return false;
    std::size_t start = out.size();
    out.append(out, last.start, last.length);
    last.start = start;
    return true;
  }
  // Keeps figure i's text, appended to `out` from `start`.
  void note(const std::string& out, std::size_t i, float value, std::size_t start) {
    note(i, value, start, out.size() - start);
  }
  // Keeps figure i's text, which will stand in the output at `start`.
  void note(std::size_t i, float value, std::size_t start, std::size_t length) {
    previous_[i] = {true, std::bit_cast<std::uint32_t>(value), start, length};
  }
  // Copies figure i's text of the year before, which stands in `out`, to `to` if `value` is
  // the same; returns the end, or nullptr if not.
  char* copyRepeated(char* to, const std::string& out, std::size_t i, float value) const {
    const Previous& last = previous_[i];
    if (!last.known || std::bit_cast<std::uint32_t>(value) != last.bits) return nullptr;
    return std::copy_n(out.data() + last.start, last.length, to);
  }

 private:
  struct Previous {
    bool known = false;
    std::uint32_t bits = 0;
    std::size_t start = 0, length = 0;
  };
  std::array<Previous, std::size(FIGURES)> previous_{};
};

// Figure i of a plan's year (or of its inputs, in their own FigureTexts) as a JSON value.
void jsonFigure(JsonWriter& json, FigureTexts& previous, std::size_t i, const YearFigure& figure,
                float value) {
  jsonValueText(json, "");
  if (previous.appendRepeated(json.out, i, value)) return;
  std::size_t start = json.out.size();
  if (inDollars(figure)) {
    appendMoneyText(json.out, value, json.precision);
  } else {
    appendDecimalText(json.out, value, json.precision);
  }
  previous.note(json.out, i, value, start);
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
  FigureTexts previous;
  // Each row is made in `row` and appended whole: appending each field to `out` costs as much
  // as making its text.
  constexpr std::size_t YEAR_ROOM = 8;
  char row[1 + YEAR_ROOM + std::size(FIGURES) * (1 + FIGURE_TEXT_ROOM) + 2];
  for (int year = 1; year <= planYears(plan); ++year) {
    auto y = static_cast<std::size_t>(year);
    if (withFileColumn) out += fileField;
    char* end = row;
    if (withFileColumn) *end++ = ',';
    end = std::to_chars(end, end + YEAR_ROOM, year).ptr;
    std::size_t rowStart = out.size();  // where row[0] will stand in `out`
    for (std::size_t i = 0; i < std::size(FIGURES); ++i) {
      float value = (plan.*FIGURES[i].schedule)[y];
      *end++ = ',';
      char* start = end;
      end = previous.copyRepeated(start, out, i, value);
      if (!end) {
        end = inDollars(FIGURES[i]) ? writeMoneyText(start, value, precision)
                                    : writeDecimalText(start, value, precision);
      }
      previous.note(i, value, rowStart + static_cast<std::size_t>(start - row),
                    static_cast<std::size_t>(end - start));
    }
    *end++ = '\r';
    *end++ = '\n';
    out.append(row, end);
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
  FigureTexts previousInput;
  for (std::size_t i = 0; i < std::size(INPUTS); ++i) {
    jsonKey(json, INPUTS[i].name);
    jsonBeginArray(json, true);
    for (int year = 1; year <= years; ++year) {
      jsonFigure(json, previousInput, i, INPUTS[i],
                 (plan.*INPUTS[i].schedule)[static_cast<std::size_t>(year)]);
    }
    jsonEnd(json);
  }
  jsonEnd(json);

  jsonKey(json, "years");
  jsonBeginArray(json);
  FigureTexts previous;
  for (int year = 1; year <= years; ++year) {
    auto y = static_cast<std::size_t>(year);
    jsonBeginObject(json, true);
    const auto& keys = yearKeys();
    jsonKeyOf(json, keys[0]);
    jsonInteger(json, year);
    for (std::size_t i = 0; i < std::size(FIGURES); ++i) {
      jsonKeyOf(json, keys[i + 1]);
      jsonFigure(json, previous, i, FIGURES[i], (plan.*FIGURES[i].schedule)[y]);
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
