#include "present/html_page.h"

#include <algorithm>
#include <numeric>
#include <span>
#include <sstream>
#include <vector>

#include "engine/loan_report.h"
#include "present/money_text.h"
#include "present/plan_figures.h"
#include "present/shortest_float.h"
#include "present/svg_chart.h"

namespace {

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
    "@media print{\n"
    "@page{margin:12mm}\n"
    "body{max-width:none;margin:0;padding:0;font-size:10pt}\n"
    "thead{display:table-header-group}\n"
    "thead th{background:none}\n"
    "tr,figure,svg{break-inside:avoid;page-break-inside:avoid}\n"
    "h2,h3,caption{break-after:avoid;page-break-after:avoid}\n"
    "}\n";

std::string escaped(std::string_view text) {
  std::string out;
  appendXmlText(out, text);
  return out;
}

void appendElement(std::string& out, std::string_view tag, std::string_view text) {
  out += "<" + std::string(tag) + ">" + escaped(text) + "</" + std::string(tag) + ">\n";
}

std::string pageStart(std::string_view title, std::string_view heading) {
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  appendElement(out, "title", title);
  out += "<style>\n" + std::string(STYLE) + "</style>\n</head>\n<body>\n";
  appendElement(out, "h1", heading);
  return out;
}

constexpr std::string_view PAGE_END = "</body>\n</html>\n";

// The summary's lines as paragraphs; a line that begins with blanks goes on with the one before.
// Its text may come in parts, each of whole lines.
class SummaryParagraphs {
 public:
  explicit SummaryParagraphs(std::string& out) : out_(out) {}
  void begin() { out_ += "<section class=\"summary\">\n<h2>The answer</h2>\n"; }
  void add(const std::string& text) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      std::size_t start = line.find_first_not_of(' ');
      if (start == std::string::npos) {
        flush();
        continue;
      }
      if (start == 0) flush();
      if (!paragraph_.empty()) paragraph_ += ' ';
      paragraph_ += line.substr(start);
    }
  }
  void end() {
    flush();
    out_ += "</section>\n";
  }

 private:
  void flush() {
    if (!paragraph_.empty()) appendElement(out_, "p", paragraph_);
    paragraph_.clear();
  }

  std::string& out_;
  std::string paragraph_;
};

std::string summarySection(const std::string& text) {
  std::string out;
  SummaryParagraphs paragraphs(out);
  paragraphs.begin();
  paragraphs.add(text);
  paragraphs.end();
  return out;
}

// A run of years in which an input keeps one value: "6.5 % in years 1-30".
std::string runsOf(const LoanPlan& plan, YearSchedule LoanPlan::*schedule,
                   std::string (*text)(float), bool zeroIsNone) {
  int years = std::max(planYears(plan), 1);
  std::string out;
  for (int first = 1; first <= years;) {
    float value = (plan.*schedule)[static_cast<std::size_t>(first)];
    int last = first;
    while (last < years && (plan.*schedule)[static_cast<std::size_t>(last) + 1] == value) ++last;
    if (!(zeroIsNone && value == 0)) {
      if (!out.empty()) out += "; ";
      out += text(value) +
             (first == last ? " in year " + std::to_string(first)
                            : " in years " + std::to_string(first) + "-" + std::to_string(last));
    }
    first = last + 1;
  }
  return out.empty() ? "none" : out;
}

std::string percent(float value) {
  return shortestText(value) + " %";
}

std::string points(float value) {
  return shortestText(value) + (value == 1 ? " point" : " points");
}

void appendInputs(std::string& out, std::string_view heading, std::string_view fileName,
                  const LoanPlan& plan) {
  appendElement(out, "h3", heading);
  out += "<dl>\n";
  auto item = [&out](std::string_view term, const std::string& value) {
    appendElement(out, "dt", term);
    appendElement(out, "dd", value);
  };
  item("Plan file", std::string(fileName));
  item("Title", plan.planTitle.empty() ? "(none)" : plan.planTitle);
  item("Loan length", shortestText(plan.loanYears) + " years");
  item("Principal", dollarsAndCents(plan.principal()));
  item("Interest rate", runsOf(plan, &LoanPlan::interestRate, percent, false));
  item("Tax bracket", runsOf(plan, &LoanPlan::taxBracket, percent, false));
  item("Origination points", runsOf(plan, &LoanPlan::originationPoints, points, true));
  item("Refinance points", runsOf(plan, &LoanPlan::refinancePoints, points, true));
  item("Direct costs", runsOf(plan, &LoanPlan::directCosts, dollarsAndCents, true));
  item("Inflation", runsOf(plan, &LoanPlan::inflationRate, percent, false));
  out += "</dl>\n";
}

void appendChart(std::string& out, const Chart& chart, std::string_view id,
                 std::string description) {
  ChartLabels labels{id, std::move(description)};
  out += "<figure>\n" + svgChartElement(chart, &labels);
  appendElement(out, "figcaption", labels.description);
  out += "</figure>\n";
}

// A report table as its lines give it: a row of fields a year, and the totals under the columns
// they total.
struct TableText {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> totals;
};

std::vector<std::string> fieldsOf(std::string_view line) {
  std::vector<std::string> fields;
  std::istringstream words{std::string(line)};
  for (std::string word; words >> word;) fields.push_back(word);
  return fields;
}

// The rows of a table the report writes, the rule line after them and perhaps its totals line:
// the texts of the report itself.
template <class Write>
TableText reportTable(Write write) {
  struct Rows : ReportSink {
    std::vector<std::string> lines;
    void line(std::string_view text, ReportStyle style) override {
      if (style == ReportStyle::Regular && !text.empty()) lines.emplace_back(text);
    }
  } rows;
  write(rows);
  TableText table;
  bool ruled = false;
  for (const std::string& line : rows.lines) {
    if (line.starts_with("---") || line.starts_with("___")) {
      ruled = true;
    } else if (ruled) {
      table.totals = fieldsOf(line);
    } else {
      table.rows.push_back(fieldsOf(line));
    }
  }
  return table;
}

// The table with its caption and headings (the year first); the totals in its foot, in the
// columns `firstTotal` on.
void appendTable(std::string& out, std::string_view caption,
                 std::span<const std::string_view> headings, const TableText& table,
                 std::size_t firstTotal) {
  out += "<table>\n";
  appendElement(out, "caption", caption);
  out += "<thead>\n<tr>";
  for (std::string_view heading : headings) {
    out += "<th scope=\"col\">" + escaped(heading) + "</th>";
  }
  out += "</tr>\n</thead>\n<tbody>\n";
  for (const std::vector<std::string>& row : table.rows) {
    out += "<tr>";
    for (std::size_t c = 0; c < row.size(); ++c) {
      out += c == 0 ? "<th scope=\"row\">" + escaped(row[c]) + "</th>"
                    : "<td>" + escaped(row[c]) + "</td>";
    }
    out += "</tr>\n";
  }
  out += "</tbody>\n";
  if (!table.totals.empty()) {
    out += "<tfoot>\n<tr><th scope=\"row\">Total</th>";
    for (std::size_t c = 1; c < headings.size(); ++c) {
      std::size_t t = c - firstTotal;
      out += c >= firstTotal && t < table.totals.size()
                 ? "<td>" + escaped(table.totals[t]) + "</td>"
                 : "<td></td>";
    }
    out += "</tr>\n</tfoot>\n";
  }
  out += "</table>\n";
}

constexpr std::string_view PAYMENTS_HEADINGS[] = {"Year",
                                                  "Tax bracket (%)",
                                                  "Inflation (%)",
                                                  "Interest rate (%)",
                                                  "Origination points (% at start of year)",
                                                  "Refinance points (% at start of year)",
                                                  "Points paid ($ at start of year)",
                                                  "Direct costs ($ at start of year)",
                                                  "Monthly payment ($)"};
constexpr std::string_view INTEREST_HEADINGS[] = {"Year",
                                                  "Interest paid ($)",
                                                  "Deductible points ($)",
                                                  "Tax saving ($ at end of year)",
                                                  "Principal paid ($)",
                                                  "Principal left ($ at end of year)"};
constexpr std::string_view COST_HEADINGS[] = {"Year",
                                              "Annual cost, tax saving counted ($)",
                                              "Annual cost (today's $)",
                                              "Cumulative cost ($)",
                                              "Cumulative cost (today's $)",
                                              "Cumulative cost less principal paid ($)",
                                              "Cumulative cost less principal paid (today's $)"};

// The report's three year tables of the computed plan.
void appendPlanTables(std::string& out, const LoanPlan& plan, std::string_view name) {
  int years = planYears(plan);
  std::string label = std::string(name) + ": ";
  appendTable(out, label + "payments", PAYMENTS_HEADINGS,
              reportTable([&](ReportSink& sink) { writePaymentsTable(plan, years, sink); }), 6);
  appendTable(out, label + "interest, tax saving and principal", INTEREST_HEADINGS,
              reportTable([&](ReportSink& sink) { writeInterestTable(plan, years, sink); }), 1);
  TableText costs = reportTable([&](ReportSink& sink) {
    CostTotals totals = writeCostTable(plan, years, sink);
    // The report prints its two total loan costs apart from the table; here they are its foot.
    sink.line("___", ReportStyle::Regular);
    sink.line(dollarsAndCents(totals.nominal) + " " + dollarsAndCents(totals.adjusted),
              ReportStyle::Regular);
  });
  appendTable(out, label + "cost (total loan cost in the foot)", COST_HEADINGS, costs, 1);
}

// "FIXED30.INP, "30-year fixed": a monthly payment of $1,516.96 in year 1; a total loan cost of
// $484,135.38 as paid, $313,535.53 in today's dollars."
std::string planSentence(const LoanPlan& plan, std::string_view fileName) {
  CostTotals totals = costTotals(plan, planYears(plan));
  std::string out(fileName);
  if (!plan.planTitle.empty()) out += ", \"" + plan.planTitle + "\"";
  return out + ": a monthly payment of " + dollarsAndCents(plan.monthlyPayment[1]) +
         " in year 1; a total loan cost of " + dollarsAndCents(totals.nominal) + " as paid, " +
         dollarsAndCents(totals.adjusted) + " in today's dollars.\n";
}

// The page in five passes over the plans, one a part that holds every plan: the title, the
// summary, the inputs, the charts and the year tables; each is written as it goes.
class HtmlPlans : public PlanWriter {
 public:
  explicit HtmlPlans(const PlanOutput& output) : bytes_(output.bytes) {
    std::string start = pageStart("", "Loan cost report");
    titleEnd_ = start.find("</title>");
    bytes_ += std::string_view(start).substr(0, titleEnd_);
    appendXmlText(bytes_, "LENDAXIS loan cost report: ");
    pageHead_ = start.substr(titleEnd_);
  }
  int passes() const override { return 5; }
  void add(const LoanPlan& plan, std::string_view fileName) override {
    ++count_;
    std::string name(fileName);
    switch (pass_) {
      case 0:
        if (count_ > 1) appendXmlText(bytes_, ", ");
        appendXmlText(bytes_, plan.planTitle.empty() ? name : plan.planTitle);
        break;
      case 1:
        summary_.add(planSentence(plan, fileName));
        break;
      case 2:
        appendInputs(bytes_, name, fileName, plan);
        break;
      case 3:
        appendChart(bytes_, planChart(plan), "chart-" + std::to_string(count_),
                    name +
                        ": the cumulative loan cost by year, as paid and in today's dollars, and "
                        "the principal left, from year 0 to year " +
                        std::to_string(planYears(plan)) + ".");
        break;
      default:
        appendPlanTables(bytes_, plan, name);
    }
  }
  void nextPass() override {
    endPass();
    ++pass_;
    count_ = 0;
  }
  void finish() override {
    endPass();
    bytes_ += PAGE_END;
  }

 private:
  void endPass() {
    switch (pass_) {
      case 0:
        bytes_ += pageHead_;
        summary_.begin();
        break;
      case 1:
        summary_.end();
        bytes_ += "<section>\n<h2>Inputs</h2>\n";
        break;
      case 2:
        bytes_ += "</section>\n<section>\n<h2>Charts</h2>\n";
        break;
      case 3:
        bytes_ += "</section>\n<section>\n<h2>Year by year</h2>\n";
        break;
      default:
        bytes_ += "</section>\n";
    }
  }

  std::string& bytes_;
  std::size_t titleEnd_ = 0;
  std::string pageHead_;  // what follows the title up to the summary
  int pass_ = 0;
  int count_ = 0;
  SummaryParagraphs summary_{bytes_};
};

std::string titleOf(const LoanPlan& plan, std::string_view fileName) {
  return plan.planTitle.empty() ? std::string(fileName) : plan.planTitle;
}

}  // namespace

std::unique_ptr<PlanWriter> htmlPlanWriter(const PlanOutput& output) {
  return std::make_unique<HtmlPlans>(output);
}

std::string comparisonPage(const ComparisonFigures& figures) {
  const ComparisonSetup& setup = figures.setup;
  int years = std::clamp(int{setup.comparisonLength}, 0, int{MAX_LOAN_YEARS});
  std::string a = "PLAN A, " + setup.planAFileName;
  std::string b = "PLAN B, " + setup.planBFileName;
  std::string out =
      pageStart("LENDAXIS comparison: " + titleOf(figures.planA, setup.planAFileName) + " vs. " +
                    titleOf(figures.planB, setup.planBFileName),
                setup.offsetYear > 0 ? "Refinance comparison" : "Comparison");
  out += summarySection(comparisonSummary(figures));
  out += "<section>\n<h2>Inputs</h2>\n";
  appendInputs(out, a, setup.planAFileName, figures.planA);
  appendInputs(out, b, setup.planBFileName, figures.planB);
  out += "</section>\n<section>\n<h2>Charts</h2>\n";
  appendChart(out, comparisonChart(figures), "chart-costs",
              "The cumulative cost in today's dollars of both plans by year, from year 0 to year " +
                  std::to_string(years) + ", the break-even year marked.");
  appendChart(out, differenceChart(figures), "chart-difference",
              "PLAN B's cumulative cost in today's dollars minus PLAN A's by year, from year 0 to "
              "year " +
                  std::to_string(years) +
                  ", with the zero line: below it PLAN B costs less; the break-even year marked.");
  out += "</section>\n<section>\n<h2>Year by year</h2>\n";
  for (const auto& [name, plan] :
       {std::pair{a, &figures.planA}, std::pair{b, &figures.planB},
        std::pair{std::string("PLAN B minus PLAN A"), &figures.difference}}) {
    // A structured binding is not captured by every compiler: the plan by a name of its own.
    const LoanPlan* costsOf = plan;
    TableText costs = reportTable([&](ReportSink& sink) { writeCostTable(*costsOf, years, sink); });
    appendTable(out, name + ": cost as the comparison used it", COST_HEADINGS, costs, 1);
  }
  out += "</section>\n";
  return out + std::string(PAGE_END);
}

std::string offersPage(const OffersFigures& figures) {
  const OffersResult& result = figures.result;
  std::string titles;
  for (std::size_t k = 0; k < result.offers.size(); ++k) {
    if (k > 0) titles += ", ";
    titles += titleOf(result.offers[k].asUsed, figures.names[k]);
  }
  std::string out = pageStart("LENDAXIS offers: " + titles, "Offers");
  out += summarySection(std::to_string(result.offers.size()) +
                        " offers, each with the tax bracket and inflation of " +
                        figures.controlName + ".\n" + offersSummary(figures));

  std::vector<const OfferFigure*> shown =
      tableFigures(figures.catalogue, &OfferFigure::htmlHeading);
  std::vector<std::string_view> rankingHeadings;
  for (const OfferFigure* figure : shown) rankingHeadings.push_back(figure->htmlHeading);
  TableText ranking;
  for (std::size_t k : result.ranked) {
    std::vector<std::string>& row = ranking.rows.emplace_back();
    for (const OfferFigure* figure : shown) {
      row.push_back(offerFigureText(*figure, figure->value(figures, k, figures.horizon), true));
    }
  }

  out += "<section>\n<h2>Inputs</h2>\n";
  for (std::size_t k = 0; k < result.offers.size(); ++k) {
    appendInputs(out, offerLabel(k) + ", " + figures.names[k], figures.names[k],
                 result.offers[k].asUsed);
  }
  out += "</section>\n<section>\n<h2>Charts</h2>\n";
  appendChart(out, offersChart(figures), "chart-offers",
              "Every offer's cumulative cost in today's dollars by year, from year 0 to year " +
                  std::to_string(figures.comparisonLength) +
                  ", the years where the cheapest offer changes marked.");
  out += "</section>\n<section>\n<h2>Year by year</h2>\n";
  appendTable(out,
              "At the end of year " + std::to_string(figures.horizon) +
                  ", ranked by cost in today's dollars",
              rankingHeadings, ranking, 1);
  std::vector<std::string_view> cheapestHeadings = {"Year"};
  for (const CheapestMeasure& measure : CHEAPEST_MEASURES) {
    cheapestHeadings.push_back(measure.htmlHeading);
  }
  TableText cheapest;
  for (const CheapestOffers& year : result.cheapest) {
    std::vector<std::string>& row = cheapest.rows.emplace_back();
    row.push_back(std::to_string(year.year));
    for (const CheapestMeasure& measure : CHEAPEST_MEASURES) {
      row.push_back(offerLabel(year.*measure.offer));
    }
  }
  appendTable(out, "The cheapest offer in today's dollars, year by year", cheapestHeadings,
              cheapest, 1);
  out += "</section>\n";
  return out + std::string(PAGE_END);
}
