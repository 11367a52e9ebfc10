/*
 * Runs the offers command over a grid of tax brackets and inflation rates and checks what it
 * prints: the cheapest offer of each scenario, the sentences that sum them up, the figures of each
 * year and the refusal of bad lists. The fixture saves the plan files that the tests name, and
 * offers() builds the argument list of the full grid. The CSV test takes its expected figures from
 * the program itself, run under control plans that the plan command writes, so it holds no amounts
 * of its own.
 */
#include "cli/offer_scenarios.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "testing/command_fixture.h"
#include "testing/comparison_fixture.h"
#include "testing/csv_reader.h"
#include "testing/json_reader.h"
#include "testing/text_words.h"

namespace {

using ::testing::HasSubstr;

// Three loan estimates for $380,000 over 30 years under a 24 % bracket and 2.7 % inflation, and
// nine futures: brackets of 0, 24 and 32 with inflation of 1, 2.7 and 4.
class OfferScenariosTest : public CommandTest {
 protected:
  // The lower the rate, the more is paid up front: on $380,000, Harbor's 1.25 points are $4,750
  // and Summit's 2.5 are $9,500, against none for North. That trade lets the cheapest offer change
  // with tax, inflation and horizon.
  OfferScenariosTest() {
    struct Estimate {
      const char* name;
      float rate, points, costs;
    };
    for (const Estimate& e : {Estimate{"NORTH.INP", 6.75f, 0, 4200},
                              {"HARBOR.INP", 6.375f, 1.25f, 3950},
                              {"SUMMIT.INP", 5.99f, 2.5f, 5600}}) {
      std::string title(e.name);
      title = title.substr(0, 1) + std::string(title.begin() + 1, title.end() - 4);
      // Keeps the first letter and lowers the others, so "HARBOR.INP" gives the title "Harbor"
      // that the expected sentences use.
      for (char& c : title) c = c == title[0] ? c : static_cast<char>(std::tolower(c));
      savePlan(e.name, fixedRateLoan(title, 30, 380000, e.rate, 24, 2.7f)
                           .originationPoints(e.points)
                           .directCosts(e.costs)
                           .plan());
    }
  }
  std::vector<std::string> offers(const std::string& horizon,
                                  std::vector<std::string> more = {}) const {
    // NORTH.INP comes first, so without --tax-from its 24 % and 2.7 % are the control's own.
    std::vector<std::string> arguments = {
        "offers", "NORTH.INP",  "HARBOR.INP", "SUMMIT.INP",       "--horizon",
        horizon,  "--vary-tax", "0,24,32",    "--vary-inflation", "1,2.7,4"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
  }
};

// Where the cheapest offer changes with the tax bracket (0 against 24 and 32) and with inflation
// (24 % with 1 % against 2.7 and 4): Summit pays its points back sooner when the points save no
// tax, and when later dollars count for more. The answer in a sentence at 5 and 7 years.
TEST_F(OfferScenariosTest, TheCheapestByScenarioAndTheAnswer) {
  CommandResult json = lendaxis(offers("5", {"--format", "json"}));
  ASSERT_TRUE(json.exitedWith(0)) << json.err;
  std::optional<JsonValue> document = parseJson(json.out);
  ASSERT_TRUE(document);
  // Rows are the brackets 0, 24 and 32, columns the inflations 1, 2.7 and 4. The middle cell is
  // the control's own pair, which is why Harbor is the regret offer below.
  const char* cheapest[3][3] = {{"SUMMIT.INP", "SUMMIT.INP", "SUMMIT.INP"},
                                {"SUMMIT.INP", "HARBOR.INP", "HARBOR.INP"},
                                {"HARBOR.INP", "HARBOR.INP", "HARBOR.INP"}};
  const JsonValue& scenarios = (*document)["scenarios"];
  ASSERT_EQ(scenarios.items.size(), 9u);
  const char* taxes[] = {"0", "24", "32"};
  const char* inflations[] = {"1", "2.7", "4"};
  for (std::size_t t = 0; t < 3; ++t) {
    for (std::size_t i = 0; i < 3; ++i) {
      // Inflation changes fastest: 24 % with 4 % is scenario 3 * 1 + 2 = 5.
      const JsonValue& scenario = scenarios[3 * t + i];
      EXPECT_EQ(scenario["tax_percent"].text, taxes[t]);
      EXPECT_EQ(scenario["inflation_percent"].text, inflations[i]);
      EXPECT_EQ(scenario["cheapest_at_horizon"].text, cheapest[t][i]) << t << " " << i;
      // The yearly list covers all 30 years of the loans, although the horizon is 5.
      EXPECT_EQ(scenario["cheapest_by_year"].items.size(), 30u);
    }
  }
  EXPECT_EQ((*document)["regret_offer"].text, "HARBOR.INP");

  std::string five = words(lendaxis(offers("5")).out);
  // The counts follow from the table: Harbor has two cells of the 24 % row and all three of the 32
  // % row; Summit has the 0 % row and the first cell of the 24 % row.
  EXPECT_THAT(five, HasSubstr("Harbor in 5 of 9 scenarios; Summit in 4: the three with a tax "
                              "bracket of 0, and 24 % with 1 % inflation."));
  EXPECT_THAT(five, HasSubstr("Choosing Harbor, the cheapest under the control's own tax "
                              "bracket and inflation, costs at most $"));
  std::string seven = lendaxis(offers("7")).out;
  EXPECT_THAT(words(seven), HasSubstr("Summit costs least after 7 years in all 9 scenarios"));
  std::istringstream lines(seven);
  // The width is measured on the raw output, not on the text that words() returns.
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

// Each scenario's figures are those of `offers` under a control plan that `plan --from CONTROL
// --tax T --inflation I` writes, through the real program.
TEST_F(OfferScenariosTest, EachScenarioIsTheOffersUnderAControlThePlanCommandWrites) {
  CommandResult csv = lendaxis(offers("7", {"--format", "csv"}));
  ASSERT_TRUE(csv.exitedWith(0)) << csv.err;
  std::optional<CsvRecords> rows = parseCsv(csv.out);
  ASSERT_TRUE(rows);
  ASSERT_EQ((*rows)[0],
            (std::vector<std::string>{"tax_percent", "inflation_percent", "year", "plan_file",
                                      "net_cost_today_dollars", "rank_today"}));
  // One header and 810 records; asserted first because the loops below index the records directly.
  ASSERT_EQ(rows->size(), 1u + 9 * 30 * 3);
  std::size_t row = 1;
  for (const char* tax : {"0", "24", "32"}) {
    for (const char* inflation : {"1", "2.7", "4"}) {
      SCOPED_TRACE(std::string(tax) + " " + inflation);
      // North is the control of the grid run, so each pair is applied to its plan. The same file
      // is rewritten for each pair.
      CommandResult written = lendaxis({"plan", "-o", "CONTROL.INP", "--from", "NORTH.INP", "--tax",
                                        tax, "--inflation", inflation});
      ASSERT_TRUE(written.exitedWith(0)) << written.err;
      CommandResult under =
          lendaxis({"offers", "NORTH.INP", "HARBOR.INP", "SUMMIT.INP", "--tax-from", "CONTROL.INP",
                    "--horizon", "7", "--format", "csv"});
      std::optional<CsvRecords> expected = parseCsv(under.out);
      ASSERT_TRUE(expected);
      std::vector<std::string> net = csvColumn(*expected, "net_cost_today_dollars");
      std::vector<std::string> ranks = csvColumn(*expected, "rank_today");
      std::vector<std::string> files = csvColumn(*expected, "plan_file");
      std::vector<std::string> years = csvColumn(*expected, "year");
      // The scenarios' rows go by year, then offer; the plain rows by offer, then year.
      for (std::size_t y = 0; y < 30; ++y) {
        for (std::size_t k = 0; k < 3; ++k, ++row) {
          const std::vector<std::string>& record = (*rows)[row];
          // Harbor (k = 1) in year 3 (y = 2) is plain record 30 * 1 + 2 = 32, while in the first
          // scenario it stands at row 1 + 3 * 2 + 1 = 8.
          std::size_t plain = 30 * k + y;
          EXPECT_EQ(record[0], tax);
          EXPECT_EQ(record[1], inflation);
          EXPECT_EQ(record[2], years[plain]);
          EXPECT_EQ(record[3], files[plain]);
          // Compared as text, so the two runs must agree to the last digit written.
          EXPECT_EQ(record[4], net[plain]);
          EXPECT_EQ(record[5], ranks[plain]);
        }
      }
    }
  }
}

// Six values are one over the limit; the other lists hold an item that is not a number, or an
// empty one. Each is a usage error of status 2 with nothing on standard output, although the two
// offers could be compared.
TEST_F(OfferScenariosTest, ListsAndValuesRefused) {
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"--vary-tax", "1,2,3,4,5,6"},
        std::vector<std::string>{"--vary-tax", "abc"}, std::vector<std::string>{"--vary-tax", ""},
        std::vector<std::string>{"--vary-inflation", "1,,2"}}) {
    std::vector<std::string> arguments = {"offers", "NORTH.INP", "HARBOR.INP"};
    arguments.insert(arguments.end(), bad.begin(), bad.end());
    CommandResult refused = lendaxis(arguments);
    EXPECT_TRUE(refused.exitedWith(2)) << bad[1] << ": " << refused.err;
    EXPECT_EQ(refused.out, "");
  }
}

}  // namespace
