#include "present/plan_figures.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "engine/loan_report.h"
#include "present/csv_writer.h"
#include "present/figure_fields.h"
#include "present/report_catalogue.h"
#include "present/shortest_float.h"

namespace {

constexpr const auto& FIGURES = PLAN_YEAR_FIGURES;
constexpr const auto& INPUTS = PLAN_INPUT_FIGURES;

// Each figure's name ends in its unit.
constexpr bool inDollars(const YearFigure& figure) {
  return figure.name.ends_with("_dollars");
}

template <std::size_t N>
constexpr std::array<bool, N> dollarFigures(const YearFigure (&figures)[N]) {
  std::array<bool, N> dollars{};
  for (std::size_t i = 0; i < N; ++i) dollars[i] = inDollars(figures[i]);
  return dollars;
}

constexpr auto FIGURE_IN_DOLLARS = dollarFigures(FIGURES);
constexpr auto INPUT_IN_DOLLARS = dollarFigures(INPUTS);

// One place for the inline money text, called from every column.
[[gnu::noinline]] char* writeMoneyFigure(char* to, float value, Precision precision) {
  return writeMoneyText(to, value, precision);
}

// Where a kept text is read from: in the rows, the row before, which the rows take turns to keep,
// so that a text is not read back as it is made, before its writes are done; in the items of one
// line, where each item is written just after the one before, a copy of its own made once.
enum class KeptIn { RowBefore, OwnCopy };

// A figure that stays the same from year to year (a rate, the payment) keeps its text: the
// conversion to text is most of the work. Each column remembers its last text and copies it
// whole in one fixed-size move.
template <KeptIn WHERE>
class FigureTexts {
 public:
  // Writes the text of the i-th figure of its table at `to`, which has FIGURE_TEXT_ROOM: the
  // text of the year before if `value` is the same. In the rows, that text must still be where
  // it was written, with KEPT_ROOM bytes of its buffer from its start. Returns the text's end.
  template <std::size_t I>
  [[gnu::always_inline]] char* writeText(char* to, std::integral_constant<std::size_t, I>,
                                         float value, Precision precision) {
    return writeText(to, I, FIGURE_IN_DOLLARS[I], value, precision);
  }

  [[gnu::always_inline]] char* writeText(char* to, std::size_t i, bool dollars, float value,
                                         Precision precision) {
    Kept& last = kept_[i];
    auto bits = std::bit_cast<std::uint32_t>(value);
    if (last.length != 0 && bits == last.bits) {
      // The last text may end within the room this one's move writes: read whole, then written.
      std::array<char, KEPT_ROOM> moved;
      std::memcpy(moved.data(), WHERE == KeptIn::RowBefore ? last.text : last.own.data(),
                  KEPT_ROOM);
      std::memcpy(to, moved.data(), KEPT_ROOM);
      if constexpr (WHERE == KeptIn::RowBefore) last.text = to;
      return to + last.length;
    }
    char* end =
        dollars ? writeMoneyFigure(to, value, precision) : writeDecimalText(to, value, precision);
    auto length = static_cast<std::size_t>(end - to);
    last.bits = bits;
    last.length = length <= KEPT_ROOM ? length : 0;
    if constexpr (WHERE == KeptIn::RowBefore) {
      last.text = to;
    } else if (last.length != 0) {
      std::memcpy(last.own.data(), to, KEPT_ROOM);
    }
    return end;
  }

  static constexpr std::size_t KEPT_ROOM = 32;
  static_assert(KEPT_ROOM <= FIGURE_TEXT_ROOM);

 private:
  struct Kept {
    std::uint32_t bits = 0;
    std::size_t length = 0;  // 0: no text kept
    const char* text = nullptr;
    std::array<char, WHERE == KeptIn::OwnCopy ? KEPT_ROOM : 0> own{};
  };
  std::array<Kept, std::size(FIGURES)> kept_{};
};

using RowTexts = FigureTexts<KeptIn::RowBefore>;

// Calls `make` with the index of each figure as a constant, so that where each figure's text
// is made its schedule and its kind are known: no table is read and no choice made at run time.
template <typename Make>
void forEachFigure(Make&& make) {
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (make(std::integral_constant<std::size_t, I>{}), ...);
  }
  (std::make_index_sequence<std::size(FIGURES)>{});
}

}  // namespace

const std::span<const YearFigure> YEAR_FIGURES = FIGURES;

std::string_view figureName(YearSchedule LoanPlan::*schedule) {
  for (const YearFigure& figure : FIGURES) {
    if (figure.schedule == schedule) return figure.name;
  }
  return {};
}

std::string_view pageHeading(YearSchedule LoanPlan::*schedule) {
  for (std::span<const YearFigure> figures :
       {std::span<const YearFigure>(FIGURES), std::span<const YearFigure>(INPUTS)}) {
    for (const YearFigure& figure : figures) {
      if (figure.schedule == schedule) return figure.pageHeading;
    }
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
  RowTexts previous;
  // Each row is made in a buffer of its own and appended whole: appending each field to `out`
  // costs as much as making its text. The rows take turns, so that the row before, where the
  // kept texts are, stays as it was.
  constexpr std::size_t YEAR_ROOM = 8;
  constexpr std::size_t ROW_ROOM =
      1 + YEAR_ROOM + std::size(FIGURES) * (1 + FIGURE_TEXT_ROOM) + 2 + RowTexts::KEPT_ROOM;
  // Cleared once: a kept text's fixed-size move reads past the text's end.
  char rows[2][ROW_ROOM]{};
  for (int year = 1; year <= planYears(plan); ++year) {
    auto y = static_cast<std::size_t>(year);
    if (withFileColumn) out += fileField;
    char* row = rows[year % 2];
    char* end = row;
    if (withFileColumn) *end++ = ',';
    end = std::to_chars(end, end + YEAR_ROOM, year).ptr;
    forEachFigure([&](auto i) {
      *end++ = ',';
      end = previous.writeText(end, i, (plan.*FIGURES[i].schedule)[y], precision);
    });
    *end++ = '\r';
    *end++ = '\n';
    out.append(row, static_cast<std::size_t>(end - row));
  }
}

namespace {

// Room for a year object's member name as jsonKeyText makes it: the names need no escapes.
constexpr std::size_t JSON_KEY_ROOM = [] {
  std::size_t longest = 0;
  for (const YearFigure& figure : FIGURES) longest = std::max(longest, figure.name.size());
  return longest + 4;  // the quotes, ": "
}();

// A year object's member name as it stands in the object: "year"'s first, each figure's after
// ", ", escaped once for every row of every plan and copied in one fixed-size move.
struct MemberName {
  static constexpr std::size_t ROOM = 2 + JSON_KEY_ROOM;
  std::array<char, ROOM> text{};
  std::size_t length = 0;
};

const std::array<MemberName, 1 + std::size(FIGURES)>& yearMemberNames() {
  static const std::array<MemberName, 1 + std::size(FIGURES)> names = [] {
    std::array<MemberName, 1 + std::size(FIGURES)> made;
    for (std::size_t i = 0; i <= std::size(FIGURES); ++i) {
      std::string text = i == 0 ? jsonKeyText("year") : ", " + jsonKeyText(FIGURES[i - 1].name);
      std::copy(text.begin(), text.end(), made[i].text.begin());
      made[i].length = text.size();
    }
    return made;
  }();
  return names;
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
  for (const PlanFigure& figure : PLAN_LENGTH_FIGURES) {
    jsonKey(json, figure.jsonKey);
    jsonFigure(json, figure.kind, figure.value(plan));
  }
  // Each input's items are made in `items` and written as one value of its inlined array.
  FigureTexts<KeptIn::OwnCopy> previousInput;
  char items[MAX_LOAN_YEARS * (2 + FIGURE_TEXT_ROOM)]{};
  for (std::size_t i = 0; i < std::size(INPUTS); ++i) {
    jsonKey(json, INPUTS[i].name);
    jsonBeginArray(json, true);
    char* end = items;
    for (int year = 1; year <= years; ++year) {
      if (year > 1) end = std::copy_n(", ", 2, end);
      end = previousInput.writeText(end, i, INPUT_IN_DOLLARS[i],
                                    (plan.*INPUTS[i].schedule)[static_cast<std::size_t>(year)],
                                    json.precision);
    }
    if (end != items)
      jsonValueText(json, std::string_view(items, static_cast<std::size_t>(end - items)));
    jsonEnd(json);
  }
  jsonEnd(json);

  jsonKey(json, "years");
  jsonBeginArray(json);
  RowTexts previous;
  const auto& names = yearMemberNames();
  // Each year's object is made in a buffer and written whole as an item of the array, taking
  // turns as the CSV rows do.
  constexpr std::size_t YEAR_ROOM = 8;
  constexpr std::size_t ROW_ROOM = 2 + MemberName::ROOM + YEAR_ROOM +
                                   std::size(FIGURES) * (MemberName::ROOM + FIGURE_TEXT_ROOM) +
                                   RowTexts::KEPT_ROOM;
  char rows[2][ROW_ROOM]{};
  for (int year = 1; year <= years; ++year) {
    auto y = static_cast<std::size_t>(year);
    char* row = rows[year % 2];
    char* end = row;
    *end++ = '{';
    std::copy_n(names[0].text.begin(), MemberName::ROOM, end);
    end += names[0].length;
    end = std::to_chars(end, end + YEAR_ROOM, year).ptr;
    forEachFigure([&](auto i) {
      std::copy_n(names[i + 1].text.begin(), MemberName::ROOM, end);
      end += names[i + 1].length;
      end = previous.writeText(end, i, (plan.*FIGURES[i].schedule)[y], json.precision);
    });
    *end++ = '}';
    jsonValueText(json, std::string_view(row, static_cast<std::size_t>(end - row)));
  }
  jsonEnd(json);

  for (const PlanFigure& figure : PLAN_TOTAL_FIGURES) {
    jsonKey(json, figure.jsonKey);
    jsonFigure(json, figure.kind, figure.value(plan));
  }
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

Chart planBalanceChart(const LoanPlan& plan) {
  Chart chart = planChart(plan);
  chart.title = "Principal owed: " + plan.planTitle;
  chart.series.erase(chart.series.begin(), chart.series.begin() + 2);
  chart.series[0].name = "Principal still owed at the end of the year";
  return chart;
}

Chart planCostChart(const LoanPlan& plan) {
  Chart chart = planChart(plan);
  chart.title = "Cumulative cost: " + plan.planTitle;
  chart.series.pop_back();
  return chart;
}
