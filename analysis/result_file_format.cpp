/*
 * Writes a plan's results as lines of text, reads them back over a copy of a plan, and works out
 * the yearly cost differences of two plans. The same results can also be had as ResultFigures,
 * which skips the files but must match them bit for bit. Both routes share the column tables, so a
 * column's place there fixes its place in the text and in the figures. The readers go forward
 * only: header, payments, interest, then costs, and the header's length tells where the costs
 * begin. A change to one route needs the same change in the other.
 */
#include "analysis/result_file_format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>

#include "analysis/text_lines.h"
#include "engine/loan_report.h"
#include "engine/number_text.h"

namespace {

// The sections of a result file are the loan report's three tables, column for column.
constexpr const auto& PAYMENTS_SECTION = PAYMENTS_COLUMNS;
constexpr const auto& INTEREST_SECTION = INTEREST_COLUMNS;
constexpr const auto& COST_SECTION = COST_COLUMNS;
// The cost section's first two columns are the annual costs; a filler line has 0 there.
constexpr std::size_t ANNUAL_COLUMNS = 2;

using CostRow = std::array<float, std::size(COST_SECTION)>;

// Separators go between values only, so a line ends with its last number.
void appendNumbers(std::string& file, std::span<const float> values) {
  PrintLine line;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) printZone(line);
    printNumber(line, values[i]);
  }
  appendFileLine(file, line.text);
}

template <std::size_t N>
void appendSectionLine(std::string& file, const LoanPlan& plan, const ReportColumn (&section)[N],
                       std::size_t year) {
  std::array<float, N> values{};
  for (std::size_t i = 0; i < N; ++i) values[i] = (plan.*section[i].schedule)[year];
  appendNumbers(file, values);
}

// An item that gives no number is stored as 0 and reading goes on; callers ask planRefusal once,
// after their last line.
template <std::size_t N>
void readSectionLine(ItemReader& reader, LoanPlan& plan, const ReportColumn (&section)[N],
                     std::size_t year) {
  for (const ReportColumn& column : section)
    (plan.*column.schedule)[year] = readSingleItem(reader).value_or(0);
}

void skipItems(ItemReader& reader, int count) {
  for (int i = 0; i < count; ++i) readSingleItem(reader);
}

CostRow readCostRow(ItemReader& reader) {
  CostRow row{};
  for (float& value : row) value = readSingleItem(reader).value_or(0);
  return row;
}

// Skips a result file's header and its payments and interest sections.
void skipToCostSection(ItemReader& reader) {
  // The length read here sets how much to skip: with eight payments and five interest columns, 30
  // yearly rows make 30 * 13 = 390 items.
  int years = yearRows(readPlanHeader(reader).loanYears);
  skipItems(reader, years * int{std::size(PAYMENTS_SECTION) + std::size(INTEREST_SECTION)});
}

}  // namespace

std::string resultFileBytes(const LoanPlan& plan, int comparisonLength) {
  std::string file;
  appendPlanHeader(file, plan);

  // The loaders take the length from the header's plain text, so the sections follow the value
  // that text gives back: 29.999996 years is written, and read, as 30.
  ItemReader header = itemReaderFor(plainText(plan.loanYears));
  auto years = static_cast<std::size_t>(yearRows(readSingleItem(header).value_or(0)));
  for (std::size_t y = 1; y <= years; ++y) appendSectionLine(file, plan, PAYMENTS_SECTION, y);
  for (std::size_t y = 1; y <= years; ++y) appendSectionLine(file, plan, INTEREST_SECTION, y);
  for (std::size_t y = 1; y <= years; ++y) appendSectionLine(file, plan, COST_SECTION, y);
  // After the plan's end its annual costs are 0 and its cumulative costs stay where they ended.
  CostRow filler{};
  for (std::size_t i = ANNUAL_COLUMNS; i < filler.size(); ++i) {
    filler[i] = (plan.*COST_SECTION[i].schedule)[years];
  }
  auto rows = static_cast<std::size_t>(yearRows(float(comparisonLength)));
  // With 30 plan years and a comparison of 40, ten filler lines follow; with a comparison of 15
  // there are none, and the 30 cost lines still stand in the file.
  for (std::size_t y = years + 1; y <= rows; ++y) appendNumbers(file, filler);
  endTextFile(file);
  return file;
}

PlanReading<LoanPlan> readAsUsedResults(std::string_view fileBytes, const LoanPlan& plan,
                                        int comparisonLength) {
  ItemReader reader = itemReaderFor(fileBytes);
  PlanReading<LoanPlan> reading{plan, std::nullopt};
  LoanPlan& loaded = reading.fields;
  // The header is stored first because the length it gives bounds the two loops below; a wrong
  // count would take interest items for payments or costs.
  storePlanHeader(loaded, readPlanHeader(reader));
  auto years = static_cast<std::size_t>(yearRows(loaded.loanYears));
  for (std::size_t y = 1; y <= years; ++y) readSectionLine(reader, loaded, PAYMENTS_SECTION, y);
  for (std::size_t y = 1; y <= years; ++y) readSectionLine(reader, loaded, INTEREST_SECTION, y);
  // The cost lines are counted by the comparison, not by the plan's length, so filler lines are
  // read into the years after the plan's end.
  auto rows = static_cast<std::size_t>(yearRows(float(comparisonLength)));
  for (std::size_t y = 1; y <= rows; ++y) readSectionLine(reader, loaded, COST_SECTION, y);
  reading.refusal = planRefusal(reader);
  return reading;
}

// The difference file has no header and no other sections, so its first item is already a cost of
// year 1.
PlanReading<LoanPlan> readSummaryResults(std::string_view fileBytes, const LoanPlan& plan,
                                         int comparisonLength) {
  ItemReader reader = itemReaderFor(fileBytes);
  PlanReading<LoanPlan> reading{plan, std::nullopt};
  auto rows = static_cast<std::size_t>(yearRows(float(comparisonLength)));
  for (std::size_t y = 1; y <= rows; ++y) readSectionLine(reader, reading.fields, COST_SECTION, y);
  reading.refusal = planRefusal(reader);
  return reading;
}

DifferenceReading differenceFileFrom(std::string_view planABytes, std::string_view planBBytes,
                                     int comparisonLength) {
  ItemReader planA = itemReaderFor(planABytes);
  ItemReader planB = itemReaderFor(planBBytes);
  skipToCostSection(planA);
  skipToCostSection(planB);
  DifferenceReading reading;
  int rows = yearRows(float(comparisonLength));
  for (int y = 1; y <= rows; ++y) {
    CostRow a = readCostRow(planA);
    CostRow b = readCostRow(planB);
    CostRow difference{};
    for (std::size_t i = 0; i < difference.size(); ++i) {
      // PLAN B less PLAN A: costs of 1200 for A and 1000 for B give -200, so a negative figure
      // means that B costs less.
      difference[i] = static_cast<float>(double(b[i]) - double(a[i]));
    }
    appendNumbers(reading.fileBytes, difference);
  }
  endTextFile(reading.fileBytes);
  // Asked after the last row, so that a refusal met in the header or the skipped sections counts
  // too.
  reading.planARefusal = planRefusal(planA);
  reading.planBRefusal = planRefusal(planB);
  return reading;
}

// The quick way is only a shortcut: where it declines, the value goes through its text, and both
// must give the same bits.
float resultFileValue(float value) {
  float quick = 0;
  if (plainValueQuickly(value, quick)) return quick;
  ItemReader reader = itemReaderFor(plainText(value));
  return readSingleItem(reader).value_or(0);
}

namespace {

// A section's line of figures; a value that repeats the one above it, as most of a plan's inputs
// do year after year, reads back as that one did.
template <std::size_t N>
void takeSectionLine(SectionLines<N>& lines, const LoanPlan& plan, const ReportColumn (&section)[N],
                     std::size_t year) {
  for (std::size_t i = 0; i < N; ++i) {
    const YearSchedule& values = plan.*section[i].schedule;
    float value = values[year];
    // Bits are compared, not values, because 0 and -0 are equal as floats, while a NaN never
    // equals itself. The line above must already be taken, so callers go through the years upwards
    // from 1, which has no line above it.
    lines[year][i] = year > 1 && std::bit_cast<std::uint32_t>(value) ==
                                     std::bit_cast<std::uint32_t>(values[year - 1])
                         ? lines[year - 1][i]
                         : resultFileValue(value);
  }
}

template <std::size_t N>
void storeSectionLine(LoanPlan& plan, const std::array<float, N>& line,
                      const ReportColumn (&section)[N], std::size_t year) {
  for (std::size_t i = 0; i < N; ++i) (plan.*section[i].schedule)[year] = line[i];
}

}  // namespace

ResultFigures resultFigures(const LoanPlan& plan, int comparisonLength) {
  ResultFigures figures;
  PlanFileHeader& header = figures.header;
  header.planTitle = plan.planTitle;
  // The file holds the title between double quotes, so those inside it become single ones here, to
  // match the title read back.
  std::replace(header.planTitle.begin(), header.planTitle.end(), '"', '\'');
  header.loanYears = resultFileValue(plan.loanYears);
  header.stopYear = plan.stopYear;
  header.principal = resultFileValue(plan.principal());
  // Counted from the length read back, not from the plan's own, so that 29.999996 years gives the
  // same rows as in the file. Both counts index arrays of MAX_LOAN_YEARS + 1 lines and must stay
  // within them.
  figures.years = yearRows(header.loanYears);
  figures.rows = yearRows(float(comparisonLength));
  auto years = static_cast<std::size_t>(figures.years);
  for (std::size_t y = 1; y <= years; ++y) {
    takeSectionLine(figures.payments, plan, PAYMENTS_SECTION, y);
    takeSectionLine(figures.interest, plan, INTEREST_SECTION, y);
  }
  auto rows = static_cast<std::size_t>(figures.rows);
  // Cost lines past the comparison are left out, as the readers never reach them.
  for (std::size_t y = 1; y <= std::min(years, rows); ++y) {
    takeSectionLine(figures.costs, plan, COST_SECTION, y);
  }
  // The filler lines, as resultFileBytes writes them.
  CostRow filler{};
  for (std::size_t i = ANNUAL_COLUMNS; i < filler.size(); ++i) {
    filler[i] = resultFileValue((plan.*COST_SECTION[i].schedule)[years]);
  }
  for (std::size_t y = years + 1; y <= rows; ++y) figures.costs[y] = filler;
  return figures;
}

// Both arguments must be made for the same comparison length, since PLAN A's rows are used for
// both. The header and years of the result stay at their defaults, so it suits
// storeSummaryFigures, not storeAsUsedFigures.
ResultFigures differenceFigures(const ResultFigures& planA, const ResultFigures& planB) {
  ResultFigures difference;
  difference.rows = planA.rows;
  for (std::size_t y = 1; y <= static_cast<std::size_t>(difference.rows); ++y) {
    for (std::size_t i = 0; i < std::size(COST_SECTION); ++i) {
      difference.costs[y][i] = resultFileValue(
          static_cast<float>(double(planB.costs[y][i]) - double(planA.costs[y][i])));
    }
  }
  return difference;
}

// Schedule entries outside the years stored, year 0 among them, keep what `plan` held before, as
// they do when the file is read over a copy.
void storeAsUsedFigures(LoanPlan& plan, const ResultFigures& figures) {
  storePlanHeader(plan, figures.header);
  for (std::size_t y = 1; y <= static_cast<std::size_t>(figures.years); ++y) {
    storeSectionLine(plan, figures.payments[y], PAYMENTS_SECTION, y);
    storeSectionLine(plan, figures.interest[y], INTEREST_SECTION, y);
  }
  storeSummaryFigures(plan, figures);
}

void storeSummaryFigures(LoanPlan& plan, const ResultFigures& difference) {
  for (std::size_t y = 1; y <= static_cast<std::size_t>(difference.rows); ++y) {
    storeSectionLine(plan, difference.costs[y], COST_SECTION, y);
  }
}
