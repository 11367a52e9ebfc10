/*
 * Turns one finished comparison into plain sentences, CSV records, a JSON document or a chart. The
 * four functions read the same ComparisonFigures and change nothing in it, so none depends on
 * another having run. years() bounds the rows, points and totals they use, and yearColumns() gives
 * the CSV and the JSON the same columns under the same names. The cheaper plan and its first year
 * are read from figures.breakEven, not worked out again for each format; comparisonBreakEven is
 * what derives such a value from a difference plan.
 */
#include "cli/comparison_figures.h"

#include <cmath>
#include <vector>

#include "cli/csv_writer.h"
#include "cli/json_writer.h"
#include "cli/money_text.h"
#include "cli/plan_figures.h"
#include "engine/loan_report.h"

namespace {

// COST_COLUMNS holds the six costs of a result file's cost section and of the difference file in
// their order; each plan's columns are its cumulative costs, the last four.
constexpr std::size_t FIRST_CUMULATIVE = 2;

// One column of the year rows: its heading, and where its numbers are, read as
// (plan->*schedule)[year]. The plan is pointed to, not copied, so a Column must not outlive the
// plans that the figures refer to.
struct Column {
  std::string name;
  const LoanPlan* plan;
  YearSchedule LoanPlan::*schedule;
};

// The columns of the year rows: each plan's cumulative costs, then the six differences, named
// as the plan figures name their schedules.
std::vector<Column> yearColumns(const ComparisonFigures& figures) {
  std::vector<Column> columns;
  auto add = [&columns](std::string_view prefix, const LoanPlan& plan, std::size_t first) {
    // A plan starts at 2 and gets the last four costs, the difference starts at 0 and gets all
    // six: 4 + 4 + 6 = 14 columns.
    for (std::size_t i = first; i < std::size(COST_COLUMNS); ++i) {
      YearSchedule LoanPlan::*schedule = COST_COLUMNS[i].schedule;
      columns.push_back({std::string(prefix) + std::string(figureName(schedule)), &plan, schedule});
    }
  };
  add("plan_a_", figures.planA, FIRST_CUMULATIVE);
  add("plan_b_", figures.planB, FIRST_CUMULATIVE);
  add("b_minus_a_", figures.difference, 0);
  return columns;
}

// The comparison length held within 0 to MAX_LOAN_YEARS. The loops and schedule indexes below go
// through this, so an out-of-range length in the set-up cannot become an index.
int years(const ComparisonFigures& figures) {
  return std::clamp(int{figures.setup.comparisonLength}, 0, int{MAX_LOAN_YEARS});
}

// The index of the totals: in a cumulative schedule the last compared year's element already holds
// the sum of the years before it. A length of 0 gives element 0.
std::size_t lastYear(const ComparisonFigures& figures) {
  return static_cast<std::size_t>(years(figures));
}

// Neither plan gives an empty text, so callers test for CheaperPlan::Neither first and word that
// case themselves.
std::string_view letter(CheaperPlan plan) {
  return plan == CheaperPlan::PlanA ? "A" : plan == CheaperPlan::PlanB ? "B" : "";
}

// The reference points into the set-up and is good only as long as that is.
const std::string& fileOf(const ComparisonFigures& figures, PlanLetter plan) {
  return plan == PlanLetter::A ? figures.setup.planAFileName : figures.setup.planBFileName;
}

// "PLAN A is FIXED30.INP, "30-year fixed ...". Its first monthly payment is ...".
void appendPlanSentences(std::string& out, const ComparisonFigures& figures, PlanLetter plan) {
  const LoanPlan& used = plan == PlanLetter::A ? figures.planA : figures.planB;
  std::size_t last = lastYear(figures);
  out += "PLAN ";
  out += letterOf(plan);
  out += " is " + fileOf(figures, plan);
  out += used.planTitle.empty() ? ", without a title.\n" : ", \"" + used.planTitle + "\".\n";
  // Schedules are indexed by year, so element 1 is the first year's payment.
  out += "  Its first monthly payment is " + dollarsAndCents(used.monthlyPayment[1]) +
         "; its total cost is " + wholeDollars(used.cumulativeCost[last]) + " without inflation, " +
         wholeDollars(used.cumulativeCostAdjusted[last]) + " in today's dollars.\n";
}

// "$2,500 less", "$2,500 more" or "the same" for PLAN X against the other, from B minus A.
std::string howMuch(float bMinusA, bool planB) {
  // Turns the sign so that a negative number means the named plan costs less. With B minus A at
  // 2500, PLAN A gets -2500 and "$2,500 less", PLAN B gets 2500 and "$2,500 more".
  float difference = planB ? bMinusA : -bMinusA;
  if (difference == 0) return "the same";
  return wholeDollars(std::fabs(difference)) + (difference < 0 ? " less" : " more");
}

}  // namespace

BreakEven comparisonBreakEven(const LoanPlan& difference, int years) {
  // Clamped before the cast below, where a negative count would turn into a huge span length.
  int rows = std::clamp(years, 0, int{MAX_LOAN_YEARS});
  // Starts at element 1, so the first number breakEven sees is year 1's and element 0 takes no
  // part.
  std::span<const float> cumulative(difference.cumulativeCostAdjusted.data() + 1,
                                    static_cast<std::size_t>(rows));
  return breakEven(cumulative);
}

std::string comparisonSummary(const ComparisonFigures& figures) {
  const ComparisonSetup& setup = figures.setup;
  std::string out;
  std::string span = std::to_string(years(figures)) + " years";
  // An offset above 0 is what marks a refinance; the same test picks "kind" in the JSON.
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
  // A tie in today's dollars can still leave a gap without inflation, so that gap is told from
  // PLAN B's side. There is no break-even year to report, hence the early return.
  if (breakEven.cheaper == CheaperPlan::Neither) {
    out += "The two plans cost the same in today's dollars; without inflation PLAN B costs " +
           howMuch(nominal, true) + ".\n";
    return out;
  }
  bool planB = breakEven.cheaper == CheaperPlan::PlanB;
  std::string cheaper = "PLAN " + std::string(letter(breakEven.cheaper));
  // The winner is chosen in today's dollars, so the first amount goes with "costs less", while the
  // second may read "more": a plan can win after inflation and still cost more without it.
  out += cheaper + " costs less: " + howMuch(today, planB) + " in today's dollars, " +
         howMuch(nominal, planB) + " without inflation.\n";
  // Year 1 means the plan leads for the whole span, so no break-even is announced.
  if (breakEven.year == 1) {
    out += cheaper + " is cheaper in today's dollars from year 1, throughout the " + span + ".\n";
  } else {
    out += "Break-even: " + cheaper + " is cheaper in today's dollars from year " +
           std::to_string(breakEven.year) + " to the end of the " + span + ".\n";
  }
  return out;
}

// The header and the rows walk the same column list in the same order, which keeps each number
// under its name. A comparison of 0 years gives the header record alone.
std::string comparisonCsv(const ComparisonFigures& figures) {
  std::vector<Column> columns = yearColumns(figures);
  std::string out;
  CsvRecord record{out};
  csvText(record, "year");
  for (const Column& column : columns) csvText(record, column.name);
  csvText(record, "cheaper_plan");
  csvText(record, "break_even_year");
  endCsvRecord(record);
  const BreakEven& breakEven = figures.breakEven;
  for (int year = 1; year <= years(figures); ++year) {
    auto y = static_cast<std::size_t>(year);
    csvInteger(record, year);
    for (const Column& column : columns) csvNumber(record, (column.plan->*column.schedule)[y]);
    // The break-even belongs to the whole run, so its two cells repeat unchanged on every row.
    if (breakEven.cheaper == CheaperPlan::Neither) {
      csvText(record, "same");
      // The empty cell still has to be written, or a tied run's rows would be one field shorter
      // than the header.
      csvText(record, "");
    } else {
      csvText(record, letter(breakEven.cheaper));
      csvInteger(record, breakEven.year);
    }
    endCsvRecord(record);
  }
  return out;
}

// Written front to back in one pass, so the order of the calls is the order of the document. Each
// begin call needs its own jsonEnd, and each key is followed by exactly one value.
std::string comparisonJson(const ComparisonFigures& figures) {
  const ComparisonSetup& setup = figures.setup;
  std::size_t last = lastYear(figures);
  std::string out;
  JsonWriter json(out);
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
    const LoanPlan& used = plan == PlanLetter::A ? figures.planA : figures.planB;
    jsonKey(json, plan == PlanLetter::A ? "plan_a" : "plan_b");
    jsonBeginObject(json);
    jsonKey(json, "file");
    jsonString(json, fileOf(figures, plan));
    jsonKey(json, "title");
    jsonString(json, used.planTitle);
    jsonKey(json, "first_monthly_payment_dollars");
    jsonNumber(json, used.monthlyPayment[1]);
    jsonKey(json, "total_cost_dollars");
    jsonNumber(json, used.cumulativeCost[last]);
    jsonKey(json, "total_cost_today_dollars");
    jsonNumber(json, used.cumulativeCostAdjusted[last]);
    jsonEnd(json);
  }

  std::vector<Column> columns = yearColumns(figures);
  // This "years" is the array of rows in the outermost object; the one inside "comparison" is the
  // count, and the two do not clash because they sit in different objects.
  jsonKey(json, "years");
  jsonBeginArray(json);
  for (int year = 1; year <= years(figures); ++year) {
    auto y = static_cast<std::size_t>(year);
    jsonBeginObject(json, true);
    jsonKey(json, "year");
    jsonInteger(json, year);
    for (const Column& column : columns) {
      jsonKey(json, column.name);
      jsonNumber(json, (column.plan->*column.schedule)[y]);
    }
    jsonEnd(json);
  }
  jsonEnd(json);

  jsonKey(json, "break_even");
  jsonBeginObject(json, true);
  jsonKey(json, "cheaper_plan");
  // Both branches write the same two keys, with null for a tie, so a reader finds "cheaper_plan"
  // and "year" in either case.
  if (figures.breakEven.cheaper == CheaperPlan::Neither) {
    jsonNull(json);
    jsonKey(json, "year");
    jsonNull(json);
  } else {
    jsonString(json, letter(figures.breakEven.cheaper));
    jsonKey(json, "year");
    jsonInteger(json, figures.breakEven.year);
  }
  jsonEnd(json);
  // Closes the outermost object, after the line above has closed "break_even".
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
  // The order matters: the loop below fills series 0 from PLAN A and series 1 from PLAN B.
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
  // Starts at year 0, so a point's position in dollars is its year: 30 years give 31 points, the
  // first of them 0.
  for (int year = 0; year <= years(figures); ++year) {
    auto y = static_cast<std::size_t>(year);
    // Before the first year nothing is paid yet.
    chart.series[0].dollars.push_back(year == 0 ? 0.0f : figures.planA.cumulativeCostAdjusted[y]);
    chart.series[1].dollars.push_back(year == 0 ? 0.0f : figures.planB.cumulativeCostAdjusted[y]);
  }
  const BreakEven& breakEven = figures.breakEven;
  // A tie leaves the marker unset, as there is no year to point at.
  if (breakEven.cheaper != CheaperPlan::Neither) {
    std::string cheaper = "PLAN " + std::string(letter(breakEven.cheaper));
    chart.marker = ChartMarker{
        breakEven.year, breakEven.year == 1 ? cheaper + " cheaper from year 1"
                                            : "Break-even: " + cheaper + " cheaper from year " +
                                                  std::to_string(breakEven.year)};
  }
  return chart;
}
