/*
 * Runs the report, compare and offers commands on sample plans with each row of OUTPUT_FORMATS and
 * checks that the name gives its kind of output or the right usage error. The table drives the
 * loops, so a new row is tried without a new test, but expectKind() fails it until it has a branch
 * for the name. Outputs are recognised by their opening or their structure, not compared in full.
 * A second test builds the list of formats from the same table and looks for it in the usage
 * texts.
 */
#include "cli/output_formats.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analysis/comparison_reports.h"
#include "cli/compare_command.h"
#include "cli/offers_command.h"
#include "cli/report_command.h"
#include "testing/chart_reading.h"
#include "testing/command_fixture.h"
#include "testing/csv_reader.h"
#include "testing/json_reader.h"

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

enum class Command { Report, Compare, Offers };

// Fails unless `out` is what the format looks like for the command.
void expectKind(std::string_view format, const std::string& out, Command command) {
  bool report = command == Command::Report;
  // Offers are handled apart because their openings differ from the other commands': plan_file
  // heads the CSV and horizon_years the JSON.
  if (command == Command::Offers) {
    if (format == "text") {
      EXPECT_THAT(out, StartsWith("2 offers, each with the tax bracket and inflation of"));
    } else if (format == "csv") {
      std::optional<CsvRecords> records = parseCsv(out);
      // An ASSERT leaves this function at once, so the records are not read after a failed parse;
      // the caller goes on to its next check.
      ASSERT_TRUE(records);
      EXPECT_EQ((*records)[0][0], "plan_file");
    } else if (format == "json") {
      std::optional<JsonValue> document = parseJson(out);
      ASSERT_TRUE(document) << out;
      EXPECT_EQ(document->members[0].first, "horizon_years");
    } else if (format == "svg") {
      std::optional<ChartReading> chart = readChart(out);
      ASSERT_TRUE(chart);
      // One line for each offer: the test names two plans.
      EXPECT_EQ(chart->lines.size(), 2u);
    } else if (format == "html") {
      EXPECT_THAT(out, StartsWith("<!DOCTYPE html>\n"));
      EXPECT_THAT(out, HasSubstr("<h1>Offers</h1>"));
    } else {
      // A format added to the table ends up here until it gets a branch of its own, so it cannot
      // pass unexamined.
      ADD_FAILURE() << "no check of the offers' output in format " << format;
    }
    return;
  }
  if (format == "text") {
    EXPECT_THAT(out, StartsWith(report ? std::string("LENDAXIS     Version 5.0\n")
                                       : std::string(COMPARISON_REPORT_FIRST_LINE) + "\n"));
  } else if (format == "summary") {
    // The 30 years belong to the pair the test compares, FIXED30.INP and FIXED15.INP; another pair
    // may need another number.
    EXPECT_THAT(out, StartsWith("Comparison over 30 years,"));
  } else if (format == "csv") {
    std::optional<CsvRecords> records = parseCsv(out);
    ASSERT_TRUE(records);
    // Looked for anywhere in the header, since a report of several plans has a file column as
    // well.
    EXPECT_THAT((*records)[0], ::testing::Contains("year"));
  } else if (format == "json") {
    std::optional<JsonValue> document = parseJson(out);
    ASSERT_TRUE(document) << out;
    ASSERT_FALSE(document->members.empty());
    EXPECT_EQ(document->members[0].first, report ? "plans" : "comparison");
  } else if (format == "svg") {
    std::optional<ChartReading> chart = readChart(out);
    ASSERT_TRUE(chart);
    // The number of lines tells the two charts apart: three for a report, two for a comparison.
    EXPECT_EQ(chart->lines.size(), report ? 3u : 2u);
  } else if (format == "html") {
    // The page itself is checked in cli/html_page_test.cpp.
    EXPECT_THAT(out, StartsWith("<!DOCTYPE html>\n"));
    EXPECT_THAT(out, HasSubstr(report ? "<h1>Loan cost report</h1>" : "<h1>Comparison</h1>"));
  } else {
    ADD_FAILURE() << "no check of the output of format " << format;
  }
}

// "[--format a|b|c]" of the formats the command offers, in the table's order.
std::string formatsInUsage(Command command) {
  // For Report this gives "[--format text|csv|json|svg|html]", as the summary row has no plan
  // writer; for Compare, "summary" stands second.
  std::string names;
  for (const OutputFormat& format : OUTPUT_FORMATS) {
    bool offered = command == Command::Report    ? format.planWriter != nullptr
                   : command == Command::Compare ? format.comparisonWriter != nullptr
                                                 : format.offersWriter != nullptr;
    if (!offered) continue;
    names += (names.empty() ? "" : "|") + std::string(format.name);
  }
  return "[--format " + names + "]";
}

// The error text is compared whole, the problem and then the hint, and standard output must be
// empty: a refusal has to come before any output.
void expectUsageError(const CommandResult& result, std::string_view problem) {
  EXPECT_TRUE(result.exitedWith(2));
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "lendaxis: " + std::string(problem) + "\n" + USAGE_HINT_LINE);
}

// GoogleTest makes a new fixture for each test, so the samples are copied anew each time.
class OutputFormatsTest : public CommandTest {
 protected:
  OutputFormatsTest() {
    for (const char* sample : {"EXAMPLE1.INP", "FIXED30.INP", "FIXED15.INP"}) copySample(sample);
  }
};

// The format's output from the command where it offers the format, else the usage error of an
// unknown format.
void expectOutputOrRefusal(const CommandResult& result, bool offered, const std::string& name,
                           Command command) {
  if (!offered) return expectUsageError(result, "unknown format '" + name + "'");
  // A failed run stops here with its error text instead of failing again on the shape of its
  // output.
  ASSERT_TRUE(result.exitedWith(0)) << result.err;
  expectKind(name, result.out, command);
}

// Each row's name gives its kind of output from each command that offers it, its one-plan rule
// holds, and a command that does not offer it refuses the name as it refuses an unknown one.
TEST_F(OutputFormatsTest, EachFormatNameGivesItsOutputOrTheUsageError) {
  for (const OutputFormat& format : OUTPUT_FORMATS) {
    std::string name(format.name);
    SCOPED_TRACE(name);
    bool report = format.planWriter != nullptr;
    expectOutputOrRefusal(lendaxis({"report", "EXAMPLE1.INP", "--format", name}), report, name,
                          Command::Report);
    // Run again with two plans, because a format that report offers may still take one plan only.
    CommandResult several = lendaxis({"report", "EXAMPLE1.INP", "FIXED15.INP", "--format", name});
    // Both conditions matter. A format that report does not offer must be refused as unknown
    // however many plans are named, so the one-plan message is expected just where the format is
    // offered.
    if (report && !format.severalPlansRefusal.empty()) {
      expectUsageError(several, format.severalPlansRefusal);
    } else {
      expectOutputOrRefusal(several, report, name, Command::Report);
    }
    expectOutputOrRefusal(lendaxis({"compare", "FIXED30.INP", "FIXED15.INP", "--format", name}),
                          format.comparisonWriter != nullptr, name, Command::Compare);
    expectOutputOrRefusal(lendaxis({"offers", "FIXED30.INP", "FIXED15.INP", "--format", name}),
                          format.offersWriter != nullptr, name, Command::Offers);
  }
}

// --help lists the formats each command offers.
TEST(OutputFormats, UsageNamesTheFormatsOffered) {
  // The bracketed list is sought in one piece, so a usage text that breaks a line inside it, or
  // lists the formats in another order than the table, fails.
  EXPECT_THAT(std::string(REPORT_USAGE), HasSubstr(formatsInUsage(Command::Report)));
  EXPECT_THAT(std::string(COMPARE_USAGE), HasSubstr(formatsInUsage(Command::Compare)));
  EXPECT_THAT(std::string(OFFERS_USAGE), HasSubstr(formatsInUsage(Command::Offers)));
}

}  // namespace
