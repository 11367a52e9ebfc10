#include "cli/offer_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help/messages.h"
#include "testing/command_fixture.h"
#include "testing/comparison_fixture.h"
#include "testing/json_reader.h"

namespace {

// Offers files applied to a 30-year loan of $240,000 at 6.25 % with a 24 % bracket and 3 %
// inflation.
class OfferRowsTest : public CommandTest {
 protected:
  OfferRowsTest() { savePlan("BASE.INP", fixedRateLoan("Base", 30, 240000, 6.25f, 24, 3).plan()); }

  // `offers` on the file of `text` as OFFERS.csv, and the JSON it writes.
  CommandResult offers(const std::string& text, std::vector<std::string> more = {}) const {
    directory.write("OFFERS.csv", text);
    std::vector<std::string> arguments = {"offers", "--offers",    "OFFERS.csv",
                                          "--from", "BASE.INP",    "--format",
                                          "json",   "--precision", "exact"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return lendaxis(arguments);
  }
  // The offers' figures of the JSON, but for the names the file gives them.
  std::vector<std::string> figures(const CommandResult& result) const {
    std::optional<JsonValue> json = parseJson(result.out);
    EXPECT_TRUE(json) << result.err;
    std::vector<std::string> texts;
    if (!json) return texts;
    for (const JsonValue& offer : (*json)["offers"].items) {
      for (const auto& [key, value] : offer.members) {
        if (key != "plan_file" && key != "title") texts.push_back(key + "=" + value.text);
      }
    }
    return texts;
  }
};

// Each column with a value that is not wholly a number, commas within a number, rows of too few
// or too many fields and columns unknown, repeated or unnamed: named by the file's line, the
// row's title and the column, with the value as given and what to give; nothing is written.
TEST_F(OfferRowsTest, RefusesEachBadFieldNamingItsLineTitleAndColumn) {
  using namespace message;
  const std::string notANumber(NOT_A_NUMBER);
  struct Bad {
    std::string file;
    std::vector<std::string> words;
  };
  const std::string head =
      "title,years,principal,rate,tax,inflation,origination_points,"
      "refinance_points,direct_costs\r\nNorth,,,6.5,,,,,\r\n";
  const Bad cases[] = {
      {head + "Harbor,x,,,,,,,\r\n", {"OFFERS.csv line 3 (Harbor): years 'x': " + notANumber}},
      {head + "Harbor,,x,,,,,,\r\n", {"line 3 (Harbor): principal 'x': " + notANumber}},
      {head + "Harbor,,\"380,00\",,,,,,\r\n", {"principal '380,00': " + notANumber, "380,000"}},
      {head + "Harbor,,,x,,,,,\r\n", {"rate 'x': " + notANumber, std::string(GIVE_RATE)}},
      {head + "Harbor,,,\"6,5\",,,,,\r\n", {"rate '6,5': write 6.5, not 6,5"}},
      {head + "Harbor,,,,x,,,,\r\n", {"tax 'x': " + notANumber, std::string(GIVE_TAX)}},
      {head + "Harbor,,,,0.24,,,,\r\n", {"tax '0.24': a fraction; write 24 for a bracket of 24 %"}},
      {head + "Harbor,,,,,x,,,\r\n", {"inflation 'x': " + notANumber}},
      {head + "Harbor,,,,,,x,,\r\n", {"origination_points 'x': " + notANumber}},
      {head + "Harbor,,,,,,\"1:1,5\",,\r\n", {"origination_points '1:1,5': write 1.5, not 1,5"}},
      {head + "Harbor,,,,,,,x,\r\n", {"refinance_points 'x': " + notANumber}},
      {head + "Harbor,,,,,,,,x\r\n", {"direct_costs 'x': " + notANumber}},
      {head + "Harbor,,,,,,,,1:$4200x\r\n", {"direct_costs '1:$4200x': '$4200x' is " + notANumber}},
      {head + "Harbor,,,,,,,,\"1:4,200\"\r\n", {"direct_costs '1:4,200': write 4200, not 4,200"}},
      {head + "Harbor,,,,,,,,4200,\r\n", {"line 3 (Harbor): 10 fields where the header has 9"}},
      {"title,rate,origination_points,direct_costs\r\nHarbor,6.375\r\n",
       {"OFFERS.csv line 2 (Harbor): 2 fields where the header has 4",
        "leave a field empty to keep the base plan's value"}},
      {"title,rate\r\nLender 1, 2 points,6.5\r\nB,7\r\n",
       {"line 2 (Lender 1): 3 fields where the header has 2", "double quotes"}},
      // A blank line counts; an untitled row is named by its line alone.
      {"rate,title\r\n6,A\r\n\r\nx,\r\n", {"OFFERS.csv line 4: rate 'x'"}},
      // A title shows on the line as the terminal would show it.
      {"rate,title\r\n6,\"Two\r\nlines\"\r\n",
       {"OFFERS.csv line 2 (Two??lines): title: " + std::string(NOT_TYPABLE)}},
      {"title,lender\r\nA,6\r\nB,7\r\n", {"OFFERS.csv line 1: unknown column 'lender'"}},
      {"title,rate,\r\nA,6,\r\nB,7,\r\n", {"OFFERS.csv line 1: unknown column ''"}},
      {"title,rate,rate\r\nA,6,7\r\nB,7,8\r\n", {"column 'rate' is given twice"}},
      {"title,direct_costs,direct-costs\r\nA,1,2\r\nB,1,2\r\n", {"'direct-costs' is given twice"}},
  };
  for (const Bad& bad : cases) {
    directory.write("OFFERS.csv", bad.file);
    expectWordedRefusals("offers",
                         {{{"--offers", "OFFERS.csv", "--from", "BASE.INP"}, 2, bad.words}});
  }
}

// Two rows of the same title, the second of a rate of 0: the one that cannot be computed is told
// by its line, the title and the value that makes it so.
TEST_F(OfferRowsTest, AnOfferThatCannotBeComputedIsNamedByItsLineAndTitle) {
  CommandResult result = offers("title,rate\r\nSame,6\r\nSame,\"6,3:0\"\r\n");
  EXPECT_TRUE(result.exitedWith(1));
  EXPECT_EQ(result.err,
            "lendaxis: OFFERS.csv line 3 (Same): cannot be computed with a rate of 0 % in year 3; "
            "give each year a rate above 0\n");
  EXPECT_EQ(result.out, "");
}

// The forms a spreadsheet or a person writes give the offers of the plain numbers: a byte order
// mark, a principal with "$" and thousands commas, "%" after a rate, bare points and direct
// costs for year 1, and 0 for none.
TEST_F(OfferRowsTest, TakesTheFormsASpreadsheetWrites) {
  CommandResult written = offers(
      "\xEF\xBB\xBFtitle,principal,rate,origination_points,direct_costs\r\n"
      "A,\"$380,000\",6.5%,1.25,4200\r\n"
      "B,\"380,000\",7 %,0,1:$2800\r\n");
  CommandResult plain = offers(
      "title,principal,rate,origination_points,direct_costs\r\n"
      "A,380000,6.5,1:1.25,1:4200\r\n"
      "B,380000,7,Q,1:2800\r\n");
  ASSERT_TRUE(written.exitedWith(0)) << written.err;
  ASSERT_TRUE(plain.exitedWith(0)) << plain.err;
  EXPECT_EQ(written.err, "");
  EXPECT_EQ(written.out, plain.out);
}

// A rate that looks like a fraction, and a row's tax or inflation that the comparison under the
// control does not use: each row is warned of by its line and title, and its figures are those
// of the row as the warning reads it.
TEST_F(OfferRowsTest, WarnsOfAFractionalRateAndOfTaxOrInflationOutsideTheControl) {
  savePlan("TAX.INP", fixedRateLoan("Tax", 30, 240000, 6, 32, 2).plan());
  struct Warned {
    std::string file;
    std::vector<std::string> more;
    std::string warnings;
    std::string sameAs;  // the file the figures are the same as
  };
  const std::string control = "every offer is compared under the tax bracket and inflation of ";
  const Warned cases[] = {
      {"title,rate\r\nNorth,6.5\r\nHarbor,0.065\r\n",
       {},
       "lendaxis: OFFERS.csv line 3 (Harbor): rate 0.065 %; did you mean 6.5 %?\n",
       "title,rate\r\nNorth,6.5\r\nHarbor,0.065%\r\n"},
      {"title,rate,tax,inflation\r\nNorth,6.5,,\r\nHarbor,7,32,\r\n,7,24,5\r\nSouth,7,24,3\r\n",
       {},
       "lendaxis: OFFERS.csv line 3 (Harbor): tax not used: " + control +
           "OFFERS.csv line 2 (North), the first offer; --tax-from PLAN.INP chooses another\n"
           "lendaxis: OFFERS.csv line 4: inflation not used: " +
           control +
           "OFFERS.csv line 2 (North), the first offer; --tax-from PLAN.INP chooses another\n",
       "title,rate\r\nNorth,6.5\r\nHarbor,7\r\n,7\r\nSouth,7\r\n"},
      {"title,rate,tax,inflation\r\nNorth,6.5,24,3\r\nHarbor,7,28,4\r\nSouth,7,32,2\r\n",
       {"--tax-from", "TAX.INP"},
       "lendaxis: OFFERS.csv line 2 (North): tax and inflation not used: " + control +
           "TAX.INP, the plan of --tax-from\n"
           "lendaxis: OFFERS.csv line 3 (Harbor): tax and inflation not used: " +
           control + "TAX.INP, the plan of --tax-from\n",
       "title,rate\r\nNorth,6.5\r\nHarbor,7\r\nSouth,7\r\n"},
  };
  for (const Warned& warned : cases) {
    SCOPED_TRACE(warned.file);
    CommandResult result = offers(warned.file, warned.more);
    CommandResult same = offers(warned.sameAs, warned.more);
    ASSERT_TRUE(result.exitedWith(0)) << result.err;
    ASSERT_TRUE(same.exitedWith(0)) << same.err;
    EXPECT_EQ(result.err, warned.warnings);
    EXPECT_EQ(same.err, "");
    EXPECT_EQ(figures(result), figures(same));
  }
}

}  // namespace
