/*
 * Turns a computed plan into the lines of the loan report and hands them one by one to a sink. The
 * tables are data: writeYearTable walks a YearTable description, reads each schedule through its
 * member pointer and lays the values out with the column's mask, so the three table functions
 * differ only in the description they pass. The plan is read and never changed; the only
 * arithmetic on its figures is the single-precision column sums, which the cost table also returns
 * for the two closing totals.
 */
#include "engine/loan_report.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>
#include <string>

#include "engine/version.h"

namespace {

constexpr ReportStyle TITLE = ReportStyle::Title;
constexpr ReportStyle REGULAR = ReportStyle::Regular;
// Bounds both year loops: -5 gives no rows and 200 gives 60, so y stays within elements 0..60 of
// the schedules whatever length the caller passes.
std::size_t rowCount(int years) {
  return static_cast<std::size_t>(std::clamp(years, 0, int{MAX_LOAN_YEARS}));
}

// Running sums are singles: each addition is rounded when stored.
void addTo(float& sum, float value) {
  sum = static_cast<float>(double(value) + double(sum));
}

// A field of a row: a value and the mask it is printed with.
struct Field {
  float value;
  NumberMask mask;
};

// Makes `line` the text followed by the fields, each in its whole mask, with nothing between
// them.
const std::string& fieldLine(std::string& line, std::string_view text,
                             std::initializer_list<Field> fields) {
  // writeMaskedText gets only a bare pointer, so the buffer is first sized to the text plus the
  // capacity of each mask, then cut back to where the last field ended.
  std::size_t room = text.size();
  for (const Field& field : fields) room += maskedTextCapacity(field.mask);
  line.resize(room);
  char* out = std::copy(text.begin(), text.end(), line.data());
  for (const Field& field : fields) out = writeMaskedText(out, field.value, field.mask);
  line.resize(static_cast<std::size_t>(out - line.data()));
  return line;
}

void blankLines(ReportSink& sink, int count) {
  for (int i = 0; i < count; ++i) sink.line("", REGULAR);
}

ColumnSums writeYearTable(const LoanPlan& plan, const YearTable& table, int years,
                          ReportSink& sink) {
  for (std::string_view heading : table.headings) sink.line(heading, TITLE);
  sink.line("", TITLE);
  // One line buffer, with room for any row, serves the whole table.
  std::size_t room = maskedTextCapacity(table.yearMask);
  for (const ReportColumn& column : table.columns) room += maskedTextCapacity(column.mask);
  std::string line(room, ' ');
  for (std::size_t y = 1; y <= rowCount(years); ++y) {
    char* out = writeMaskedText(line.data(), float(y), table.yearMask);
    for (const ReportColumn& column : table.columns) {
      out = writeMaskedText(out, (plan.*column.schedule)[y], column.mask);
    }
    // The view points into the shared buffer, which the next row overwrites, so a sink that keeps
    // a row has to copy it.
    sink.line(std::string_view(line.data(), static_cast<std::size_t>(out - line.data())), REGULAR);
    sink.rowDone();
  }
  // Summed over the same years as the rows even when no totals line follows, since writeCostTable
  // returns these sums to its caller.
  ColumnSums sums = columnSums(plan, table.totals, years);
  sink.line(table.rule, REGULAR);
  if (table.totalsLine) {
    line.assign(table.totalsIndent, ' ');
    for (std::size_t i = 0; i < table.totals.size(); ++i) {
      appendMaskedText(line, sums[i], table.totals[i].mask);
    }
    sink.line(line, REGULAR);
    blankLines(sink, 2);
  }
  return sums;
}

}  // namespace

// `totals` may hold at most four columns, the size of ColumnSums; elements past its end stay 0.
// Years are added in ascending order, and as singles round at each step, another order could
// change the last digits.
ColumnSums columnSums(const LoanPlan& plan, std::span<const ReportColumn> totals, int years) {
  ColumnSums sums{};
  for (std::size_t y = 1; y <= rowCount(years); ++y) {
    for (std::size_t i = 0; i < totals.size(); ++i) addTo(sums[i], (plan.*totals[i].schedule)[y]);
  }
  return sums;
}

void writeHeadingBlock(const LoanPlan& plan, OutputTarget form, ReportSink& sink) {
  std::string line;
  sink.line("", TITLE);
  sink.line(plan.planTitle, TITLE);
  sink.line("", TITLE);
  sink.line(fieldLine(line, "ABBREVIATIONS                                 LOAN AMOUNT  ",
                      {{plan.principal(), "$$###,###,###.##"_mask}}),
            TITLE);
  sink.line(form == OutputTarget::Monitor ? "FEY = FOR ENTIRE YEAR" : "FEY = FOR ENTIRE YEAR    ",
            TITLE);
  sink.line("SOY = AT START OF YEAR", TITLE);
  sink.line("EOY = AT END OF YEAR", TITLE);
  sink.line("", TITLE);
}

void writePaymentsTable(const LoanPlan& plan, int years, ReportSink& sink) {
  writeYearTable(plan, PAYMENTS_TABLE, years, sink);
}

void writeLeftoverPointsNote(float carriedDeduction, ReportSink& sink) {
  std::string line;
  sink.line("YEAR 1 DEDUCTIBLE POINTS INCLUDES LEFTOVER REFINANCE POINTS FROM PLAN A", TITLE);
  sink.line(fieldLine(line, "THAT CAN NOW BE DEDUCTED, IN THE AMOUNT OF ",
                      {{carriedDeduction, "$$##,###,###.##"_mask}}),
            TITLE);
  sink.line("", TITLE);
}

void writeInterestTable(const LoanPlan& plan, int years, ReportSink& sink) {
  writeYearTable(plan, INTEREST_TABLE, years, sink);
}

CostTotals costTotals(const LoanPlan& plan, int years) {
  ColumnSums sums = columnSums(plan, COST_TOTALS, years);
  // The positions follow COST_TOTALS: nominal first, then adjusted.
  return {sums[0], sums[1]};
}

CostTotals writeCostTable(const LoanPlan& plan, int years, ReportSink& sink) {
  ColumnSums sums = writeYearTable(plan, COST_TABLE, years, sink);
  return {sums[0], sums[1]};
}

void writeLoanReport(const LoanPlan& plan, OutputTarget target, ReportSink& sink) {
  std::string line;
  sink.line(target == OutputTarget::Printer ? "LENDAXIS    Version " LENDAXIS_VERSION
                                            : "LENDAXIS     Version " LENDAXIS_VERSION,
            TITLE);
  // The heading line is already out when the sink is asked, so a refusal leaves a report of that
  // one line.
  if (!sink.headingAccepted()) return;
  writeHeadingBlock(plan, target, sink);
  // stopYear is one past the last year: 31 gives 30 rows, and the default 0 gives -1, which
  // rowCount turns into none.
  int years = plan.stopYear - 1;
  writePaymentsTable(plan, years, sink);
  writeInterestTable(plan, years, sink);
  CostTotals totals = writeCostTable(plan, years, sink);
  sink.line("", REGULAR);
  sink.line(fieldLine(line, "TOTAL LOAN COST  W/O EFFECTS OF INFLATION =",
                      {{totals.nominal, TOTAL_COST_MASK}}),
            REGULAR);
  sink.line(fieldLine(line, "TOTAL LOAN COST WITH EFFECTS OF INFLATION =",
                      {{totals.adjusted, TOTAL_COST_MASK}}),
            REGULAR);
  if (target == OutputTarget::Printer) blankLines(sink, 10);
  if (target == OutputTarget::TextFile) blankLines(sink, 1);
}
