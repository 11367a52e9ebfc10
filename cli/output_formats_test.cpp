#include "cli/output_formats.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analysis/comparison_reports.h"
#include "cli/compare_command.h"
#include "cli/report_command.h"
#include "testing/chart_reading.h"
#include "testing/command_fixture.h"
#include "testing/csv_reader.h"
#include "testing/json_reader.h"

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

enum class Command { Report, Compare };

// Fails unless `out` is what the format looks like for the command.
void expectKind(std::string_view format, const std::string& out, Command command) {
  bool report = command == Command::Report;
  if (format == "text") {
    EXPECT_THAT(out, StartsWith(report ? std::string("LENDAXIS     Version 5.0\n")
                                       : std::string(COMPARISON_REPORT_FIRST_LINE) + "\n"));
  } else if (format == "summary") {
    EXPECT_THAT(out, StartsWith("Comparison over 30 years,"));
  } else if (format == "csv") {
    std::optional<CsvRecords> records = parseCsv(out);
    ASSERT_TRUE(records);
    EXPECT_THAT((*records)[0], ::testing::Contains("year"));
  } else if (format == "json") {
    std::optional<JsonValue> document = parseJson(out);
    ASSERT_TRUE(document) << out;
    ASSERT_FALSE(document->members.empty());
    EXPECT_EQ(document->members[0].first, report ? "plans" : "comparison");
  } else if (format == "svg") {
    std::optional<ChartReading> chart = readChart(out);
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->lines.size(), report ? 3u : 2u);
  } else {
    ADD_FAILURE() << "no check of the output of format " << format;
  }
}

// "[--format a|b|c]" of the formats the command offers, in the table's order.
std::string formatsInUsage(Command command) {
  std::string names;
  for (const OutputFormat& format : OUTPUT_FORMATS) {
    bool offered = command == Command::Report ? format.planWriter != nullptr
                                              : format.comparisonWriter != nullptr;
    if (!offered) continue;
    names += (names.empty() ? "" : "|") + std::string(format.name);
  }
  return "[--format " + names + "]";
}

class OutputFormatsTest : public CommandTest {
 protected:
  OutputFormatsTest() {
    for (const char* sample : {"EXAMPLE1.INP", "FIXED30.INP", "FIXED15.INP"}) copySample(sample);
  }
};

// Each row's name gives its kind of output from each command that offers it, its one-plan rule
// holds, and a command that does not offer it refuses the name as it refuses an unknown one.
TEST_F(OutputFormatsTest, EachFormatNameGivesItsOutputOrTheUsageError) {
  for (const OutputFormat& format : OUTPUT_FORMATS) {
    std::string name(format.name);
    SCOPED_TRACE(name);
    std::string unknown = "lendaxis: unknown format '" + name + "'\n" + USAGE_HINT_LINE;

    CommandResult report = lendaxis({"report", "EXAMPLE1.INP", "--format", name});
    CommandResult several = lendaxis({"report", "EXAMPLE1.INP", "FIXED15.INP", "--format", name});
    if (format.planWriter == nullptr) {
      EXPECT_TRUE(report.exitedWith(2));
      EXPECT_EQ(report.out, "");
      EXPECT_EQ(report.err, unknown);
    } else {
      ASSERT_TRUE(report.exitedWith(0)) << report.err;
      expectKind(name, report.out, Command::Report);
      if (format.severalPlansRefusal.empty()) {
        ASSERT_TRUE(several.exitedWith(0)) << several.err;
        expectKind(name, several.out, Command::Report);
      } else {
        EXPECT_TRUE(several.exitedWith(2));
        EXPECT_EQ(several.err,
                  "lendaxis: " + std::string(format.severalPlansRefusal) + "\n" + USAGE_HINT_LINE);
      }
    }

    CommandResult compare = lendaxis({"compare", "FIXED30.INP", "FIXED15.INP", "--format", name});
    if (format.comparisonWriter == nullptr) {
      EXPECT_TRUE(compare.exitedWith(2));
      EXPECT_EQ(compare.out, "");
      EXPECT_EQ(compare.err, unknown);
    } else {
      ASSERT_TRUE(compare.exitedWith(0)) << compare.err;
      expectKind(name, compare.out, Command::Compare);
    }
  }
}

// --help lists the formats each command offers.
TEST(OutputFormats, UsageNamesTheFormatsOffered) {
  EXPECT_THAT(std::string(REPORT_USAGE), HasSubstr(formatsInUsage(Command::Report)));
  EXPECT_THAT(std::string(COMPARE_USAGE), HasSubstr(formatsInUsage(Command::Compare)));
}

}  // namespace
