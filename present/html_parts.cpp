/*
 * Builds a page by appending HTML to a caller's string, so the order of the calls is the order on
 * the page. Each append function closes what it opens, but pageStart leaves the body open for
 * PAGE_END to close. Headings, cells and paragraphs are escaped on their way in, while tag names
 * and the style go in as they are. Only SummaryParagraphs keeps state between calls: the paragraph
 * it is still gathering.
 */
#include "present/html_parts.h"

#include <algorithm>
#include <sstream>

#include "present/money_text.h"
#include "present/plan_figures.h"
#include "present/report_catalogue.h"
#include "present/shortest_float.h"

namespace {

// The class names summary, inputs, wide and name are also spelled out in the markup that this code
// writes, so a rename has to be made in both places. For print, the box that scrolls sideways is
// made to overflow visibly, since paper cannot scroll, and the table head becomes a header group
// that can repeat on each sheet.
constexpr std::string_view STYLE =
    "body{font-family:sans-serif;color:#000;background:#fff;max-width:60em;margin:1.5em auto;"
    "padding:0 1em;line-height:1.4}\n"
    "h1{font-size:1.5em}h2{font-size:1.25em;border-bottom:1px solid #777;margin-top:1.5em}\n"
    "h3{font-size:1.1em}\n"
    ".summary p{margin:.4em 0}\n"
    "dl{display:grid;grid-template-columns:max-content auto;gap:.15em 1em}\n"
    "dt{font-weight:bold}dd{margin:0}\n"
    "figure{margin:1em 0}\n"
    "figure svg{max-width:100%;height:auto;display:block;font-family:sans-serif;font-size:12px}\n"
    "figcaption{font-size:.9em}\n"
    "table{border-collapse:collapse;margin:1em 0;font-size:.85em}\n"
    "caption{font-weight:bold;text-align:left;padding:.3em 0}\n"
    "th,td{border:1px solid #888;padding:.15em .4em}\n"
    "td{text-align:right;font-variant-numeric:tabular-nums;white-space:nowrap}\n"
    "thead th{vertical-align:bottom;background:#eee}\n"
    "tbody th,tfoot th{text-align:right}\n"
    "tfoot th,tfoot td{font-weight:bold;border-top:2px solid #000}\n"
    "td.name{text-align:left}\n"
    ".wide{overflow-x:auto;max-width:100%}\n"
    ".notes{font-size:.9em}\n"
    "table.grid td.cell{text-align:center;font-weight:bold}\n"
    ".grid-legend{list-style:none;padding:0}.swatch{display:inline-block;min-width:1.6em;"
    "text-align:center;font-weight:bold;border:1px solid #888}\n"
    "@media (max-width:40em){\n"
    "body{margin:.5em auto;padding:0 .5em}\n"
    "table{font-size:.72em}th,td{padding:.1em .2em}thead th,td.name{white-space:normal}\n"
    "}\n"
    "@media print{\n"
    "@page{margin:12mm}\n"
    "body{max-width:none;margin:0;padding:0;font-size:10pt}\n"
    "thead{display:table-header-group}\n"
    "thead th{background:none}\n"
    "tr,figure,svg,.inputs{break-inside:avoid;page-break-inside:avoid}\n"
    ".wide{overflow:visible}\n"
    "h2,h3,caption{break-after:avoid;page-break-after:avoid}\n"
    "}\n";

// A run of years in which an input keeps one value: "6.5 % in years 1-30".
std::string runsOf(const LoanPlan& plan, YearSchedule LoanPlan::*schedule,
                   std::string (*text)(float), bool zeroIsNone) {
  // At least one year is described, even where the plan gives none. The schedules are read from
  // index 1, the first year.
  int years = std::max(planYears(plan), 1);
  std::string out;
  for (int first = 1; first <= years;) {
    float value = (plan.*schedule)[static_cast<std::size_t>(first)];
    // The run grows while the next year holds exactly the same float. With 6.5 in years 1 to 3 and
    // 7 in year 4 of four, last stops at 3, the next run starts at 4, and the text is "6.5 % in
    // years 1-3; 7 % in year 4".
    int last = first;
    while (last < years && (plan.*schedule)[static_cast<std::size_t>(last) + 1] == value) ++last;
    // A run of zeros is left out where zero means that the input is absent, so the years named may
    // have gaps.
    if (!(zeroIsNone && value == 0)) {
      if (!out.empty()) out += "; ";
      out += text(value) +
             (first == last ? " in year " + std::to_string(first)
                            : " in years " + std::to_string(first) + "-" + std::to_string(last));
    }
    first = last + 1;
  }
  // Empty only if each run was a skipped zero.
  return out.empty() ? "none" : out;
}

std::string percent(float value) {
  return shortestText(value) + " %";
}

// Only exactly 1 takes the singular; 0 and 0.5 are "points".
std::string points(float value) {
  return shortestText(value) + (value == 1 ? " point" : " points");
}

}  // namespace

std::string escaped(std::string_view text) {
  std::string out;
  appendXmlText(out, text);
  return out;
}

// The tag is written twice and unescaped, so it has to be a bare name: an attribute in it would
// turn up in the closing tag too.
void appendElement(std::string& out, std::string_view tag, std::string_view text) {
  out += "<" + std::string(tag) + ">" + escaped(text) + "</" + std::string(tag) + ">\n";
}

std::string pageStart(std::string_view title, std::string_view heading) {
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  appendElement(out, "title", title);
  // The style is not escaped, because HTML does not decode entities inside a style element.
  out += "<style>\n" + std::string(STYLE) + "</style>\n</head>\n<body>\n";
  appendElement(out, "h1", heading);
  return out;
}

// The open paragraph outlives the call, so an indented first line of the next part still joins it.
// "A", "  b", "C" give the paragraphs "A b" and "C", the latter written only by a later flush.
void SummaryParagraphs::add(const std::string& text) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::size_t start = line.find_first_not_of(' ');
    // An empty line or one of spaces alone ends the paragraph, so that even an indented line after
    // it starts a new one.
    if (start == std::string::npos) {
      flush();
      continue;
    }
    if (start == 0) flush();
    if (!paragraph_.empty()) paragraph_ += ' ';
    paragraph_ += line.substr(start);
  }
}

std::string summarySection(const std::string& text) {
  std::string out;
  SummaryParagraphs paragraphs(out);
  paragraphs.begin();
  paragraphs.add(text);
  // Writes out the last paragraph, which no later line has flushed; it has to come before out is
  // returned.
  paragraphs.end();
  return out;
}

void appendInputs(std::string& out, std::string_view heading, std::string_view fileName,
                  const LoanPlan& plan) {
  out += "<div class=\"inputs\">\n";
  appendElement(out, "h3", heading);
  out += "<dl>\n";
  // Each term is followed by exactly one value, which the two-column grid of the style relies on.
  auto item = [&out](std::string_view term, const std::string& value) {
    appendElement(out, "dt", term);
    appendElement(out, "dd", value);
  };
  // A row of a CSV file is named by its title: its name is not said twice.
  if (fileName != plan.planTitle) item("Plan file", std::string(fileName));
  item("Title", plan.planTitle.empty() ? "(none)" : plan.planTitle);
  item("Loan length", shortestText(plan.loanYears) + " years");
  item("Principal", dollarsAndCents(plan.principal()));
  for (const YearFigure& input : PLAN_INPUT_FIGURES) {
    // The three formatters share one signature so that runsOf can take whichever fits. A unit
    // other than Percent or Points is shown as dollars.
    std::string (*text)(float) = input.unit == InputUnit::Percent  ? percent
                                 : input.unit == InputUnit::Points ? points
                                                                   : dollarsAndCents;
    item(input.inputTerm, runsOf(plan, input.schedule, text, input.zeroIsNone));
  }
  out += "</dl>\n</div>\n";
}

void appendChart(std::string& out, const Chart& chart, std::string_view id,
                 std::string description) {
  // The description is moved into the labels, so the caption below has to read it from there.
  // Chart and caption thus share one text.
  ChartLabels labels{id, std::move(description)};
  out += "<figure>\n" + svgChartElement(chart, &labels);
  appendElement(out, "figcaption", labels.description);
  out += "</figure>\n";
}

// The table with its caption and headings (the year first); the totals in its foot, in the
// columns `firstTotal` on.
void appendTable(std::string& out, std::string_view caption,
                 std::span<const std::string_view> headings, const TableText& table,
                 std::size_t firstTotal) {
  out += "<div class=\"wide\">\n<table>\n";
  appendElement(out, "caption", caption);
  out += "<thead>\n<tr>";
  for (std::string_view heading : headings) {
    out += "<th scope=\"col\">" + escaped(heading) + "</th>";
  }
  out += "</tr>\n</thead>\n<tbody>\n";
  for (const std::vector<std::string>& row : table.rows) {
    out += "<tr>";
    for (std::size_t c = 0; c < row.size(); ++c) {
      // names may be shorter than the row; columns beyond its end count as figures. The first cell
      // is a row heading whatever names says.
      bool name = c < table.names.size() && table.names[c];
      out += c == 0 ? "<th scope=\"row\">" + escaped(row[c]) + "</th>"
             : name ? "<td class=\"name\">" + escaped(row[c]) + "</td>"
                    : "<td>" + escaped(row[c]) + "</td>";
    }
    out += "</tr>\n";
  }
  out += "</tbody>\n";
  if (!table.totals.empty()) {
    out += "<tfoot>\n<tr><th scope=\"row\">Total</th>";
    // Starts at 1 because "Total" fills the first column, so firstTotal has to be at least 1 for
    // the first total to appear.
    for (std::size_t c = 1; c < headings.size(); ++c) {
      // Wraps to a huge number for columns before firstTotal, but is not used then, as c is tested
      // first. With five headings, firstTotal 3 and two totals, columns 1 and 2 stay blank and 3
      // and 4 take totals 0 and 1.
      std::size_t t = c - firstTotal;
      out += c >= firstTotal && t < table.totals.size()
                 ? "<td>" + escaped(table.totals[t]) + "</td>"
                 : "<td></td>";
    }
    out += "</tr>\n</tfoot>\n";
  }
  out += "</table>\n</div>\n";
}
