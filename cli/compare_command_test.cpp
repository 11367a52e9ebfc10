#include "cli/compare_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <sstream>

#include "analysis/plan_contents.h"
#include "compare/comparison_report.h"
#include "compare/comparison_run.h"
#include "compare/result_files.h"
#include "engine/number_text.h"
#include "testing/chart_reading.h"
#include "testing/command_fixture.h"
#include "testing/comparison_fixture.h"
#include "testing/csv_reader.h"
#include "testing/json_reader.h"

namespace {

using ::testing::HasSubstr;

// The plain numbers of a result file's line.
std::vector<float> numbersOf(const std::string& line) {
  // Splits at white space and converts each piece to a single. A piece that does not begin with a
  // number makes stof throw, which fails the test.
  std::vector<float> values;
  std::istringstream items(line);
  for (std::string item; items >> item;) values.push_back(std::stof(item));
  return values;
}

// Drops the blanks a masked figure is padded with. The text needs at least one other character:
// for blanks alone the search finds nothing and substr throws.
std::string unpadded(const std::string& text) {
  return text.substr(text.find_first_not_of(' '));
}

// The search resumes one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
std::size_t countOf(const std::string& text, std::string_view what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++count;
  }
  return count;
}

// A break-even found from a CSV column of cumulative differences B minus A itself: the plan
// below at the end, and the last year in which it was not below, plus one.
struct ColumnBreakEven {
  std::string cheaper;
  // Stays 1 when the plan that is cheaper at the end was below in each year.
  std::size_t year = 1;
};

// Index i stands for year i + 1, so the year after it is i + 2. For 3, -1, 2, -4 the last value is
// negative, so B is cheaper; years 1 and 3 are not below zero, the later one wins and the
// break-even is year 4. A difference of exactly 0 counts as not below. The column must not be
// empty, and a last value of 0 is reported as a failure because neither plan is then cheaper.
ColumnBreakEven breakEvenOf(const std::vector<std::string>& column) {
  float last = singleFrom(column.back());
  EXPECT_NE(last, 0) << "the runs' plans differ at the end";
  ColumnBreakEven found{last < 0 ? "B" : "A"};
  for (std::size_t i = 0; i < column.size(); ++i) {
    float value = singleFrom(column[i]);
    if (!(last < 0 ? value < 0 : value > 0)) found.year = i + 2;
  }
  return found;
}

// "... PLAN B is cheaper in today's dollars from year 7 to the end of the 30 years.\n" or "...
// from year 1, throughout the 30 years.\n".
// A refinance's years are named as the comparison's and as the original loan's.
std::string cheaperFromSentence(const ColumnBreakEven& found, std::size_t years,
                                std::size_t offset) {
  std::string year = "year " + std::to_string(found.year);
  if (offset > 0) {
    year += " after the refinance (loan year " + std::to_string(found.year + offset) + ")";
  }
  return "PLAN " + found.cheaper + " is cheaper in today's dollars from " + year +
         (found.year == 1 ? ", throughout the " : " to the end of the ") + std::to_string(years) +
         " years.\n";
}

// The index of a result file's first cost line: after the two header lines and the payments and
// interest sections of loanYears lines each.
std::size_t costSection(const std::vector<std::string>& lines) {
  // The second header line starts with the loan's years. For 30 years the two sections take 60
  // lines, so the first cost line has index 62.
  return 2 + 2 * static_cast<std::size_t>(numbersOf(lines[1])[0]);
}

// A comparison as the command line states it, and as the analysis menu would set it up.
struct Comparison {
  std::string planA, planB;
  // 0 means a plain comparison, anything above it a refinance after that many years.
  std::int16_t offset = 0;
  // Only to be set together with an offset, since the command refuses it otherwise.
  bool remainingPrincipal = false;
  PlanLetter taxFrom = PlanLetter::A;
  bool summaryOnly = false;

  // States the tax plan only for a plain comparison, because the command refuses --tax-from next
  // to an offset. There even the default A is spelled out.
  std::vector<std::string> options() const {
    std::vector<std::string> options;
    if (offset > 0) options.insert(options.end(), {"--offset", std::to_string(offset)});
    if (remainingPrincipal) options.push_back("--remaining-principal");
    if (offset == 0)
      options.insert(options.end(), {"--tax-from", std::string(1, letterOf(taxFrom))});
    if (summaryOnly) options.push_back("--summary-only");
    return options;
  }
};

class CompareCommandTest : public CommandTest {
 protected:
  CompareCommandTest() {
    savePlan("CURRENT.INP", fixedRateLoan("Current loan", 30, 100000, 10, 28, 4)
                                .refinancePoints(2, 1)
                                .directCosts(900)
                                .plan());
    savePlan("OFFER.INP",
             fixedRateLoan("New loan", 25, 95000, 8, 33, 3).originationPoints(1).plan());
    copySample("FIXED30.INP");
    copySample("FIXED15.INP");
    savePlan("TEASER.INP", teaserRatePlan());
  }
  // `lendaxis compare` from another directory, the plans named by their whole paths.
  CommandResult compare(const Comparison& c, std::vector<std::string> more = {}) {
    std::vector<std::string> arguments = {LENDAXIS_BINARY, "compare", directory.file(c.planA),
                                          directory.file(c.planB)};
    for (const std::string& option : c.options()) arguments.push_back(option);
    arguments.insert(arguments.end(), more.begin(), more.end());
    return runCommand(arguments, {}, elsewhere.path());
  }
  // The interactive run of the same comparison up to its result files.
  void runInteractively(const Comparison& c) {
    ComparisonSetup& setup = program.comparison;
    for (bool planA : {true, false}) {
      const std::string& name = planA ? c.planA : c.planB;
      PlanReading<PlanTitleAndLength> verified = readPlanTitleAndLength(directory.read(name));
      (planA ? setup.planAFileName : setup.planBFileName) = name;
      (planA ? setup.planATitle : setup.planBTitle) = verified.fields.planTitle;
      (planA ? setup.planALength : setup.planBLength) = verified.fields.loanYears;
    }
    setup.offsetYear = c.offset;
    setup.taxControlPlan = c.taxFrom;
    setup.controlPlan = c.offset > 0 ? PlanLetter::B : c.taxFrom;
    setup.comparisonLength = comparisonLength(setup);
    setup.useRemainingPrincipal = c.remainingPrincipal;
    ASSERT_EQ(writeComparisonResults(program), RunResult::ResultsWritten);
  }
  // Then its output screen: the output choice, F to a file, and Q.
  std::string interactiveFileOutput(const Comparison& c) {
    runInteractively(c);
    screen.type(c.summaryOnly ? "2" : "1");
    screen.type("F");
    screen.typeLine("F-OUTPUT.PRN");
    screen.type("Q");
    outputScreen(program);
    EXPECT_EQ(screen.keysLeft(), 0u);
    std::string bytes = directory.read("F-OUTPUT.PRN");
    std::filesystem::remove(directory.file("F-OUTPUT.PRN"));
    return bytes;
  }
  std::vector<std::string> resultLinesOf(std::string_view name) const {
    return fileLines(directory.read(name));
  }

  // The working directory of compare(); it starts empty, so anything found in it was written by
  // the command.
  ScratchDirectory elsewhere;
};

// The values are PLAN A, PLAN B, offset, remaining principal, tax plan and summary only. Runs with
// an offset keep the tax plan at A, as options() does not pass it on. A new pair must differ in
// cost at the end, with and without the principal counted, or breakEvenOf reports a failure.
const Comparison RUNS[] = {
    {"CURRENT.INP", "OFFER.INP", 0, false, PlanLetter::A, false},
    {"CURRENT.INP", "OFFER.INP", 0, false, PlanLetter::B, true},
    {"CURRENT.INP", "OFFER.INP", 5, false, PlanLetter::A, false},
    {"CURRENT.INP", "OFFER.INP", 5, true, PlanLetter::A, true},
    {"CURRENT.INP", "OFFER.INP", 12, true, PlanLetter::A, false},
    {"FIXED30.INP", "FIXED15.INP", 0, false, PlanLetter::A, false},
    {"FIXED15.INP", "FIXED30.INP", 0, false, PlanLetter::B, true},
    // The costs cross twice: the break-even is the second crossing.
    {"FIXED30.INP", "TEASER.INP", 0, false, PlanLetter::A, false},
};

// Names the run in failure messages, for example "CURRENT.INP OFFER.INP --offset 5
// --remaining-principal".
std::string described(const Comparison& c) {
  std::string text = c.planA + " " + c.planB;
  for (const std::string& option : c.options()) text += " " + option;
  return text;
}

// The text is the comparison's F output byte for byte, plain and refinance, with and without
// the remaining principal, both output choices; no file appears anywhere but -o's.
TEST_F(CompareCommandTest, TextIsTheComparisonsFileOutputAndLeavesNoFile) {
  // Listed before the first run, so that each later listing can be held against the plans alone.
  std::vector<std::string> plans = filesHere();
  for (const Comparison& c : RUNS) {
    SCOPED_TRACE(described(c));
    // The relative name lands in the command's working directory, not beside the plans.
    CommandResult result = compare(c, {"-o", "OUT.PRN"});
    ASSERT_TRUE(result.exitedWith(0)) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    std::string written = elsewhere.read("OUT.PRN");
    // Removed before the emptiness test, which would otherwise find the one file that is allowed.
    std::filesystem::remove(elsewhere.file("OUT.PRN"));
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path()));
    EXPECT_EQ(filesHere(), plans);

    CommandResult stream = compare(c);
    ASSERT_TRUE(stream.exitedWith(0)) << stream.err;
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path()));
    EXPECT_EQ(filesHere(), plans);

    // Comes after the listings because the interactive run writes its own files beside the plans.
    std::string expected = interactiveFileOutput(c);
    // Makes sure there is a report to compare, so two empty texts cannot pass as equal.
    ASSERT_THAT(expected, HasSubstr("LENDAXIS COMPARISON REPORT"));
    EXPECT_EQ(written, expected);
    // The stream does not get the file's bytes unchanged, so the expected text goes through
    // streamForm first.
    EXPECT_EQ(stream.out, streamForm(expected));
    // Output choice 1 brings two of these headings and choice 2 none, which shows that the choice
    // reached both sides.
    EXPECT_EQ(countOf(expected, "AS USED results for"), c.summaryOnly ? 0u : 2u);
  }
}

// The summary rows of the CSV (--precision exact) and the JSON are the result files' figures as
// read back, and the CSV's figures are those to the cent by default; the break-even year is the
// same in the CSV, the JSON, the sentences and the chart's marker, and so are the break-even less
// the principal and a refinance's payback from the plans as used.
TEST_F(CompareCommandTest, FiguresAgreeWithTheResultFilesAndTheBreakEvenEverywhere) {
  for (const Comparison& c : RUNS) {
    SCOPED_TRACE(described(c));
    CommandResult csvRun = compare(c, {"--format", "csv", "--precision", "exact"});
    ASSERT_TRUE(csvRun.exitedWith(0)) << csvRun.err;
    std::optional<CsvRecords> csv = parseCsv(csvRun.out);
    std::optional<CsvRecords> rounded = parseCsv(compare(c, {"--format", "csv"}).out);
    ASSERT_TRUE(csv && rounded);
    ASSERT_EQ(rounded->size(), csv->size());
    for (std::size_t row = 1; row < csv->size(); ++row) {
      for (std::size_t i = 0; i < (*csv)[row].size(); ++i) {
        if (!(*csv)[0][i].ends_with("_dollars")) {
          EXPECT_EQ((*rounded)[row][i], (*csv)[row][i]);
          continue;
        }
        EXPECT_EQ(std::stod((*rounded)[row][i]), printedDollars(singleFrom((*csv)[row][i])))
            << (*csv)[0][i] << " " << row;
      }
    }
    runInteractively(c);
    std::vector<std::string> planA = resultLinesOf(PLAN_A_RESULTS);
    std::vector<std::string> planB = resultLinesOf(PLAN_B_RESULTS);
    std::vector<std::string> difference = resultLinesOf(DIFFERENCE_RESULTS);
    std::size_t years = std::size_t(program.comparison.comparisonLength);
    ASSERT_EQ(csv->size(), years + 1);

    const char* costs[] = {"annual_cost_dollars",
                           "annual_cost_today_dollars",
                           "cumulative_cost_dollars",
                           "cumulative_cost_today_dollars",
                           "cumulative_cost_less_principal_dollars",
                           "cumulative_cost_less_principal_today_dollars"};
    for (std::size_t y = 1; y <= years; ++y) {
      const std::vector<std::string>& record = (*csv)[y];
      EXPECT_EQ(record[0], std::to_string(y));
      std::vector<float> a = numbersOf(planA[costSection(planA) + y - 1]);
      std::vector<float> b = numbersOf(planB[costSection(planB) + y - 1]);
      std::vector<float> d = numbersOf(difference[y - 1]);
      for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(singleFrom(csvColumn(*csv, std::string("b_minus_a_") + costs[i])[y - 1]), d[i]);
        if (i < 2) continue;
        EXPECT_EQ(singleFrom(csvColumn(*csv, std::string("plan_a_") + costs[i])[y - 1]), a[i]);
        EXPECT_EQ(singleFrom(csvColumn(*csv, std::string("plan_b_") + costs[i])[y - 1]), b[i]);
      }
    }

    std::vector<std::string> today = csvColumn(*csv, "b_minus_a_cumulative_cost_today_dollars");
    float last = singleFrom(today.back());
    ColumnBreakEven found = breakEvenOf(today);
    const std::string& cheaper = found.cheaper;
    std::size_t breakEven = found.year;
    ColumnBreakEven lessPrincipal =
        breakEvenOf(csvColumn(*csv, "b_minus_a_cumulative_cost_less_principal_today_dollars"));
    ColumnBreakEven net = breakEvenOf(csvColumn(*csv, "b_minus_a_net_cost_today_dollars"));
    EXPECT_THAT(csvColumn(*csv, "cheaper_plan"), testing::Each(cheaper));
    EXPECT_THAT(csvColumn(*csv, "break_even_year"), testing::Each(std::to_string(breakEven)));
    EXPECT_THAT(csvColumn(*csv, "break_even_year_less_principal"),
                testing::Each(std::to_string(lessPrincipal.year)));
    EXPECT_THAT(csvColumn(*csv, "break_even_year_net_cost"),
                testing::Each(std::to_string(net.year)));
    EXPECT_EQ((*csv)[0].back(), "payback_months");

    // The payback from the plans as used: PLAN B's first-year points and direct costs over the
    // fall in the first monthly payment, whole months rounded up; none for a plain comparison.
    LoanPlan record = program.plan;
    ASSERT_TRUE(loadAsUsedResults(program, PLAN_A_RESULTS));
    double paymentA = program.plan.monthlyPayment[1];
    ASSERT_TRUE(loadAsUsedResults(program, PLAN_B_RESULTS));
    double paymentB = program.plan.monthlyPayment[1];
    float upFront = float(double(program.plan.pointsPaid[1]) + double(program.plan.directCosts[1]));
    program.plan = record;
    std::optional<long> payback;
    if (c.offset > 0 && paymentA > paymentB) {
      payback = std::lround(std::ceil(double(upFront) / (paymentA - paymentB)));
    }
    std::string paybackText = payback ? std::to_string(*payback) : "";
    EXPECT_THAT(csvColumn(*csv, "payback_months"), testing::Each(paybackText));

    CommandResult jsonRun = compare(c, {"--format", "json"});
    std::optional<JsonValue> json = parseJson(jsonRun.out);
    ASSERT_TRUE(json) << jsonRun.out;
    EXPECT_EQ((*json)["break_even"]["cheaper_plan"].text, cheaper);
    EXPECT_EQ((*json)["break_even"]["year"].text, std::to_string(breakEven));
    EXPECT_EQ((*json)["break_even_less_principal"]["cheaper_plan"].text, lessPrincipal.cheaper);
    EXPECT_EQ((*json)["break_even_less_principal"]["year"].text,
              std::to_string(lessPrincipal.year));
    EXPECT_EQ((*json)["break_even_net_cost"]["cheaper_plan"].text, net.cheaper);
    EXPECT_EQ((*json)["break_even_net_cost"]["year"].text, std::to_string(net.year));
    EXPECT_EQ((*json)["horizon"].kind, JsonValue::Kind::Null);
    ASSERT_TRUE(json->has("payback_months"));
    EXPECT_EQ((*json)["payback_months"].kind,
              payback ? JsonValue::Kind::Number : JsonValue::Kind::Null);
    EXPECT_EQ((*json)["payback_months"].text, paybackText);
    EXPECT_EQ((*json)["comparison"]["kind"].text, c.offset > 0 ? "refinance" : "plain");
    EXPECT_EQ((*json)["comparison"]["offset_years"].text, std::to_string(c.offset));
    EXPECT_EQ((*json)["plan_a"]["file"].text, directory.file(c.planA));
    const JsonValue& rows = (*json)["years"];
    ASSERT_EQ(rows.items.size(), years);
    for (std::size_t y = 0; y < years; ++y) {
      for (std::size_t i = 0; i < rows[y].members.size(); ++i) {
        EXPECT_EQ(rows[y].members[i].first, (*csv)[0][i]);
        EXPECT_EQ(rows[y].members[i].second.text, (*rounded)[y + 1][i]);
      }
    }
    EXPECT_EQ((*json)["plan_b"]["total_cost_today_dollars"].text,
              csvColumn(*rounded, "plan_b_cumulative_cost_today_dollars").back());

    std::string summary = summaryFlowed(compare(c, {"--format", "summary"}).out);
    std::size_t offset = static_cast<std::size_t>(c.offset);
    std::string lessPrincipalSentence =
        "\nBreak-even if the loan ends in a year (sold, refinanced or paid off): " +
        cheaperFromSentence(net, years, offset) +
        "Break-even kept to the end of the year, the principal repaid counted as a cost: " +
        cheaperFromSentence(found, years, offset);
    EXPECT_THAT(summary, HasSubstr(lessPrincipalSentence));
    std::string newLoanCosts = "Simple payback, before tax: the new loan's points and costs of " +
                               unpadded(maskedText(upFront, "$$###,###,###.##"));
    if (c.offset == 0) {
      EXPECT_THAT(summary, testing::EndsWith(lessPrincipalSentence));
    } else if (payback) {
      EXPECT_THAT(summary,
                  testing::EndsWith(lessPrincipalSentence + newLoanCosts +
                                    " are paid back by its lower payment in " + paybackText +
                                    (*payback == 1 ? " month.\n" : " months.\n")));
    } else {
      EXPECT_THAT(summary, testing::EndsWith(lessPrincipalSentence + newLoanCosts +
                                             " are not paid back: its first monthly payment is not "
                                             "below the current loan's.\n"));
    }
    std::string less = unpadded(maskedText(std::fabs(last), "$$##,###,###"));
    EXPECT_THAT(summary, HasSubstr("Kept to the end, PLAN " + cheaper + " costs less: " + less +
                                   " less in today's dollars, "));

    std::optional<ChartReading> chart = readChart(compare(c, {"--format", "svg"}).out);
    ASSERT_TRUE(chart);
    ASSERT_TRUE(chart->markerX);
    EXPECT_NEAR(*chart->markerX, chart->pixelX(double(breakEven)), 0.5);
    EXPECT_THAT(chart->markerLabel,
                HasSubstr("PLAN " + cheaper + " cheaper from year " + std::to_string(breakEven)));
    ASSERT_EQ(chart->lines.size(), 2u);
    for (std::size_t line = 0; line < 2; ++line) {
      std::vector<std::string> values =
          csvColumn(*csv, line == 0 ? "plan_a_cumulative_cost_today_dollars"
                                    : "plan_b_cumulative_cost_today_dollars");
      ASSERT_EQ(chart->lines[line].size(), years + 1);
      for (std::size_t y = 1; y <= years; ++y) {
        EXPECT_NEAR(chart->lines[line][y].y, chart->pixelY(singleFrom(values[y - 1])), 0.5);
        EXPECT_NEAR(chart->lines[line][y].x, chart->pixelX(double(y)), 0.5);
      }
    }
    deleteResultFiles(program);
  }
}

// The bottom line of the 30-year against the 15-year sample plans, every figure from the
// comparison's own result files.
TEST_F(CompareCommandTest, SummaryInPlainSentences) {
  Comparison c{"FIXED30.INP", "FIXED15.INP"};
  CommandResult result =
      runCommand({LENDAXIS_BINARY, "compare", "FIXED30.INP", "FIXED15.INP", "--format", "summary"},
                 {}, directory.path());
  ASSERT_TRUE(result.exitedWith(0)) << result.err;
  std::optional<CsvRecords> csv = parseCsv(compare(c, {"--format", "csv"}).out);
  ASSERT_TRUE(csv);
  runInteractively(c);
  auto whole = [&](const char* name) {
    return unpadded(
        maskedText(std::fabs(singleFrom(csvColumn(*csv, name).back())), "$$##,###,###"));
  };
  ASSERT_TRUE(loadAsUsedResults(program, PLAN_A_RESULTS));
  float paymentA = program.plan.monthlyPayment[1];
  ASSERT_TRUE(loadAsUsedResults(program, PLAN_B_RESULTS));
  float paymentB = program.plan.monthlyPayment[1];
  std::string breakEven = csvColumn(*csv, "break_even_year").back();
  EXPECT_EQ(
      summaryFlowed(result.out),
      flowed(
          "Comparison over 30 years, both plans with the tax bracket and inflation of PLAN A.\n"
          "PLAN A is FIXED30.INP, \"" +
          program.comparison.planATitle +
          "\".\n"
          "  Its first monthly payment is " +
          unpadded(maskedText(paymentA, "$$###,###,###.##")) + "; its total cost is " +
          whole("plan_a_cumulative_cost_dollars") + " without inflation, " +
          whole("plan_a_cumulative_cost_today_dollars") +
          " in today's dollars.\n"
          "PLAN B is FIXED15.INP, \"" +
          program.comparison.planBTitle +
          "\".\n"
          "  Its first monthly payment is " +
          unpadded(maskedText(paymentB, "$$###,###,###.##")) + "; its total cost is " +
          whole("plan_b_cumulative_cost_dollars") + " without inflation, " +
          whole("plan_b_cumulative_cost_today_dollars") +
          " in today's dollars.\n"
          "Kept to the end, PLAN B costs less: " +
          whole("b_minus_a_cumulative_cost_today_dollars") + " less in today's dollars, " +
          whole("b_minus_a_cumulative_cost_dollars") +
          " less without inflation.\n"
          "Break-even if the loan ends in a year (sold, refinanced or paid off): " +
          cheaperFromSentence(breakEvenOf(csvColumn(*csv, "b_minus_a_net_cost_today_dollars")), 30,
                              0) +
          "Break-even kept to the end of the year, the principal repaid counted as a cost: PLAN B "
          "is cheaper in today's dollars from year " +
          breakEven + " to the end of the 30 years.\n"));
  deleteResultFiles(program);
}

// What a plan as the comparison used it costs if the loan ends at the end of `horizon`, in
// today's dollars, summed here flow by flow from its yearly figures: the principal it receives
// less year 1's points and costs at month 0, each month's payment, each later year's points and
// costs at its start, each year's tax saving at its end, and the balance then owed; each divided
// by the price level of its month; and, ended before its last year, the tax saved by the
// refinance points not yet deducted: each year's points spread in equal shares over the years
// left when they were paid, the shares after the horizon deducted then.
double netCostToday(const LoanPlan& plan, int horizon) {
  double level = 1;
  double cost = -(double(plan.principal()) - plan.pointsPaid[1] - plan.directCosts[1]);
  int last = plan.stopYear - 1;
  for (int year = 1; year <= std::min(horizon, last); ++year) {
    auto y = static_cast<std::size_t>(year);
    double inflation = 1 + plan.inflationRate[y] / 100.0;
    if (year > 1) cost += (double(plan.pointsPaid[y]) + plan.directCosts[y]) / level;
    for (int m = 1; m <= 12; ++m)
      cost += plan.monthlyPayment[y] / (level * std::pow(inflation, m / 12.0));
    level *= inflation;
    cost -= plan.taxSaving[y] / level;
  }
  if (horizon >= last) return cost;
  auto h = static_cast<std::size_t>(horizon);
  double left = 0;
  for (std::size_t y = 1; y <= h; ++y) {
    left += plan.refinancePoints[y] / 100.0 * plan.remainingPrincipal[y - 1] *
            (plan.loanYears - double(horizon)) / (plan.loanYears - double(y - 1));
  }
  return cost + (plan.remainingPrincipal[h] - left * plan.taxBracket[h] / 100) / level;
}

// --horizon: both plans' net costs today at that year, against the test's own sum of each plan's
// flows as the comparison used it; a refinance's year also named as the original loan's year.
TEST_F(CompareCommandTest, HorizonGivesBothNetCostsAndTheLoanYear) {
  copySample("FIXED30.INP");
  copySample("FIXED15.INP");
  copySample("CURRENT.INP");
  copySample("REFI.INP");
  struct Case {
    Comparison comparison;
    int horizon;
    std::string named;
  };
  const Case cases[] = {
      {{"FIXED30.INP", "FIXED15.INP"}, 7, "If the loan ends at the end of year 7, sold,"},
      {{"CURRENT.INP", "REFI.INP", 5, true, PlanLetter::B},
       4,
       "If the loan ends at the end of year 4 after the refinance (loan year 9), sold,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(described(c.comparison));
    std::vector<std::string> options = {"--horizon", std::to_string(c.horizon), "--format"};
    options.push_back("json");
    std::optional<JsonValue> json = parseJson(compare(c.comparison, options).out);
    ASSERT_TRUE(json);
    const JsonValue& horizon = (*json)["horizon"];
    EXPECT_EQ(horizon["year"].text, std::to_string(c.horizon));
    EXPECT_EQ(horizon["loan_year"].text, std::to_string(c.horizon + c.comparison.offset));
    runInteractively(c.comparison);
    double net[2];
    double principal = 0;
    for (std::size_t k = 0; k < 2; ++k) {
      ASSERT_TRUE(loadAsUsedResults(program, k == 0 ? PLAN_A_RESULTS : PLAN_B_RESULTS));
      net[k] = netCostToday(program.plan, c.horizon);
      principal = std::max(principal, double(program.plan.principal()));
    }
    deleteResultFiles(program);
    EXPECT_NEAR(std::stod(horizon["plan_a_net_cost_today_dollars"].text), net[0], 0.02);
    EXPECT_NEAR(std::stod(horizon["plan_b_net_cost_today_dollars"].text), net[1], 0.02);
    double margin = std::max(500.0, 0.0025 * principal);
    EXPECT_EQ(horizon["cheaper"].text, std::fabs(net[1] - net[0]) < margin ? "tie"
                                       : net[1] < net[0]                   ? "B"
                                                                           : "A");
    options.back() = "summary";
    std::string summary = summaryFlowed(compare(c.comparison, options).out);
    EXPECT_THAT(summary, HasSubstr(c.named));
    EXPECT_THAT(summary, HasSubstr("PLAN A's net cost is " +
                                   unpadded(maskedText(float(net[0]), "$$##,###,###"))));
  }
  CommandResult beyond = compare(cases[0].comparison, {"--horizon", "31"});
  EXPECT_TRUE(beyond.exitedWith(2));
  EXPECT_THAT(beyond.err, HasSubstr("--horizon is 1 to the comparison's years '31'"));
}

// The payback lenders would quote for a refinance of the sample plans, worked out from each
// plan's own report: the new loan's points paid and direct costs of its first year over its
// first payment's fall below the current loan's in the year after the OFFSET, whole months
// rounded up. REFI.INP after five years of CURRENT.INP: 2 points on $189,000 ($3,780) and $2,800
// of costs over about $203.73 a month, 32.3 months, so 33; the other way round the payment rises
// and nothing is paid back. The comparison's figures pass through its result files' seven
// digits, far from moving a whole month here.
TEST_F(CompareCommandTest, SampleRefinancePaysBackItsCostsInWholeMonths) {
  copySample("CURRENT.INP");
  copySample("REFI.INP");
  auto reportOf = [this](const std::string& plan) {
    CommandResult run = lendaxis({"report", plan, "--format", "csv", "--precision", "exact"});
    EXPECT_TRUE(run.exitedWith(0)) << run.err;
    return parseCsv(run.out).value_or(CsvRecords{});
  };
  struct Case {
    std::string current, offer;
    std::size_t offset;
  } cases[] = {{"CURRENT.INP", "REFI.INP", 5}, {"REFI.INP", "CURRENT.INP", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current + " " + c.offer);
    CsvRecords current = reportOf(c.current);
    CsvRecords offer = reportOf(c.offer);
    ASSERT_GT(current.size(), c.offset + 1);
    ASSERT_GT(offer.size(), 1u);
    auto firstYear = [&offer](const char* column) {
      return double(singleFrom(csvColumn(offer, column)[0]));
    };
    double saving = singleFrom(csvColumn(current, "monthly_payment_dollars")[c.offset]) -
                    firstYear("monthly_payment_dollars");
    double upFront = firstYear("points_paid_dollars") + firstYear("direct_costs_dollars");
    std::string costs = "Simple payback, before tax: the new loan's points and costs of " +
                        unpadded(maskedText(float(upFront), "$$###,###,###.##"));

    auto refinance = [&](const char* format) {
      return lendaxis({"compare", c.current, c.offer, "--offset", std::to_string(c.offset),
                       "--format", format})
          .out;
    };
    std::optional<JsonValue> json = parseJson(refinance("json"));
    ASSERT_TRUE(json);
    std::string summary = summaryFlowed(refinance("summary"));
    if (saving > 0) {
      std::string months = std::to_string(std::lround(std::ceil(upFront / saving)));
      EXPECT_EQ((*json)["payback_months"].text, months);
      EXPECT_THAT(summary, testing::EndsWith(costs + " are paid back by its lower payment in " +
                                             months + " months.\n"));
    } else {
      EXPECT_EQ((*json)["payback_months"].kind, JsonValue::Kind::Null);
      EXPECT_THAT(summary, testing::EndsWith(costs + " are not paid back: its first monthly "
                                                     "payment is not below the current loan's.\n"));
    }
  }
}

TEST_F(CompareCommandTest, ErrorsSayWhatAndWriteNothing) {
  LoanPlan zero = fixedRatePlan("No interest", 20, 80000, 0, 28, 3);
  savePlan("ZERO.INP", zero);
  std::string good = directory.read("OFFER.INP");
  directory.write("SHORT.INP", good.substr(0, 200));
  const std::string offsetRefused =
      "The OFFSET year is set greater than or equal to original loan length.\n";
  expectRefusals(
      "compare",
      {
          {{"CURRENT.INP"}, 2, "lendaxis: missing plan file\n" + USAGE_HINT_LINE},
          {{"CURRENT.INP", "OFFER.INP", "FIXED30.INP"},
           2,
           "lendaxis: unexpected argument 'FIXED30.INP'\n" + USAGE_HINT_LINE},
          {{"CURRENT.INP", "OFFER.INP", "--remaining-principal"},
           2,
           "lendaxis: --remaining-principal needs an --offset above 0\n" + USAGE_HINT_LINE},
          {{"CURRENT.INP", "OFFER.INP", "--offset", "0", "--remaining-principal"},
           2,
           "lendaxis: --remaining-principal needs an --offset above 0\n" + USAGE_HINT_LINE},
          {{"CURRENT.INP", "OFFER.INP", "--offset", "5", "--tax-from", "B"},
           2,
           "lendaxis: --tax-from is for a plain comparison, without --offset\n" + USAGE_HINT_LINE},
          {{"CURRENT.INP", "OFFER.INP", "--tax-from", "C"},
           2,
           "lendaxis: --tax-from takes A or B 'C'\n" + USAGE_HINT_LINE},
          {{"CURRENT.INP", "OFFER.INP", "--format", "pdf"},
           2,
           "lendaxis: unknown format 'pdf'\n" + USAGE_HINT_LINE},
          {{"CURRENT.INP", "OFFER.INP", "--precision=bits"},
           2,
           "lendaxis: unknown precision 'bits'\n" + USAGE_HINT_LINE},
          {{"CURRENT.INP", "OFFER.INP", "--offset", "2.5"},
           2,
           "lendaxis: --offset needs a whole number of years '2.5'\n" + USAGE_HINT_LINE},
          {{"CURRENT.INP", "OFFER.INP", "--offset", "-1"},
           2,
           "lendaxis: --offset needs a whole number of years '-1'\n" + USAGE_HINT_LINE},
          {{"CURRENT.INP", "OFFER.INP", "--offset"},
           2,
           "lendaxis: option needs a value '--offset'\n" + USAGE_HINT_LINE},
          {{"CURRENT.INP", "OFFER.INP", "--gnaw"},
           2,
           "lendaxis: unknown option '--gnaw'\n" + USAGE_HINT_LINE},
          {{"CURRENT.INP", "CURRENT.INP"},
           2,
           "lendaxis: You must specify different filenames for PLAN A and PLAN B in order to run a "
           "comparison.\n" +
               USAGE_HINT_LINE},
          {{"CURRENT.INP", "OFFER.INP", "--offset", "30"},
           1,
           "lendaxis: --offset 30: " + offsetRefused},
          {{"CURRENT.INP", "OFFER.INP", "--offset", "99"},
           1,
           "lendaxis: --offset 99: " + offsetRefused},
          {{"CURRENT.INP", "OFFER.INP", "--offset", "99999999999"},
           1,
           "lendaxis: --offset 99999999999: " + offsetRefused},
          {{"CURRENT.INP", "NOPE.INP"}, 1, cannotOpenLine("NOPE.INP")},
          {{"SHORT.INP", "OFFER.INP", "--format", "csv"},
           1,
           "lendaxis: SHORT.INP: This file ended before all of the loan inputs were read.\n"},
          {{"CURRENT.INP", "ZERO.INP", "--format", "summary"}, 1, zeroRateLine("PLAN B, ZERO.INP")},
          {{"ZERO.INP", "OFFER.INP", "--offset", "3"}, 1, zeroRateLine("PLAN A, ZERO.INP")},
      });
}

}  // namespace
