/*
 * Builds the HTML pages for one or more plans, for a comparison and for a set of offers. The plan
 * page grows as plans arrive, in a main string and four later parts that make a valid page only
 * when joined in order. The other two pages start from complete figures and are built from top to
 * bottom in one string. All three take their head, inputs, charts and tables from the same
 * helpers, and each ends with PAGE_END exactly once.
 */
#include "present/html_page.h"

#include <algorithm>
#include <vector>

#include "engine/loan_report.h"
#include "present/html_parts.h"
#include "present/html_tables.h"
#include "present/money_text.h"
#include "present/plan_figures.h"
#include "present/scenario_figures.h"
#include "present/shortest_float.h"
#include "present/svg_chart.h"
#include "present/tax_rule_words.h"

namespace {

// "FIXED30.INP, "30-year fixed": a monthly payment of $1,516.96 in year 1; a total loan cost of
// $484,135.38 as paid, $313,535.53 in today's dollars."
std::string planSentence(const LoanPlan& plan, std::string_view fileName) {
  // The totals run over the plan's own length. The monthly payment below is read at index 1
  // because that array is indexed by year, from year 1.
  CostTotals totals = costTotals(plan, planYears(plan));
  std::string out(fileName);
  if (!plan.planTitle.empty()) out += ", \"" + plan.planTitle + "\"";
  return out + ": a monthly payment of " + dollarsAndCents(plan.monthlyPayment[1]) +
         " in year 1; a total loan cost of " + dollarsAndCents(totals.nominal) + " as paid, " +
         dollarsAndCents(totals.adjusted) + " in today's dollars.\n";
}

// The plan's two charts: the balance owed and the cumulative cost by year.
void appendPlanCharts(std::string& out, const LoanPlan& plan, const std::string& name, int count) {
  // The plan's number goes into both chart ids, such as "chart-2-balance" and "chart-2-cost" for
  // the second plan, so that ids stay distinct on a page with several plans, even if two have the
  // same name.
  std::string years = " from year 0 to year " + std::to_string(planYears(plan)) + ".";
  appendChart(out, planBalanceChart(plan), "chart-" + std::to_string(count) + "-balance",
              name + ": the principal still owed at the end of each year," + years);
  appendChart(out, planCostChart(plan), "chart-" + std::to_string(count) + "-cost",
              name + ": the cumulative loan cost by year, as paid and in today's dollars," + years);
}

// The page from one reading of each plan: the title, written as the plans come, holds every
// plan's; the summary, the inputs, the charts and the year tables are later parts, each given
// the plan's share as it comes.
class HtmlPlans : public PlanWriter {
 public:
  explicit HtmlPlans(const PlanOutput& output) : bytes_(output.bytes), rule_(output.taxSavingRule) {
    std::string start = pageStart("", "Loan cost report");
    // The page start is made with an empty title and cut just before "</title>". The first piece
    // goes to the main bytes, where add() can go on appending plan titles; the rest, from
    // "</title>" on, opens the summary part. The title is therefore closed only when the parts are
    // written after the bytes.
    std::size_t titleEnd = start.find("</title>");
    bytes_ += std::string_view(start).substr(0, titleEnd);
    appendXmlText(bytes_, "LENDAXIS loan cost report: ");
    // The assignment replaces whatever the part holds, so it has to come before summary_.begin().
    parts_[SUMMARY] = start.substr(titleEnd);
    summary_.begin();
    parts_[INPUTS] = "<section>\n<h2>Inputs</h2>\n";
    parts_[CHARTS] = "<section>\n<h2>Charts</h2>\n";
    parts_[TABLES] = "<section>\n<h2>Year by year</h2>\n";
  }
  void add(const LoanPlan& plan, std::string_view fileName) override {
    // Counted before use: the first plan is number 1 and gets no comma before its title, while
    // each later plan does.
    ++count_;
    std::string name(fileName);
    if (count_ > 1) appendXmlText(bytes_, ", ");
    // An untitled plan goes by its file name. Titles and names come from the user's files, so they
    // pass through appendXmlText, which turns a character such as "<" into "&lt;".
    appendXmlText(bytes_, plan.planTitle.empty() ? name : plan.planTitle);
    summary_.add(planSentence(plan, fileName));
    appendInputs(parts_[INPUTS], name, fileName, plan);
    appendPlanCharts(parts_[CHARTS], plan, name, count_);
    appendPlanTables(parts_[TABLES], plan, name);
  }
  void finish() override {
    if (rule_) summary_.add(taxRuleSentence(*rule_) + "\n");
    summary_.end();
    // The summary is left out of this loop because summary_.end() has closed it. The page end goes
    // on the year tables because they are the last part.
    for (int part : {INPUTS, CHARTS, TABLES}) parts_[part] += "</section>\n";
    parts_[TABLES] += PAGE_END;
  }
  std::span<std::string> laterParts() override { return parts_; }

 private:
  // The order of the names is the order of the parts on the page, since laterParts() returns the
  // array as it stands; PARTS is only their count.
  enum Part { SUMMARY, INPUTS, CHARTS, TABLES, PARTS };

  std::string& bytes_;
  std::optional<TaxSavingRule> rule_;  // the plans were computed with
  std::string parts_[PARTS];
  int count_ = 0;
  // Built from an element of parts_, so it has to be declared after that array: members are
  // initialized in the order of their declaration.
  SummaryParagraphs summary_{parts_[SUMMARY]};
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
  // Kept within 0 and MAX_LOAN_YEARS, for the chart texts and the length of the cost tables alike.
  int years = std::clamp(int{setup.comparisonLength}, 0, int{MAX_LOAN_YEARS});
  std::string a = "PLAN A, " + setup.planAFileName;
  std::string b = "PLAN B, " + setup.planBFileName;
  std::string out =
      pageStart("LENDAXIS comparison: " + titleOf(figures.planA, setup.planAFileName) + " vs. " +
                    titleOf(figures.planB, setup.planBFileName),
                setup.offsetYear > 0 ? "Refinance comparison" : "Comparison");
  // The difference chart goes in before the summary, so it is the first thing on the page under
  // its heading.
  appendChart(out, differenceChart(figures), "chart-difference",
              "PLAN B minus PLAN A by year, in today's dollars: the net cost if the loan ends in "
              "the year, from year 1, and the cumulative cost kept to the end of the year, from "
              "year 0, to year " +
                  std::to_string(years) +
                  ", with the zero line: below it PLAN B costs less; both break-even years and "
                  "the horizon marked.");
  out += summarySection(comparisonSummary(figures));
  out += "<section>\n<h2>Inputs</h2>\n";
  appendInputs(out, a, setup.planAFileName, figures.planA);
  appendInputs(out, b, setup.planBFileName, figures.planB);
  out += "</section>\n<section>\n<h2>Charts</h2>\n";
  appendChart(out, comparisonChart(figures), "chart-costs",
              "The cumulative cost in today's dollars of both plans by year, from year 0 to year " +
                  std::to_string(years) + ", the break-even year marked.");
  out += "</section>\n<section>\n<h2>Year by year</h2>\n";
  // The elements of a braced list must have one type, so the third name is made a std::string like
  // the copies of a and b. The plans go in by address and are not copied.
  for (const auto& [name, plan] :
       {std::pair{a, &figures.planA}, std::pair{b, &figures.planB},
        std::pair{std::string("PLAN B minus PLAN A"), &figures.difference}}) {
    appendCostTable(out, *plan, years, name + ": cost as the comparison used it");
  }
  out += "</section>\n";
  return out + std::string(PAGE_END);
}

namespace {

// The ranking at the horizon: the catalogue's figures of the page, names left and figures right,
// then a note on each measure.
void appendRanking(std::string& out, const OffersFigures& figures) {
  // One list of figures gives the headings, the alignment and the cells of each row, so the
  // columns cannot drift apart. A change to the choice of columns belongs here alone.
  std::vector<const OfferFigure*> shown =
      tableFigures(figures.catalogue, &OfferFigure::htmlHeading);
  std::vector<std::string_view> headings;
  TableText ranking;
  for (const OfferFigure* figure : shown) {
    headings.push_back(figure->htmlHeading);
    ranking.names.push_back(figure->kind == FigureKind::Label || figure->kind == FigureKind::Text);
  }
  // ranked holds indexes into the offers, best first as the caption says, so k names the offer and
  // the row's place in the table gives its rank.
  for (std::size_t k : figures.result.ranked) {
    std::vector<std::string>& row = ranking.rows.emplace_back();
    for (const OfferFigure* figure : shown) {
      row.push_back(offerFigureText(*figure, figure->value(figures, k, figures.horizon), true));
    }
  }
  out += "<section class=\"ranking\">\n<h2>The ranking</h2>\n";
  appendTable(out,
              "If the loan ends after " + std::to_string(figures.horizon) +
                  (figures.horizon == 1 ? " year" : " years") +
                  ", ranked by net cost in today's dollars",
              headings, ranking, 1);
  out += "<ul class=\"notes\">\n";
  for (const std::string& note : offerNotes(figures)) appendElement(out, "li", note);
  out += "</ul>\n</section>\n";
}

// The cheapest offer of every year the loan might end in, and those that cost practically the
// same.
void appendCheapestByYear(std::string& out, const OffersFigures& figures) {
  std::vector<std::string_view> headings = {"Year"};
  for (const CheapestMeasure& measure : CHEAPEST_MEASURES) {
    if (!measure.htmlHeading.empty()) headings.push_back(measure.htmlHeading);
  }
  headings.push_back("Practically the same");
  TableText cheapest;
  // Every column is set as a name, then the year column alone as a figure. This runs after the
  // last heading is added, because it takes its size from the headings.
  cheapest.names.assign(headings.size(), true);
  cheapest.names[0] = false;
  for (const CheapestOffers& year : figures.result.cheapest) {
    std::vector<std::string>& row = cheapest.rows.emplace_back();
    row.push_back(std::to_string(year.year));
    // Measures without an HTML heading are skipped here by the same test as in the heading row; if
    // the two differed, the cells would stand under the wrong headings. Each measure holds a
    // pointer to the member of CheapestOffers that it shows.
    for (const CheapestMeasure& measure : CHEAPEST_MEASURES) {
      if (!measure.htmlHeading.empty()) row.push_back(offerLabel(year.*measure.offer));
    }
    // Stays empty when no offer ties, which leaves an empty cell; offers 0 and 1 give "OFFER A,
    // OFFER B".
    std::string tied;
    for (std::size_t offer : year.tiedByNetCostToday) {
      tied += (tied.empty() ? "" : ", ") + offerLabel(offer);
    }
    row.push_back(tied);
  }
  appendTable(out, "The cheapest offer in today's dollars if the loan ends in the year", headings,
              cheapest, 1);
}

}  // namespace

// From the top: the answer, the ranking, the picture of the decision, then the inputs and the
// year tables.
std::string offersPage(const OffersFigures& figures) {
  const OffersResult& result = figures.result;
  std::string titles;
  // names runs parallel to offers, so the same k gives an untitled offer its file name.
  for (std::size_t k = 0; k < result.offers.size(); ++k) {
    if (k > 0) titles += ", ";
    titles += titleOf(result.offers[k].asUsed, figures.names[k]);
  }
  std::string out = pageStart("LENDAXIS offers: " + titles, "Offers");
  std::string answer;
  // Each sentence gets its own line end, as the summary takes its text in lines.
  for (const std::string& sentence : offersAnswer(figures)) answer += sentence + "\n";
  out += summarySection(answer);
  appendRanking(out, figures);
  out += "<section>\n<h2>The picture</h2>\n";
  appendChart(out, offersChart(figures), "chart-offers",
              "Each offer's net cost in today's dollars if the loan ends in the year, above the "
              "cheapest offer of that year, from year 1 to year " +
                  std::to_string(figures.comparisonLength) +
                  ": the cheapest lies on $0; the years where the cheapest offer changes and the "
                  "horizon marked.");
  out += "<p>";
  appendXmlText(out, offersStretches(figures));
  out += "</p>\n</section>\n";
  // The section, its heading included, appears only when scenarios were computed; the sentences
  // come before the grid that they sum up.
  if (figures.scenarios) {
    out += "<section>\n<h2>Scenarios</h2>\n";
    for (const std::string& sentence : scenarioAnswer(figures)) appendElement(out, "p", sentence);
    out += scenarioGridHtml(figures);
    out += "</section>\n";
  }
  out += "<section>\n<h2>Inputs</h2>\n";
  appendElement(out, "p",
                std::to_string(result.offers.size()) +
                    " offers, each with the tax bracket and inflation of " + figures.controlName +
                    ".");
  // Goes through the offers in the order given, not in the ranking's, so the labels run from OFFER
  // A on.
  for (std::size_t k = 0; k < result.offers.size(); ++k) {
    appendInputs(out, offerLabel(k) + ", " + offerName(figures, k), figures.names[k],
                 result.offers[k].asUsed);
  }
  out += "</section>\n<section>\n<h2>Year by year</h2>\n";
  appendCheapestByYear(out, figures);
  out += "</section>\n";
  return out + std::string(PAGE_END);
}
