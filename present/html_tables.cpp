#include "present/html_tables.h"

#include <algorithm>
#include <vector>

#include "engine/loan_report.h"
#include "present/html_parts.h"
#include "present/money_text.h"
#include "present/plan_figures.h"
#include "present/report_catalogue.h"

namespace {

// The blanks that part the cells of a report line.
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The cells of a line of masked texts: its runs of non-blanks. A text that fills its mask and
// touches the next stays one cell with it, as the report shows the two.
template <class Cell>
void forEachCell(std::string_view line, Cell cell) {
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && isBlank(line[at])) ++at;
    std::size_t end = at;
    while (end < line.size() && !isBlank(line[end])) ++end;
    if (end > at) cell(line.substr(at, end - at));
    at = end;
  }
}

// A cell's text: the masks write digits, signs, "$", "," and "." alone, which need no escaping.
void appendCellText(std::string& out, std::string_view text) {
  bool plain = std::all_of(text.begin(), text.end(), [](char c) {
    return c > ' ' && c < 0x7f && c != '&' && c != '<' && c != '>' && c != '"' && c != '\'';
  });
  if (plain) {
    out += text;
  } else {
    out += escaped(text);
  }
}

void appendHead(std::string& out, std::string_view caption, const YearTable& table) {
  out += "<div class=\"wide\">\n<table>\n";
  appendElement(out, "caption", caption);
  out += "<thead>\n<tr><th scope=\"col\">Year</th>";
  for (const ReportColumn& column : table.columns) {
    out += "<th scope=\"col\">" + escaped(pageHeading(column.schedule)) + "</th>";
  }
  out += "</tr>\n</thead>\n<tbody>\n";
}

// A row a year: the year and the columns in their masks, as the report's line holds them.
void appendRows(std::string& out, const LoanPlan& plan, const YearTable& table, int years) {
  std::size_t room = maskedTextCapacity(table.yearMask);
  for (const ReportColumn& column : table.columns) room += maskedTextCapacity(column.mask);
  std::string line(room, ' ');
  auto rows = static_cast<std::size_t>(std::clamp(years, 0, int{MAX_LOAN_YEARS}));
  for (std::size_t y = 1; y <= rows; ++y) {
    char* end = writeMaskedText(line.data(), float(y), table.yearMask);
    for (const ReportColumn& column : table.columns) {
      end = writeMaskedText(end, (plan.*column.schedule)[y], column.mask);
    }
    out += "<tr>";
    bool first = true;
    forEachCell(std::string_view(line.data(), static_cast<std::size_t>(end - line.data())),
                [&](std::string_view cell) {
                  out += first ? "<th scope=\"row\">" : "<td>";
                  appendCellText(out, cell);
                  out += first ? "</th>" : "</td>";
                  first = false;
                });
    out += "</tr>\n";
  }
  out += "</tbody>\n";
}

// The foot: the cells of the totals line under the columns from the first one totalled.
void appendFoot(std::string& out, const YearTable& table, std::string_view totalsLine) {
  std::vector<std::string_view> totals;
  forEachCell(totalsLine, [&](std::string_view cell) { totals.push_back(cell); });
  if (totals.empty()) return;
  std::size_t firstTotal = 1;
  while (firstTotal <= table.columns.size() &&
         table.columns[firstTotal - 1].schedule != table.totals[0].schedule) {
    ++firstTotal;
  }
  out += "<tfoot>\n<tr><th scope=\"row\">Total</th>";
  for (std::size_t c = 1; c <= table.columns.size(); ++c) {
    if (c >= firstTotal && c - firstTotal < totals.size()) {
      out += "<td>";
      appendCellText(out, totals[c - firstTotal]);
      out += "</td>";
    } else {
      out += "<td></td>";
    }
  }
  out += "</tr>\n</tfoot>\n";
}

// The totals of a table whose report prints them on a line of their own.
std::string totalsLineOf(const LoanPlan& plan, const YearTable& table, int years) {
  ColumnSums sums = columnSums(plan, table.totals, years);
  std::string line(table.totalsIndent, ' ');
  for (std::size_t i = 0; i < table.totals.size(); ++i) {
    appendMaskedText(line, sums[i], table.totals[i].mask);
  }
  return line;
}

void appendYearTable(std::string& out, std::string_view caption, const LoanPlan& plan,
                     const YearTable& table, int years, std::string_view totalsLine) {
  appendHead(out, caption, table);
  appendRows(out, plan, table, years);
  appendFoot(out, table, totalsLine);
  out += "</table>\n</div>\n";
}

}  // namespace

void appendPlanTables(std::string& out, const LoanPlan& plan, std::string_view name) {
  int years = planYears(plan);
  std::string label = std::string(name) + ": ";
  appendYearTable(out, label + "payments", plan, PAYMENTS_TABLE, years,
                  totalsLineOf(plan, PAYMENTS_TABLE, years));
  appendYearTable(out, label + "interest, tax saving and principal", plan, INTEREST_TABLE, years,
                  totalsLineOf(plan, INTEREST_TABLE, years));
  // The report prints its two total loan costs apart from the table; here they are its foot.
  ColumnSums costs = columnSums(plan, COST_TABLE.totals, years);
  appendYearTable(out, label + "cost (total loan cost in the foot)", plan, COST_TABLE, years,
                  dollarsAndCents(costs[0]) + " " + dollarsAndCents(costs[1]));
}

void appendCostTable(std::string& out, const LoanPlan& plan, int years, std::string_view caption) {
  appendYearTable(out, caption, plan, COST_TABLE, years, {});
}
