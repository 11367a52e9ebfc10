/*
 * Checks the report text line by line against literal figures from a 30-year worked example. A
 * collecting sink stands in for the screen, printer or file and records each line, its style and
 * each row end; the fixture supplies a plan that a test may alter before writing. Most
 * expectations use fixed line positions, so adding or removing a line in the heading block or a
 * table shifts the positions after it. Later tests write single pieces of the report directly,
 * without the heading line.
 */
#include "engine/loan_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loan_cost.h"
#include "testing/worked_example.h"

namespace {

constexpr auto T = ReportStyle::Title;
constexpr auto R = ReportStyle::Regular;
const std::string ROW_END = "<row>";  // where rowDone() was called

// Keeps `lines` and `styles` the same length: a row end adds an entry to both, so the two can be
// compared position by position. The text is copied into a string because the view it arrives in
// may point to a buffer that is reused for the next row.
struct CollectingSink : ReportSink {
  std::vector<std::string> lines;
  std::vector<ReportStyle> styles;
  bool acceptHeading = true;
  void line(std::string_view text, ReportStyle style) override {
    lines.emplace_back(text);
    styles.push_back(style);
  }
  void rowDone() override {
    lines.push_back(ROW_END);
    styles.push_back(R);
  }
  bool headingAccepted() override { return acceptHeading; }
  // The lines without the row markers.
  std::vector<std::string> text() const {
    std::vector<std::string> out;
    for (const std::string& l : lines) {
      if (l != ROW_END) out.push_back(l);
    }
    return out;
  }
};

// Worked example 1 of the cost computation, titled.
class LoanReportTest : public ::testing::Test {
 protected:
  LoanReportTest() : plan(workedExampleOne()) {}
  std::vector<std::string> report(OutputTarget target) {
    CollectingSink sink;
    writeLoanReport(plan, target, sink);
    return sink.text();
  }
  LoanPlan plan;
};

// The figures are those of worked example 1; columns as the report layout lists them.
TEST_F(LoanReportTest, TextFileReportOfTheWorkedExample) {
  std::vector<std::string> lines = report(OutputTarget::TextFile);
  // In order: heading line, eight-line heading block and three payments heading lines (12), rows,
  // rule with totals and two blanks (4), interest headings (3), rows, the same 4, cost headings
  // (5), rows, underscores, a blank with two totals (3) and the text file's closing blank, 123 in
  // all.
  ASSERT_EQ(lines.size(), 12u + 30 + 4 + 3 + 30 + 4 + 5 + 30 + 1 + 3 + 1);
  const std::vector<std::string> heading = {
      "LENDAXIS     Version 5.0",
      "",
      "EXAMPLE ONE",
      "",
      "ABBREVIATIONS                                 LOAN AMOUNT       $100,000.00",
      "FEY = FOR ENTIRE YEAR    ",
      "SOY = AT START OF YEAR",
      "EOY = AT END OF YEAR",
      "",
      "YEAR TAX BRKT  INFL  LOAN %   SOY POINTS      $POINTS   $DIRECT    MONTHLY PMT.",
      "        FEY    FEY     FEY   ORIG.  REFIN.        SOY       SOY            FEY",
      "",
      "  1     28     4.00  10.000  2.00   0.00    $2,000.00   $450.00         $877.57",
  };
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 13), heading);
  // Year 1 stands at index 12, so year 30 is at 12 + 29 = 41.
  EXPECT_EQ(lines[41],
            " 30     28     4.00  10.000  0.00   0.00        $0.00     $0.00         $877.57");
  EXPECT_EQ(lines[42], std::string(79, '-'));
  // The totals line starts with 38 blanks and a 15-character mask, so the points total ends at
  // column 53, where the 12-character points column of the rows also ends.
  EXPECT_EQ(lines[43], "                                            $2,000.00   $450.00");
  EXPECT_EQ(lines[44], "");
  EXPECT_EQ(lines[45], "");

  const std::vector<std::string> interest = {
      "YEAR  LOAN INTEREST   DEDUCT. PTS.   TAX DEDUCT.  PRINCIPAL PAID     PRIN. LEFT",
      "           FEY            FEY             EOY         FEY                 EOY",
      "",
      "  1      $9,974.98      $2,000.00      $3,353.00       $555.88       $99,444.13",
  };
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 46, lines.begin() + 50), interest);
  EXPECT_EQ(lines[78],
            " 30        $548.91          $0.00        $153.70     $9,981.94            $0.01");
  // The principal total of $99,999.99 and the $0.01 left in year 30 together make the $100,000.00
  // borrowed.
  EXPECT_EQ(lines[80], "       $215,925.78      $2,000.00     $61,019.23    $99,999.99");

  const std::vector<std::string> cost = {
      "YEAR|   ANNUAL LOAN COST    |   CUMULATIVE LOAN COST  |   CUM. COST MINUS ",
      "    | (INCLUDES TAX BENEFIT)|                         |   PRINCIPAL PAYMENTS",
      "    |             ADJ. FOR  |              ADJ. FOR   |               ADJ. FOR",
      "    |  NOMINAL   INFLATION  |   NOMINAL   INFLATION   |   NOMINAL    INFLATION",
      "",
      " 1      $9,628      $9,258       $9,628      $9,258       $9,072       $8,723",
  };
  // Year 1 ties in with the tables above: 9,974.98 interest + 555.88 principal + 2,000 points +
  // 450 direct costs - 3,353 tax saving = 9,627.86. Divided by 1.04 for inflation that is
  // 9,257.56, and less the principal it is 9,071.98, each shown in whole dollars.
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 83, lines.begin() + 89), cost);
  EXPECT_EQ(lines[117],
            "30     $10,377      $3,199     $257,357    $145,235     $157,357     $101,287");
  const std::vector<std::string> closing = {
      std::string(79, '_'),
      "",
      "TOTAL LOAN COST  W/O EFFECTS OF INFLATION =     $257,356.53",
      "TOTAL LOAN COST WITH EFFECTS OF INFLATION =     $145,234.72",
      "",
  };
  // The nominal total, summed from the annual costs, agrees with the cumulative cost of $257,357
  // in the row for year 30.
  EXPECT_EQ(std::vector<std::string>(lines.end() - 5, lines.end()), closing);
}

TEST_F(LoanReportTest, TargetsDifferInHeadingAbbreviationAndClosingLines) {
  std::vector<std::string> monitor = report(OutputTarget::Monitor);
  std::vector<std::string> printer = report(OutputTarget::Printer);
  std::vector<std::string> file = report(OutputTarget::TextFile);
  EXPECT_EQ(monitor[0], "LENDAXIS     Version 5.0");
  EXPECT_EQ(printer[0], "LENDAXIS    Version 5.0");
  EXPECT_EQ(monitor[5], "FEY = FOR ENTIRE YEAR");
  EXPECT_EQ(printer[5], "FEY = FOR ENTIRE YEAR    ");
  EXPECT_EQ(monitor.back(), "TOTAL LOAN COST WITH EFFECTS OF INFLATION =     $145,234.72");
  ASSERT_EQ(printer.size(), monitor.size() + 10);
  ASSERT_EQ(file.size(), monitor.size() + 1);
  for (std::size_t i = monitor.size(); i < printer.size(); ++i) EXPECT_EQ(printer[i], "");
  for (std::size_t i = 1; i < monitor.size(); ++i) {
    if (i != 5) {
      EXPECT_EQ(printer[i], monitor[i]) << i;
    }
  }
}

TEST_F(LoanReportTest, RefusedHeadingEndsTheReport) {
  CollectingSink sink;
  sink.acceptHeading = false;
  writeLoanReport(plan, OutputTarget::Printer, sink);
  // The heading line is written before the sink is asked, so it remains, and even the printer's
  // ten closing blanks are dropped.
  EXPECT_EQ(sink.lines, std::vector<std::string>{"LENDAXIS    Version 5.0"});
}

// Styles as the monitor shows them, and a row end after every table row and nowhere else.
TEST_F(LoanReportTest, StylesAndRowEndsOnTheMonitor) {
  plan.stopYear = 3;  // two rows per table keep the expected sequence readable
  CollectingSink sink;
  writeLoanReport(plan, OutputTarget::Monitor, sink);
  std::vector<ReportStyle> expected;
  std::vector<bool> rowEnds;
  // Extends both expected sequences together. With `rows` set, each line is followed by a second
  // entry for its row-end marker, which the sink records in the regular style.
  auto add = [&](ReportStyle style, int count, bool rows = false) {
    for (int i = 0; i < count; ++i) {
      expected.push_back(style);
      rowEnds.push_back(false);
      if (rows) {
        expected.push_back(R);
        rowEnds.push_back(true);
      }
    }
  };
  add(T, 12), add(R, 2, true), add(R, 4);  // payments: rows, hyphens, totals, two blanks
  add(T, 3), add(R, 2, true), add(R, 4);   // interest
  add(T, 5), add(R, 2, true), add(R, 4);   // cost: rows, underscores, blank, two totals
  EXPECT_EQ(sink.styles, expected);
  std::vector<bool> actualRowEnds;
  for (const std::string& l : sink.lines) actualRowEnds.push_back(l == ROW_END);
  EXPECT_EQ(actualRowEnds, rowEnds);
}

TEST_F(LoanReportTest, EmptyTitleGivesABlankLine) {
  plan.planTitle.clear();
  // Index 2 is the title, after the heading line and one blank; an empty title must still take up
  // its line or the rest would move up.
  EXPECT_EQ(report(OutputTarget::Monitor)[2], "");
}

// Negative values keep their columns; a value too wide for its mask pushes the row right.
TEST_F(LoanReportTest, NegativeAndOverflowingValuesInRows) {
  // One row per table. The values are changed after the costs were computed and the report
  // recomputes none of them, so neighbouring columns such as the cumulative cost less principal
  // keep their old figures.
  plan.stopYear = 2;
  plan.remainingPrincipal[1] = -0.004f;
  plan.taxSaving[1] = -12.5f;
  plan.directCosts[1] = 123456.78f;
  plan.annualCost[1] = -2345.6f;
  plan.cumulativeCost[1] = -2345.6f;
  std::vector<std::string> lines = report(OutputTarget::Monitor);
  // The direct costs mask is 10 characters wide and $123,456.78 needs 11. The value is printed
  // whole behind a % sign, 12 characters in all, which moves the payment two columns right.
  EXPECT_EQ(lines[12],
            "  1     28     4.00  10.000  2.00   0.00    $2,000.00%$123,456.78         $877.57");
  // -0.004 rounds to zero cents but keeps its minus sign.
  EXPECT_EQ(lines[20],
            "  1      $9,974.98      $2,000.00        -$12.50       $555.88           -$0.00");
  // The row's mask has no decimals, so -2,345.60 shows as -$2,346 here while the closing total
  // keeps the cents.
  EXPECT_EQ(lines[30],
            " 1     -$2,346      $9,258      -$2,346      $9,258       $9,072       $8,723");
  EXPECT_EQ(lines[14], "                                            $2,000.00%$123,456.78");
  EXPECT_EQ(lines.back(), "TOTAL LOAN COST WITH EFFECTS OF INFLATION =       $9,257.56");
  EXPECT_EQ(lines[lines.size() - 2], "TOTAL LOAN COST  W/O EFFECTS OF INFLATION =      -$2,345.60");
}

// The pieces of an as-used report: the file form of the heading block on any channel, the
// leftover points note, and a cost table longer than the plan (its rows show what the plan holds).
TEST_F(LoanReportTest, PiecesForTheAsUsedReport) {
  CollectingSink sink;
  writeHeadingBlock(plan, OutputTarget::TextFile, sink);
  writeLeftoverPointsNote(1234.5f, sink);
  ASSERT_EQ(sink.lines.size(), 11u);
  EXPECT_EQ(sink.lines[4], "FEY = FOR ENTIRE YEAR    ");
  EXPECT_EQ(sink.lines[8],
            "YEAR 1 DEDUCTIBLE POINTS INCLUDES LEFTOVER REFINANCE POINTS FROM PLAN A");
  EXPECT_EQ(sink.lines[9], "THAT CAN NOW BE DEDUCTED, IN THE AMOUNT OF       $1,234.50");
  EXPECT_EQ(sink.lines[10], "");
  for (ReportStyle style : sink.styles) EXPECT_EQ(style, T);

  plan = workedExampleOneInputs().years(2).plan();
  ComputationAdjustments adjustments;
  ASSERT_TRUE(computeLoanCost(plan, adjustments));
  // Fills years 3 and 4 by hand, past the two-year plan: no further annual cost, and cumulative
  // costs held at their year 2 values.
  for (std::size_t y = 3; y <= 4; ++y) {
    plan.annualCost[y] = 0;
    plan.annualCostAdjusted[y] = 0;
    plan.cumulativeCost[y] = plan.cumulativeCost[2];
    plan.cumulativeCostAdjusted[y] = plan.cumulativeCostAdjusted[2];
    plan.cumulativeCostLessPrincipal[y] = plan.cumulativeCostLessPrincipal[2];
    plan.cumulativeCostLessPrincipalAdjusted[y] = plan.cumulativeCostLessPrincipalAdjusted[2];
  }
  CollectingSink table;
  CostTotals totals = writeCostTable(plan, 4, table);
  std::vector<std::string> lines = table.text();
  ASSERT_EQ(lines.size(), 5u + 4 + 1);
  // Rows past the plan's end carry its last cumulative costs, as the comparison stored them.
  EXPECT_EQ(lines[8], " 4          $0          $0 " + lines[6].substr(27));
  EXPECT_EQ(lines.back(), std::string(79, '_'));
  // Repeats the report's own rounding: add in double, store as a single. The zero costs of years 3
  // and 4 leave the sum as it was.
  EXPECT_EQ(totals.nominal, float(double(plan.annualCost[1]) + plan.annualCost[2]));
  EXPECT_EQ(totals.nominal, plan.cumulativeCost[2]);
}

TEST_F(LoanReportTest, TableRowsNeverGoPastTheSchedules) {
  CollectingSink sink;
  writePaymentsTable(plan, 200, sink);
  writeInterestTable(plan, -5, sink);
  // 200 years are cut to 60 rows and -5 years give none, yet the empty table still has its
  // headings, rule, totals line and blanks.
  EXPECT_EQ(sink.text().size(), 3u + 60 + 4 + 3 + 0 + 4);
}

}  // namespace
