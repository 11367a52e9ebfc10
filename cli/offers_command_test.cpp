/*
 * Runs the offers command through the fixture's `lendaxis` and checks its answers against figures
 * reached another way: the compare command, a ranking worked out again from the CSV, and plan
 * files made by the plan command. The fixture's constructor writes three plan files, and the
 * command lines name them by those file names. A test first asserts the exit status and that the
 * output parsed, because the indexing after that relies on both. Many checks depend on the order
 * in which the offers are given, since output blocks, letters and ties follow it.
 */
#include "cli/offers_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "present/svg_chart.h"
#include "testing/chart_reading.h"
#include "testing/command_fixture.h"
#include "testing/comparison_fixture.h"
#include "testing/csv_reader.h"
#include "testing/json_reader.h"

namespace {

using ::testing::HasSubstr;

// Three offers on a 30-year loan of $240,000 as a buyer copies them from loan estimates, and a
// 15-year one; the first has the buyer's own tax bracket and inflation.
class OffersCommandTest : public CommandTest {
 protected:
  OffersCommandTest() {
    savePlan("LOW.INP", fixedRateLoan("6.25 % with 2 points", 30, 240000, 6.25f, 24, 3)
                            .originationPoints(2)
                            .directCosts(4000)
                            .plan());
    // This offer and the next pass 0 for the two figures that the first gives as 24 and 3. Results
    // computed under each plan's own schedule could therefore not pass for results under the
    // schedule of the first offer.
    savePlan(
        "NOPOINTS.INP",
        fixedRateLoan("6.75 % without points", 30, 240000, 6.75f, 0, 0).directCosts(2500).plan());
    savePlan(
        "FIFTEEN.INP",
        fixedRateLoan("15 years at 5.75 %", 15, 240000, 5.75f, 0, 0).originationPoints(1).plan());
  }
};

// Each offer's yearly figures are PLAN B's of `lendaxis compare CONTROL OFFER --tax-from A`, in
// every year of both; the control is the first offer.
TEST_F(OffersCommandTest, EachOfferIsPlanBOfTheComparisonWithTheControl) {
  // No --tax-from is given, so the first offer, LOW.INP, supplies the tax and inflation for all
  // three. The compare runs below state the same choice with `--tax-from A`.
  CommandResult offers =
      lendaxis({"offers", "LOW.INP", "NOPOINTS.INP", "FIFTEEN.INP", "--format", "csv"});
  ASSERT_TRUE(offers.exitedWith(0)) << offers.err;
  std::optional<CsvRecords> rows = parseCsv(offers.out);
  ASSERT_TRUE(rows);
  // One header row and 30 rows for each of three offers make 91. The 15-year loan has 30 rows too,
  // as the rows run to the end of the longest offer.
  ASSERT_EQ(rows->size(), 1u + 3 * 30);
  EXPECT_EQ((*rows)[0], (std::vector<std::string>{
                            "plan_file", "title", "year", "cash_at_closing_dollars", "cost_dollars",
                            "cost_today_dollars", "cost_less_principal_dollars",
                            "cost_less_principal_today_dollars", "principal_left_dollars",
                            "net_cost_today_dollars", "rank_today"}));
  // The same order as on the command line, so k also tells which block of CSV rows belongs to the
  // file.
  const std::vector<std::string> files = {"LOW.INP", "NOPOINTS.INP", "FIFTEEN.INP"};
  for (std::size_t k = 0; k < files.size(); ++k) {
    SCOPED_TRACE(files[k]);
    // The analysis menu compares two different files, so the control against a copy of itself.
    directory.write("COPY.INP", directory.read("LOW.INP"));
    CommandResult pair = lendaxis({"compare", "LOW.INP", k == 0 ? "COPY.INP" : files[k],
                                   "--tax-from", "A", "--format", "csv"});
    ASSERT_TRUE(pair.exitedWith(0)) << pair.err;
    std::optional<CsvRecords> compared = parseCsv(pair.out);
    ASSERT_TRUE(compared);
    // Each pair holds the column name in the compare output, then the name of the same figure in
    // the offers output.
    const char* columns[][2] = {
        {"plan_b_cumulative_cost_dollars", "cost_dollars"},
        {"plan_b_cumulative_cost_today_dollars", "cost_today_dollars"},
        {"plan_b_cumulative_cost_less_principal_dollars", "cost_less_principal_dollars"},
        {"plan_b_cumulative_cost_less_principal_today_dollars",
         "cost_less_principal_today_dollars"}};
    for (const auto& column : columns) {
      std::vector<std::string> expected = csvColumn(*compared, column[0]);
      std::vector<std::string> actual = csvColumn(*rows, column[1]);
      ASSERT_EQ(expected.size(), 30u);
      // Rows are grouped by offer and then by year, so year y + 1 of offer k is at 30 * k + y:
      // year 7 of FIFTEEN.INP (k = 2, y = 6) is at index 66. The texts are compared, so the
      // rounding must agree as well as the value.
      for (std::size_t y = 0; y < 30; ++y) {
        EXPECT_EQ(actual[30 * k + y], expected[y]) << column[1] << " year " << y + 1;
      }
    }
  }
}

// The ranking at the horizon and the cheapest offer of every year, worked out from the CSV's
// figures in the test, as stored (--precision exact): the least net cost in today's dollars,
// ties to the offer given first; the cheapest by the costs kept to the end stay in the JSON.
TEST_F(OffersCommandTest, RanksAndCheapestYearsFollowTheNetCostsInTodaysDollars) {
  // The horizons take in both ends of the allowed range, and 30 lies well past the end of the
  // 15-year loan. NOPOINTS.INP comes first here, so the common schedule is another one than in the
  // test above.
  for (std::string horizon : {"1", "5", "12", "30"}) {
    SCOPED_TRACE(horizon);
    std::vector<std::string> arguments = {"offers",    "NOPOINTS.INP", "LOW.INP",     "FIFTEEN.INP",
                                          "--horizon", horizon,        "--precision", "exact"};
    arguments.push_back("--format");
    arguments.push_back("csv");
    CommandResult csv = lendaxis(arguments);
    // The value of --format is the last argument, so replacing it repeats exactly the same command
    // in the other format.
    arguments.back() = "json";
    CommandResult json = lendaxis(arguments);
    ASSERT_TRUE(csv.exitedWith(0)) << csv.err;
    ASSERT_TRUE(json.exitedWith(0)) << json.err;
    std::optional<CsvRecords> rows = parseCsv(csv.out);
    std::optional<JsonValue> document = parseJson(json.out);
    ASSERT_TRUE(rows);
    ASSERT_TRUE(document);
    std::vector<std::string> today = csvColumn(*rows, "cost_today_dollars");
    std::vector<std::string> lessPrincipal = csvColumn(*rows, "cost_less_principal_today_dollars");
    std::vector<std::string> net = csvColumn(*rows, "net_cost_today_dollars");
    // The strict comparison keeps the earlier offer on a tie. The figures are compared as numbers,
    // since as text 1000 would come before 900.
    auto cheapest = [&](const std::vector<std::string>& column, std::size_t year) {
      std::size_t best = 0;
      for (std::size_t k = 1; k < 3; ++k) {
        if (singleFrom(column[30 * k + year]) < singleFrom(column[30 * best + year])) best = k;
      }
      return best;
    };
    const std::string names[] = {"NOPOINTS.INP", "LOW.INP", "FIFTEEN.INP"};
    const JsonValue& years = (*document)["cheapest_by_year"];
    ASSERT_EQ(years.items.size(), 30u);
    // The years are numbered from 1 but indexed from 0. Each of the three measures may name a
    // different offer in the same year, so each is checked against its own column.
    for (std::size_t y = 0; y < 30; ++y) {
      EXPECT_EQ(years[y]["by_cost_today"].text, names[cheapest(today, y)]);
      EXPECT_EQ(years[y]["by_cost_less_principal_today"].text, names[cheapest(lessPrincipal, y)]);
      EXPECT_EQ(years[y]["by_net_cost_today"].text, names[cheapest(net, y)]);
    }
    // The row of the horizon within an offer's block: a horizon of 12 is index 11.
    std::size_t h = std::stoul(horizon) - 1;
    const JsonValue& offers = (*document)["offers"];
    for (std::size_t k = 0; k < 3; ++k) {
      // An offer's rank is 1 plus the number of offers that cost less, or cost the same and were
      // given earlier, so no two offers share a rank. Net costs of 500, 400 and 400 would rank 3,
      // 1 and 2: the third offer yields to the second because of its place.
      int rank = 1;
      for (std::size_t other = 0; other < 3; ++other) {
        float mine = singleFrom(net[30 * k + h]);
        float theirs = singleFrom(net[30 * other + h]);
        if (theirs < mine || (theirs == mine && other < k)) ++rank;
      }
      EXPECT_EQ(offers[k]["rank"].text, std::to_string(rank)) << names[k];
      // Compared as numbers, so the two formats may write the same stored figure differently.
      EXPECT_EQ(singleFrom(offers[k]["net_cost_today_dollars"].text), singleFrom(net[30 * k + h]));
      EXPECT_EQ(singleFrom(offers[k]["cost_today_dollars"].text), singleFrom(today[30 * k + h]));
    }
  }
}

TEST_F(OffersCommandTest, TextAnswersInLinesOfAtMostEightyColumns) {
  CommandResult text =
      lendaxis({"offers", "LOW.INP", "NOPOINTS.INP", "FIFTEEN.INP", "--horizon", "7"});
  ASSERT_TRUE(text.exitedWith(0)) << text.err;
  std::istringstream lines(text.out);
  // The length leaves out the line break, which getline removes, and counts bytes rather than
  // characters. A failing line is shown with the message.
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
  EXPECT_THAT(text.out,
              HasSubstr("If the loan ends after 7 years, ranked by net cost in today's dollars:"));
  EXPECT_THAT(text.out, HasSubstr("Cheapest in today's dollars, if the loan ends in year"));
  EXPECT_THAT(text.out, HasSubstr("If you sell or refinance after 7 years, "));

  // The chart draws one line for each offer, the shorter loan included.
  CommandResult chart =
      lendaxis({"offers", "LOW.INP", "NOPOINTS.INP", "FIFTEEN.INP", "--format", "svg"});
  ASSERT_TRUE(chart.exitedWith(0)) << chart.err;
  std::optional<ChartReading> reading = readChart(chart.out);
  ASSERT_TRUE(reading);
  EXPECT_EQ(reading->lines.size(), 3u);
}

TEST_F(OffersCommandTest, ErrorsSayWhatAndWriteNothing) {
  // A plan with an interest rate of 0, which is refused below both as the first offer and as a
  // later one.
  savePlan("ZERO.INP", fixedRatePlan("No interest", 20, 80000, 0, 28, 3));
  const std::vector<std::string> fiftyOne(51, "LOW.INP");
  // Each case gives the arguments after the command name, the exit status and the exact error
  // text. Status 2 goes with a command line that is wrong in itself, and 1 with a file that cannot
  // be opened or a plan that cannot be computed. The count limit is tried at 1 and 51, just
  // outside 2 to 50, and the horizon at 0 and 31, just outside 1 to 30.
  expectRefusals(
      "offers",
      {
          {{"LOW.INP"},
           2,
           "lendaxis: offers ranks 2 to 50 offers; for one plan, lendaxis report PLAN.INP gives "
           "its costs\n" +
               USAGE_HINT_LINE},
          {fiftyOne, 2, "lendaxis: offers takes 2 to 50 offers\n" + USAGE_HINT_LINE},
          {{"LOW.INP", "NOPOINTS.INP", "--format", "summary"},
           2,
           "lendaxis: unknown format 'summary'\n" + USAGE_HINT_LINE},
          {{"LOW.INP", "NOPOINTS.INP", "--precision", "full"},
           2,
           "lendaxis: unknown precision 'full'\n" + USAGE_HINT_LINE},
          {{"LOW.INP", "NOPOINTS.INP", "--horizon", "five"},
           2,
           "lendaxis: --horizon needs a whole number of years 'five'\n" + USAGE_HINT_LINE},
          {{"LOW.INP", "FIFTEEN.INP", "--horizon", "31"},
           2,
           "lendaxis: --horizon must be 1 to 30 (the longest offer's years); got 31\n" +
               USAGE_HINT_LINE},
          {{"LOW.INP", "FIFTEEN.INP", "--horizon", "0"},
           2,
           "lendaxis: --horizon must be 1 to 30 (the longest offer's years); got 0\n" +
               USAGE_HINT_LINE},
          {{"LOW.INP", "NOPE.INP"}, 1, cannotOpenLine("NOPE.INP")},
          {{"LOW.INP", "NOPOINTS.INP", "--tax-from", "NOPE.INP"}, 1, cannotOpenLine("NOPE.INP")},
          {{"LOW.INP", "--offers", "NOPE.csv", "--from", "LOW.INP"}, 1, cannotOpenLine("NOPE.csv")},
          {{"LOW.INP", "ZERO.INP"}, 1, zeroRateLine("ZERO.INP")},
          {{"ZERO.INP", "LOW.INP"}, 1, zeroRateLine("ZERO.INP")},
      });
}

// Two offers whose net costs today cross twice, in the SVG and on the page, each drawn as its net
// cost above the cheapest offer of the year, from year 1: each stretch in which one offer is
// cheapest is marked at its first year and named in the key under the axis, a row apart, and so
// is the horizon; at each mark the lines have crossed: from that year the cheapest offer's line
// lies on $0, the year before the other's did.
TEST_F(OffersCommandTest, ChartOfTwoOffersThatCrossTwiceMarksEachCheapestStretch) {
  copySample("FIXED30.INP");
  savePlan("TEASER.INP", teaserRatePlan());
  const std::vector<std::string> offers = {"offers", "FIXED30.INP", "TEASER.INP", "--format"};
  // A lambda that returns a value cannot use the ASSERT macros, which return nothing from the
  // function they are in. A failed run is therefore recorded by EXPECT, and the caller's own
  // checks stop the test.
  auto output = [&](const char* format) {
    std::vector<std::string> arguments = offers;
    arguments.push_back(format);
    CommandResult result = lendaxis(arguments);
    EXPECT_TRUE(result.exitedWith(0)) << result.err;
    return result.out;
  };
  std::optional<JsonValue> json = parseJson(output("json"));
  ASSERT_TRUE(json);
  // The first year counts from 1; the offer is 0 for FIXED30.INP and 1 for TEASER.INP, their order
  // on the command line.
  struct Stretch {
    std::size_t firstYear, offer;
  };
  std::vector<Stretch> stretches;
  const JsonValue& years = (*json)["cheapest_by_year"];
  // A stretch begins only where the cheapest offer changes. Cheapest offers of 1, 1, 0, 0, 1 would
  // give three stretches, from years 1, 3 and 5, which means two crossings.
  for (std::size_t y = 0; y < years.items.size(); ++y) {
    std::size_t k = years[y]["by_net_cost_today"].text == "FIXED30.INP" ? 0 : 1;
    if (stretches.empty() || stretches.back().offer != k) stretches.push_back({y + 1, k});
  }
  // Guards the sample plans themselves: without two crossings the checks below would no longer
  // cover an offer that becomes the cheapest again.
  ASSERT_EQ(stretches.size(), 3u) << "the offers cross twice";

  std::string page = output("html");
  std::size_t start = page.find("<svg ");
  ASSERT_NE(start, std::string::npos);
  // The 6 is the length of `</svg>`, so that the piece cut from the page includes its closing tag
  // and can be read as a chart of its own.
  std::size_t end = page.find("</svg>", start) + 6;
  for (const std::string& svg : {output("svg"), page.substr(start, end - start)}) {
    std::optional<ChartReading> chart = readChart(svg);
    ASSERT_TRUE(chart);
    ASSERT_EQ(chart->lines.size(), 2u);
    // One marker for each stretch and one more for the horizon, which is last.
    ASSERT_EQ(chart->markers.size(), stretches.size() + 1);
    // Year 1 is the lines' first point.
    ASSERT_EQ(chart->lines[0].size(), 30u);
    for (std::size_t i = 0; i < stretches.size(); ++i) {
      const ChartReading::Marker& marker = chart->markers[i];
      std::size_t year = stretches[i].firstYear;
      std::size_t cheapest = stretches[i].offer;
      SCOPED_TRACE(marker.text);
      EXPECT_NEAR(marker.x, chart->pixelX(double(year)), 0.5);
      // Offers are lettered in the order given, so index 0 is OFFER A and index 1 is OFFER B.
      EXPECT_EQ(marker.text, std::string("OFFER ") + char('A' + cheapest) + " cheapest from year " +
                                 std::to_string(year));
      EXPECT_GT(marker.label.x, 0);
      EXPECT_LT(marker.label.x, CHART_WIDTH);
      // Under the axis, inside the chart.
      EXPECT_GT(marker.label.y, chart->pixelY(chart->dollarTicks.front()) + 30);
      EXPECT_LT(marker.label.y, CHART_HEIGHT);
      const auto& mine = chart->lines[cheapest];
      const auto& other = chart->lines[1 - cheapest];
      // Index year - 1 is the stretch's first year. The cheapest offer costs nothing above itself,
      // so its line is on $0 there. The other line must be level with it or higher, which is a
      // smaller y; 0.05 allows for rounded coordinates.
      EXPECT_NEAR(mine[year - 1].y, chart->pixelY(0), 0.5);
      EXPECT_LT(other[year - 1].y, mine[year - 1].y + 0.05);
      // With two offers, the one cheapest the year before a change is the other one. For a stretch
      // from year 5 this reads index 3, year 4. Year 1 has no year before it.
      if (year > 1) {
        EXPECT_NEAR(other[year - 2].y, chart->pixelY(0), 0.5);
      }
    }
    // No --horizon was given, so the horizon is the length of the longest loan.
    EXPECT_EQ(chart->markers.back().text, "Your horizon: the loan ends after year 30");
  }
}

// Offers from the rows of a CSV file are the offers of the plan files that `lendaxis plan --from`
// makes of the same options: the same figures under the same names' places.
TEST_F(OffersCommandTest, RowsOfAnOffersFileAreThePlansThePlanCommandMakes) {
  // The rows cover a quoted title with a comma in it, an empty title and an empty cost. The lines
  // end in CR LF.
  directory.write("OFFERS.csv",
                  "title,rate,origination_points,direct_costs\r\n"
                  "\"Lender A, 6.5 %\",6.5,1:1,1:3500\r\n"
                  ",6.875,Q,1:2800\r\n"
                  "Lender C,6.25,1:2,\r\n");
  // The options that say the same as one row of the file. A cell left empty there is an option
  // left out here, which keeps the value of LOW.INP.
  struct Row {
    std::string file;
    std::vector<std::string> options;
  };
  const Row rows[] = {
      {"A.INP",
       {"--title", "Lender A, 6.5 %", "--rate", "6.5", "--origination-points", "1:1",
        "--direct-costs", "1:3500"}},
      {"B.INP", {"--rate", "6.875", "--origination-points", "Q", "--direct-costs", "1:2800"}},
      {"C.INP", {"--title", "Lender C", "--rate", "6.25", "--origination-points", "1:2"}},
  };
  for (const Row& row : rows) {
    std::vector<std::string> arguments = {"plan", "-o", row.file, "--from", "LOW.INP"};
    arguments.insert(arguments.end(), row.options.begin(), row.options.end());
    ASSERT_TRUE(lendaxis(arguments).exitedWith(0)) << row.file;
  }
  CommandResult fromRows =
      lendaxis({"offers", "--offers", "OFFERS.csv", "--from", "LOW.INP", "--format", "json"});
  CommandResult fromFiles = lendaxis({"offers", "A.INP", "B.INP", "C.INP", "--format", "json"});
  ASSERT_TRUE(fromRows.exitedWith(0)) << fromRows.err;
  ASSERT_TRUE(fromFiles.exitedWith(0)) << fromFiles.err;
  std::optional<JsonValue> rowsJson = parseJson(fromRows.out);
  std::optional<JsonValue> filesJson = parseJson(fromFiles.out);
  ASSERT_TRUE(rowsJson);
  ASSERT_TRUE(filesJson);
  // A row has no file name, so its title stands in that place, or OFFER and its position among the
  // offers if the title cell is empty.
  const std::string names[] = {"Lender A, 6.5 %", "OFFER 2", "Lender C"};
  for (std::size_t k = 0; k < 3; ++k) {
    const JsonValue& fromRow = (*rowsJson)["offers"][k];
    const JsonValue& fromFile = (*filesJson)["offers"][k];
    EXPECT_EQ(fromRow["plan_file"].text, names[k]);
    // Walking through the members of the file's offer compares them without a list of keys to keep
    // up to date. Only plan_file has to differ.
    for (const auto& [key, value] : fromFile.members) {
      if (key != "plan_file") {
        EXPECT_EQ(fromRow[key].text, value.text) << key;
      }
    }
  }
  // Plan files and rows together: the files first.
  CommandResult both = lendaxis(
      {"offers", "A.INP", "--offers", "OFFERS.csv", "--from", "LOW.INP", "--format", "csv"});
  ASSERT_TRUE(both.exitedWith(0)) << both.err;
  std::optional<CsvRecords> records = parseCsv(both.out);
  ASSERT_TRUE(records);
  // One plan file and three rows make four offers, so 121 records with the header.
  EXPECT_EQ(records->size(), 1u + 4 * 30);

  directory.write("BAD.csv", "title,rate\r\nLender D,6.5\r\nLender E,\"7,5\"\r\n");
  CommandResult refused =
      lendaxis({"offers", "LOW.INP", "--offers", "BAD.csv", "--from", "LOW.INP"});
  EXPECT_TRUE(refused.exitedWith(2));
  EXPECT_EQ(refused.err,
            "lendaxis: BAD.csv line 3 (Lender E): rate '7,5': write 7.5, not 7,5: a comma "
            "separates entries\n");
  // Rows give only what differs from a base plan, so a file of offers without --from is refused
  // even when a plan file is given as well.
  CommandResult alone = lendaxis({"offers", "LOW.INP", "--offers", "OFFERS.csv"});
  EXPECT_TRUE(alone.exitedWith(2));
  EXPECT_THAT(alone.err, ::testing::StartsWith("lendaxis: --offers and --from go together"));
}

}  // namespace
