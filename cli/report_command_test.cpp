/*
 * Runs the report command on plan files in a scratch directory and holds each format against
 * another source of the same figures. The text is compared with the file the interactive F command
 * writes, and the CSV with the engine's schedules and the text's totals. The CSV then serves as
 * the reference for the JSON and the chart, so a wrong CSV figure can show up in several tests at
 * once. The last tests cover refusals: the status, the message, what standard output holds and
 * which files are left.
 */
#include "cli/report_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <utility>

#include "cli/command_output.h"
#include "engine/number_text.h"
#include "file_screens/computation.h"
#include "file_screens/output_file.h"
#include "file_screens/plan_file.h"
#include "present/plan_figures.h"
#include "present/shortest_float.h"
#include "testing/chart_reading.h"
#include "testing/command_fixture.h"
#include "testing/csv_reader.h"
#include "testing/failing_file_system.h"
#include "testing/json_reader.h"
#include "testing/plan_builder.h"
#include "testing/pty_session.h"
#include "testing/scratch_directory.h"
#include "text/display_text.h"

namespace {

using ::testing::HasSubstr;

// Tests take their plan files from writePlans() and, for the text format, their expected bytes
// from interactiveReportFile(), which drives the interactive program's own functions instead of
// the command, so that the two sides of a comparison are produced separately.
class ReportCommandTest : public CommandTest {
 protected:
  // The worked examples and the plans of 1, 15 and 60 years, as plan files.
  std::vector<std::string> writePlans() {
    for (const char* sample : {"EXAMPLE1.INP", "EXAMPLE2.INP", "EXAMPLE3.INP"}) copySample(sample);
    savePlan("ONE.INP", oneYearPlan());
    savePlan("FIFTEEN.INP", fifteenYearPlan());
    savePlan("SIXTY.INP", sixtyYearPlan());
    return {"EXAMPLE1.INP", "EXAMPLE2.INP", "EXAMPLE3.INP", "ONE.INP", "FIFTEEN.INP", "SIXTY.INP"};
  }
  // The F command's file of the plan file: loaded, computed and written by the interactive
  // program's own steps.
  std::string interactiveReportFile(const std::string& planFile) {
    // These are EXPECT and not ASSERT because ASSERT returns without a value, which a function
    // returning a string cannot do; a failure here is recorded and the steps after it still run.
    EXPECT_TRUE(readPlanFile(program, planFile, false));
    // The same program state serves every call within a test, so the adjustment is set to zero
    // before computing, lest one plan's figures depend on the plan computed before it.
    program.adjustments.yearOnePointsAdjustment = 0;
    EXPECT_TRUE(runComputation(program));
    // The name is queued before the report command is called, as the command asks for it while it
    // runs.
    screen.typeLine("F-COMMAND.PRN");
    fileReportCommand(program);
    std::string bytes = directory.read("F-COMMAND.PRN");
    // The next call writes under the same name, so the file is removed to let each call start
    // without one.
    std::filesystem::remove(directory.file("F-COMMAND.PRN"));
    return bytes;
  }
};

// The F command's file is the expected result for both destinations: -o must give exactly its
// bytes, and standard output must give its stream form, which has neither carriage returns nor the
// 1A end byte.
TEST_F(ReportCommandTest, TextIsTheFCommandsFileWithOutputFileAndLinesOnStandardOutput) {
  for (const std::string& plan : writePlans()) {
    SCOPED_TRACE(plan);
    CommandResult toFile = lendaxis({"report", plan, "-o", "REPORT.PRN"});
    ASSERT_TRUE(toFile.exitedWith(0)) << toFile.err;
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(toFile.err, "");
    std::string expected = interactiveReportFile(plan);
    // Guards the comparison itself: a report that stopped before its totals on the interactive
    // side ends the test here instead of becoming the expected text.
    ASSERT_THAT(expected, HasSubstr("TOTAL LOAN COST WITH EFFECTS OF INFLATION ="));
    EXPECT_EQ(directory.read("REPORT.PRN"), expected);

    CommandResult toStream = lendaxis({"report", plan});
    ASSERT_TRUE(toStream.exitedWith(0)) << toStream.err;
    EXPECT_EQ(toStream.out, streamForm(expected));
    EXPECT_EQ(toStream.out.find('\r'), std::string::npos);
    EXPECT_EQ(toStream.out.find('\x1A'), std::string::npos);
  }
  // The worked example's totals, as its table gives them.
  EXPECT_THAT(lendaxis({"report", "EXAMPLE1.INP"}).out,
              HasSubstr("TOTAL LOAN COST  W/O EFFECTS OF INFLATION =     $257,356.53\n"
                        "TOTAL LOAN COST WITH EFFECTS OF INFLATION =     $145,234.72\n\n"));
  // Several plans follow each other in one text, one end byte after the last.
  CommandResult both = lendaxis({"report", "ONE.INP", "EXAMPLE3.INP", "-o", "BOTH.PRN"});
  ASSERT_TRUE(both.exitedWith(0)) << both.err;
  std::string one = interactiveReportFile("ONE.INP");
  std::string three = interactiveReportFile("EXAMPLE3.INP");
  // Each F file ends with one end byte. Dropping the last byte of the first and joining the second
  // whole leaves a single end byte, after the last plan.
  EXPECT_EQ(directory.read("BOTH.PRN"), one.substr(0, one.size() - 1) + three);
}

// A title with control characters: -o FILE has the bytes of F's file, the controls as they are,
// and standard output shows them as '?'.
TEST_F(ReportCommandTest, TextToAFileKeepsATitlesControlsAsTheFCommandDoes) {
  // The literal is split after 9B because a hex escape takes in every hex digit that follows it:
  // joined to the "6", it would be read as the one value 9B6, which does not fit a char. The bytes
  // C2 9B are a control character in UTF-8, so the title has controls of one byte and of two.
  const std::string title =
      "\x1b[2J\x1b]52;c;SGVsbG8=\x07\xC2\x9B"
      "6n";
  savePlan("T.INP", oneYearLoan().title(title).plan());
  ASSERT_TRUE(lendaxis({"report", "T.INP", "-o", "REPORT.PRN"}).exitedWith(0));
  std::string fCommand = interactiveReportFile("T.INP");
  // Makes sure that F's file really holds the title byte for byte, controls included; without this
  // the next comparison could pass with both sides altered alike.
  EXPECT_THAT(fCommand, HasSubstr("\r\n" + title + "\r\n"));
  EXPECT_EQ(directory.read("REPORT.PRN"), fCommand);
  EXPECT_EQ(lendaxis({"report", "T.INP"}).out, displayText(streamForm(fCommand)));
}

// "TOTAL LOAN COST ... INFLATION =     $257,356.53": the total of the line that starts so.
double reportTotal(const std::string& report, std::string_view start) {
  std::size_t line = report.find(start);
  EXPECT_NE(line, std::string::npos) << start;
  std::size_t dollar = report.find('$', line);
  std::string digits;
  for (std::size_t i = dollar + 1; i < report.size() && report[i] != '\n'; ++i) {
    // Commas are left out because std::stod stops at the first one: "257,356.53" would read as
    // 257, while "257356.53" reads whole.
    if (report[i] != ',') digits += report[i];
  }
  return std::stod(digits);
}

// By default the money figures are the report's to the cent and the rates read back to their
// singles, with no exponent; --precision exact writes every single's shortest text.
TEST_F(ReportCommandTest, CsvHoldsTheEnginesFiguresForEveryYear) {
  std::vector<std::string> plans = writePlans();
  std::vector<std::string> arguments = {"report", "--format", "csv"};
  arguments.insert(arguments.end(), plans.begin(), plans.end());
  CommandResult readable = lendaxis(arguments);
  ASSERT_TRUE(readable.exitedWith(0)) << readable.err;
  // The same command line is run again with only the precision added, so the two outputs must
  // match record for record and can be walked with one row index.
  arguments.push_back("--precision=exact");
  CommandResult exact = lendaxis(arguments);
  ASSERT_TRUE(exact.exitedWith(0)) << exact.err;
  std::optional<CsvRecords> records = parseCsv(exact.out);
  std::optional<CsvRecords> rounded = parseCsv(readable.out);
  ASSERT_TRUE(records && rounded);
  ASSERT_EQ(records->size(), rounded->size());
  std::vector<std::string> header = (*records)[0];
  EXPECT_EQ((*rounded)[0], header);
  // The two columns beside the figures are plan_file and year; the file column is there because
  // several plans are given.
  ASSERT_EQ(header.size(), 2 + YEAR_FIGURES.size());
  EXPECT_EQ(header[0], "plan_file");
  EXPECT_EQ(header[1], "year");
  EXPECT_THAT(header, testing::IsSupersetOf({"monthly_payment_dollars", "interest_rate_percent",
                                             "cumulative_cost_today_dollars", "inflation_factor",
                                             "principal_left_dollars"}));

  // Record 0 is the header. The index runs on through all the plans and is not reset for each,
  // which also checks that the plans' rows follow each other in the order of the arguments.
  std::size_t row = 1;
  for (const std::string& file : plans) {
    SCOPED_TRACE(file);
    LoanPlan plan = computedFromFile(directory.read(file));
    // stopYear is one past the last year, and the schedules are indexed by year from 1: a 60-year
    // plan has a stopYear of 61 and gives rows 1 to 60.
    for (std::size_t y = 1; y < std::size_t(plan.stopYear); ++y) {
      ASSERT_LT(row, records->size());
      const std::vector<std::string>& record = (*records)[row];
      const std::vector<std::string>& read = (*rounded)[row++];
      EXPECT_EQ(record[0], file);
      EXPECT_EQ(record[1], std::to_string(y));
      for (std::size_t i = 0; i < YEAR_FIGURES.size(); ++i) {
        SCOPED_TRACE(std::string(YEAR_FIGURES[i].name) + " " + std::to_string(y));
        float stored = (plan.*YEAR_FIGURES[i].schedule)[y];
        EXPECT_EQ(record[i + 2], shortestText(stored));
        const std::string& text = read[i + 2];
        // Leaves no room for an exponent's letter or sign, nor for texts such as "inf" or "nan".
        EXPECT_EQ(text.find_first_not_of("-0123456789."), std::string::npos) << text;
        // The column's name decides the check. Money is rounded for reading, so it must equal the
        // amount as printed; a rate or factor must read back to the very single the engine stored.
        if (YEAR_FIGURES[i].name.ends_with("_dollars")) {
          EXPECT_EQ(std::stod(text), printedDollars(stored)) << text;
        } else {
          EXPECT_EQ(singleFrom(text), stored) << text;
        }
      }
    }
    // The last year's cumulative costs are the report's totals as printed.
    std::string report = lendaxis({"report", file}).out;
    // The loop has already moved the index past this plan's rows, so the record before it is the
    // plan's last year.
    const std::vector<std::string>& last = (*rounded)[row - 1];
    auto column = [&header](std::string_view name) {
      return std::size_t(std::find(header.begin(), header.end(), name) - header.begin());
    };
    EXPECT_EQ(std::stod(last[column("cumulative_cost_dollars")]),
              reportTotal(report, "TOTAL LOAN COST  W/O"));
    EXPECT_EQ(std::stod(last[column("cumulative_cost_today_dollars")]),
              reportTotal(report, "TOTAL LOAN COST WITH"));
  }
  // Every record has been used: there is no extra row after the last plan.
  EXPECT_EQ(row, records->size());

  // One plan: no file column; the 60-year plan has 60 rows.
  CommandResult one = lendaxis({"report", "SIXTY.INP", "--format=csv"});
  ASSERT_TRUE(one.exitedWith(0)) << one.err;
  records = parseCsv(one.out);
  ASSERT_TRUE(records);
  EXPECT_EQ((*records)[0][0], "year");
  EXPECT_EQ(records->size(), 61u);
  EXPECT_EQ(records->back()[0], "60");
}

// Compares inputs with the plan as computed, yearly figures with the CSV of the same plans, and
// totals with the text report. Numbers are taken as the texts written in the JSON and read as
// singles, so no detour through a double can hide a difference.
TEST_F(ReportCommandTest, JsonParsesAndAgreesWithTheCsv) {
  std::vector<std::string> plans = writePlans();
  // Rates and points of three decimals, which rounding them as money would change.
  savePlan("FINE.INP", PlanBuilder("THIRDS OF A POINT")
                           .years(10)
                           .principal(90000)
                           .rate(6.125f)
                           .taxBracket(27.375f)
                           .inflation(2.375f)
                           .originationPoints(1.125f)
                           .refinancePoints(0.875f, 3)
                           .directCosts(1234.565f)
                           .plan());
  plans.push_back("FINE.INP");
  std::vector<std::string> arguments = {"report", "--format", "json"};
  arguments.insert(arguments.end(), plans.begin(), plans.end());
  CommandResult json = lendaxis(arguments);
  ASSERT_TRUE(json.exitedWith(0)) << json.err;
  // Element 2 is the value after --format; changing it alone keeps the plans and their order the
  // same for both runs.
  arguments[2] = "csv";
  std::optional<CsvRecords> csv = parseCsv(lendaxis(arguments).out);
  ASSERT_TRUE(csv);
  std::optional<JsonValue> document = parseJson(json.out);
  ASSERT_TRUE(document) << json.out;
  const JsonValue& list = (*document)["plans"];
  ASSERT_EQ(list.items.size(), plans.size());

  std::size_t row = 1;
  for (std::size_t p = 0; p < plans.size(); ++p) {
    SCOPED_TRACE(plans[p]);
    const JsonValue& plan = list[p];
    LoanPlan computed = computedFromFile(directory.read(plans[p]));
    EXPECT_EQ(plan["file"].text, plans[p]);
    EXPECT_EQ(plan["title"].text, computed.planTitle);
    const JsonValue& inputs = plan["inputs"];
    EXPECT_EQ(singleFrom(inputs["principal_dollars"].text), computed.principal());
    EXPECT_EQ(inputs["stop_year"].text, std::to_string(computed.stopYear));
    // The arrays start at year 1 in element 0, hence the y - 1 below. The length is asserted first
    // because the elements are then indexed.
    ASSERT_EQ(inputs["interest_rate_percent"].items.size(), std::size_t(computed.stopYear - 1));
    for (std::size_t y = 1; y < std::size_t(computed.stopYear); ++y) {
      for (auto [name, schedule] : {std::pair{"interest_rate_percent", &LoanPlan::interestRate},
                                    {"tax_bracket_percent", &LoanPlan::taxBracket},
                                    {"origination_points_percent", &LoanPlan::originationPoints},
                                    {"refinance_points_percent", &LoanPlan::refinancePoints},
                                    {"inflation_rate_percent", &LoanPlan::inflationRate}}) {
        EXPECT_EQ(singleFrom(inputs[name][y - 1].text), (computed.*schedule)[y]) << name;
      }
      std::string cents;
      // Direct costs are money and so are written to the cent, unlike the rates and points above,
      // which must keep all their decimals.
      appendMoneyText(cents, computed.directCosts[y], Precision::Readable);
      EXPECT_EQ(inputs["direct_costs_dollars"][y - 1].text, cents);
    }
    for (const JsonValue& year : plan["years"].items) {
      const std::vector<std::string>& record = (*csv)[row++];
      // With several plans the CSV has a file column that a JSON year lacks, so member i stands
      // against column i + 1.
      ASSERT_EQ(year.members.size(), record.size() - 1);
      for (std::size_t i = 0; i < year.members.size(); ++i) {
        EXPECT_EQ(year.members[i].first, (*csv)[0][i + 1]);
        // Texts are compared, not values: both formats must write a figure with the same digits.
        EXPECT_EQ(year.members[i].second.text, record[i + 1]);
      }
    }
    // The totals are the report's own total lines.
    std::string report = lendaxis({"report", plans[p]}).out;
    for (const char* total : {"total_cost_dollars", "total_cost_today_dollars"}) {
      // The JSON total is put through the report's money mask and must then give the very end of
      // the report's total line, padding included.
      std::string line = maskedText(singleFrom(plan[total].text), "$$###,###,###.##");
      EXPECT_THAT(report, HasSubstr("INFLATION =" + line + "\n")) << total;
    }
  }
  EXPECT_EQ(row, csv->size());
}

// The command is run once for each plan because svg refuses more than one. The chart's own scale,
// as read back from the drawing, turns each CSV value into a pixel position, and half a pixel is
// allowed for rounding.
TEST_F(ReportCommandTest, ChartFollowsTheCsvToThePixel) {
  for (const std::string& plan : writePlans()) {
    SCOPED_TRACE(plan);
    CommandResult svg = lendaxis({"report", plan, "--format", "svg"});
    ASSERT_TRUE(svg.exitedWith(0)) << svg.err;
    std::optional<CsvRecords> csv = parseCsv(lendaxis({"report", plan, "--format", "csv"}).out);
    ASSERT_TRUE(csv);
    std::optional<ChartReading> chart = readChart(svg.out);
    ASSERT_TRUE(chart);
    LoanPlan computed = computedFromFile(directory.read(plan));
    EXPECT_EQ(chart->title, computed.planTitle);
    ASSERT_EQ(chart->lines.size(), 3u);
    const char* columns[] = {"cumulative_cost_dollars", "cumulative_cost_today_dollars",
                             "principal_left_dollars"};
    for (std::size_t line = 0; line < 3; ++line) {
      std::vector<std::string> values = csvColumn(*csv, columns[line]);
      const std::vector<ChartReading::Point>& points = chart->lines[line];
      // A line has one point more than the CSV has years, because it starts at year 0; point n
      // therefore belongs to values[n - 1].
      ASSERT_EQ(points.size(), values.size() + 1) << columns[line];
      // Year 0: nothing paid yet, the whole principal owed.
      EXPECT_NEAR(points[0].y, chart->pixelY(line == 2 ? computed.principal() : 0), 0.5);
      for (std::size_t year = 1; year < points.size(); ++year) {
        EXPECT_NEAR(points[year].x, chart->pixelX(double(year)), 0.5);
        EXPECT_NEAR(points[year].y, chart->pixelY(singleFrom(values[year - 1])), 0.5)
            << columns[line] << " " << year;
      }
    }
  }
}

// Every refusal: its one line (and the hint for a usage error), its status, nothing on standard
// output, and an existing output file left as it was, with no temporary file beside it.
TEST_F(ReportCommandTest, ErrorsSayWhatAndWriteNothing) {
  savePlan("GOOD.INP", oneYearPlan());
  std::string good = directory.read("GOOD.INP");
  // Half of a good file ends before all the inputs are read, which gives a refusal while reading
  // and not while computing.
  directory.write("SHORT.INP", good.substr(0, good.size() / 2));
  std::string bytes = planFileBytes(oneYearLoan().principal(100000).plan());
  // The number is changed in the file's bytes because a single cannot hold 1E+39 (its largest
  // value is about 3.4E+38), so no plan could be built with it. The spaces around the number keep
  // the match to that whole field.
  bytes.replace(bytes.find(" 100000 "), 8, " 1E+39 ");
  directory.write("LARGE.INP", bytes);
  // This file reads without error and is refused only when it is computed.
  savePlan("ZERO.INP", oneYearLoan().rate(0).plan());
  std::filesystem::create_directory(directory.file("FOLDER"));
  const std::string& notFound = NOT_FOUND_CAUSE;
  // Each row is the arguments, the status and the whole of standard error. Status 1 is for a file
  // or plan that fails, status 2 for a command line that is wrong, and only the latter adds the
  // usage hint. Where GOOD.INP comes first, its output is already gathered when the refusal comes
  // and must still not appear.
  expectRefusals(
      "report",
      {
          {{"GOOD.INP", "NOPE.INP"}, 1, cannotOpenLine("NOPE.INP")},
          {{"FOLDER"}, 1, "lendaxis: cannot open FOLDER: Is a directory\n"},
          {{"SHORT.INP"},
           1,
           "lendaxis: SHORT.INP: This file ended before all of the loan inputs were read.\n"},
          {{"LARGE.INP", "--format", "csv"},
           1,
           "lendaxis: LARGE.INP: A number in this file is too large for the loan input it belongs "
           "to.\n"},
          {{"GOOD.INP", "ZERO.INP", "--format", "json"}, 1, zeroRateLine("ZERO.INP")},
          {{}, 2, "lendaxis: missing plan file\n" + USAGE_HINT_LINE},
          {{"GOOD.INP", "--colour"}, 2, "lendaxis: unknown option '--colour'\n" + USAGE_HINT_LINE},
          {{"GOOD.INP", "--format", "xml"},
           2,
           "lendaxis: unknown format 'xml'\n" + USAGE_HINT_LINE},
          {{"GOOD.INP", "--format", "csv", "--precision", "cents"},
           2,
           "lendaxis: unknown precision 'cents'\n" + USAGE_HINT_LINE},
          {{"GOOD.INP", "--format"},
           2,
           "lendaxis: option needs a value '--format'\n" + USAGE_HINT_LINE},
          {{"GOOD.INP", "GOOD.INP", "--format", "svg"},
           2,
           "lendaxis: --format svg charts one plan file\n" + USAGE_HINT_LINE},
          {{"GOOD.INP", "-o"}, 2, "lendaxis: option needs a value '-o'\n" + USAGE_HINT_LINE},
      });
  // Taken before the runs below so that the comparison at the end shows any output or temporary
  // file they leave behind.
  std::vector<std::string> before = filesHere();
  // Nor is anything written on standard output.
  CommandResult noFile = lendaxis({"report", "NOPE.INP"});
  EXPECT_TRUE(noFile.exitedWith(1));
  EXPECT_EQ(noFile.out, "");

  // An output file that cannot be written.
  CommandResult unwritable = lendaxis({"report", "GOOD.INP", "-o", "NO-SUCH-DIR/OUT.PRN"});
  EXPECT_TRUE(unwritable.exitedWith(1));
  EXPECT_EQ(unwritable.err, "lendaxis: NO-SUCH-DIR/OUT.PRN: " + notFound);
  EXPECT_EQ(filesHere(), before);
}

// The output is written as it goes: standard output keeps every plan before a refused one once
// a long list has begun to be written, and nothing of a short list; FILE of -o nothing, though
// much was written before the refusal.
TEST_F(ReportCommandTest, ARefusedPlanEndsTheOutputAfterThePlansBeforeIt) {
  savePlan("SIXTY.INP", sixtyYearPlan());
  // Two plans stay below the 512 KiB the command holds back before its first write, and 200 go
  // beyond it. Both counts are above one, so the CSV has its file column with and without the
  // refused plan and the two outputs can be compared from the first byte.
  for (std::size_t count : {2, 200}) {
    std::vector<std::string> many(count, "SIXTY.INP");
    for (const char* format : {"text", "csv", "json", "html"}) {
      SCOPED_TRACE(std::to_string(count) + " plans as " + format);
      std::vector<std::string> arguments = {"report", "--format", format};
      arguments.insert(arguments.end(), many.begin(), many.end());
      std::string whole = lendaxis(arguments).out;
      arguments.push_back("NOPE.INP");
      CommandResult refused = lendaxis(arguments);
      EXPECT_TRUE(refused.exitedWith(1));
      EXPECT_EQ(refused.err, cannotOpenLine("NOPE.INP"));
      // The page's parts but its title are held until the last plan: nothing is written.
      if (count == 2 || format == std::string_view("html")) {
        EXPECT_EQ(refused.out, "");
        continue;
      }
      // Without this the prefix check below would pass on empty output, as every text starts with
      // the empty one.
      ASSERT_GT(refused.out.size(), 0u);
      EXPECT_TRUE(whole.starts_with(refused.out));
      // A format of a part a plan ends at the last plan before the refusal.
      if (format == std::string_view("text") || format == std::string_view("csv")) {
        // The writer's finish() is not reached after a refusal. Text and CSV lose nothing by that
        // here, so they must equal the whole run, while for JSON only the beginning is asked for.
        EXPECT_EQ(refused.out, whole);
      }
    }
  }
  std::vector<std::string> toFile = {"--format", "csv"};
  // As many plans as in the long case above, so the refusal comes after output has been written,
  // where a FILE must still be left as it was.
  toFile.insert(toFile.end(), 200, "SIXTY.INP");
  toFile.push_back("NOPE.INP");
  expectRefusals("report", {{toFile, 1, cannotOpenLine("NOPE.INP")}});
}

}  // namespace
