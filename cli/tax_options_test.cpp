/*
 * The option readers are tested at two levels. The first two tests parse argument lists and call
 * readTaxSavingRule and financeChargesOf directly, comparing values and problem texts. The others
 * run whole commands on three plan files that the fixture saves first, and read back the CSV, JSON
 * or text. The savings of report are pinned as dollar figures, and those of offers and compare are
 * then checked against report.
 */
#include "cli/tax_options.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "testing/command_fixture.h"
#include "testing/comparison_fixture.h"
#include "testing/csv_reader.h"
#include "testing/json_reader.h"
#include "testing/text_words.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr OptionSpec SPECS[] = {STANDARD_DEDUCTION_OPTION, OTHER_DEDUCTIONS_OPTION,
                                INTEREST_LIMIT_OPTION, FINANCE_CHARGES_OPTION};

// A parse problem fails the test without ending it, since a function that returns a value cannot
// use ASSERT; the empty fallback lets the caller go on.
CommandArguments argumentsOf(const std::vector<std::string_view>& given) {
  std::string problem;
  std::optional<CommandArguments> arguments = parseCommandArguments(given, SPECS, problem);
  EXPECT_TRUE(arguments) << problem;
  return arguments.value_or(CommandArguments{PlanFileNames({}), {}, {}});
}

// No options at all is a success without a rule (the first case), which is not the same as a rule
// of zeros (the fourth). Where --standard-deduction stands alone, the other two fields become 0
// and 750000.
TEST(TaxOptions, TheRuleIsTheOptionsWithTheirDefaults) {
  struct Case {
    std::vector<std::string_view> arguments;
    std::optional<TaxSavingRule> rule;
    std::string problem;
  };
  const Case cases[] = {
      {{}, std::nullopt, ""},
      {{"--standard-deduction", "32200"}, TaxSavingRule{32200, 0, 750000}, ""},
      {{"--standard-deduction=29200.50", "--other-deductions", "1.2E4", "--interest-limit", "1E6"},
       TaxSavingRule{29200.5f, 12000, 1000000},
       ""},
      {{"--standard-deduction", "0", "--interest-limit", "0"}, TaxSavingRule{0, 0, 0}, ""},
      {{"--other-deductions", "12000"},
       std::nullopt,
       "--other-deductions and --interest-limit go with --standard-deduction"},
      {{"--interest-limit", "500000"},
       std::nullopt,
       "--other-deductions and --interest-limit go with --standard-deduction"},
      {{"--standard-deduction", "-1"},
       std::nullopt,
       "--standard-deduction needs an amount of dollars, 0 or more '-1'"},
      {{"--standard-deduction", "32200", "--other-deductions", "$12,000"},
       std::nullopt,
       "--other-deductions needs an amount of dollars, 0 or more '$12,000'"},
      {{"--standard-deduction", "32200", "--interest-limit", "1E40"},
       std::nullopt,
       "--interest-limit needs an amount of dollars, 0 or more '1E40'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    std::optional<TaxSavingRule> rule;
    std::string problem;
    EXPECT_EQ(readTaxSavingRule(argumentsOf(c.arguments), rule, problem), c.problem.empty());
    EXPECT_EQ(problem, c.problem);
    // An ASSERT, because the lines below read both optionals: once the two agree, the check of
    // `rule` alone covers `c.rule` too.
    ASSERT_EQ(rule.has_value(), c.rule.has_value());
    if (!rule) continue;
    EXPECT_EQ(rule->standardDeduction, c.rule->standardDeduction);
    EXPECT_EQ(rule->otherDeductions, c.rule->otherDeductions);
    EXPECT_EQ(rule->interestLimit, c.rule->interestLimit);
  }
}

TEST(TaxOptions, FinanceChargesGoToThePlanFilesInOrder) {
  struct Case {
    std::string text;
    std::vector<std::optional<float>> charges;  // empty: refused
    std::string problem;
  };
  using Charges = std::vector<std::optional<float>>;
  // With three plans, a short list is filled up with nullopt, and empty pieces past the third plan
  // do not count: ",,,," has five pieces but no amount, while "1,2,3,4" has a fourth amount and no
  // plan to take it. The problem quotes the whole list when it is too long, but only the piece at
  // fault when that is not an amount.
  const Case cases[] = {
      {"1500,,-1100", Charges{1500.0f, std::nullopt, -1100.0f}, ""},
      {"1500", Charges{1500.0f, std::nullopt, std::nullopt}, ""},
      {",,,,", Charges{std::nullopt, std::nullopt, std::nullopt}, ""},
      {"1,2,3,4", {}, "--finance-charges has more amounts than there are plan files '1,2,3,4'"},
      {"1500,x", {}, "--finance-charges needs amounts of dollars, commas between 'x'"},
      {"1500;900", {}, "--finance-charges needs amounts of dollars, commas between '1500;900'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string problem;
    auto charges = financeChargesOf(argumentsOf({"--finance-charges", c.text}), 3, problem);
    EXPECT_EQ(problem, c.problem);
    EXPECT_EQ(charges.value_or(Charges{}), c.charges);
  }
}

// Three Loan Estimates for $380,000 over 30 years under a 24 % bracket and 2.7 % inflation: North
// 6.75 % without points and $4,200 of closing costs, Harbor 6.375 % with 1.25 points and $3,950,
// Summit 5.99 % with 2.5 points and $5,600.
class TaxOptionsCommandTest : public CommandTest {
 protected:
  TaxOptionsCommandTest() {
    struct Estimate {
      const char* file;
      float rate, points, costs;
    };
    // Only the first element names its type: that is enough to deduce the list's element type, and
    // the bare braces are then converted to it.
    for (const Estimate& e : {Estimate{"NORTH.INP", 6.75f, 0, 4200},
                              {"HARBOR.INP", 6.375f, 1.25f, 3950},
                              {"SUMMIT.INP", 5.99f, 2.5f, 5600}}) {
      savePlan(e.file, fixedRateLoan(e.file, 30, 380000, e.rate, 24, 2.7f)
                           .originationPoints(e.points)
                           .directCosts(e.costs)
                           .plan());
    }
  }
  // The output of a command that must succeed.
  std::string output(std::vector<std::string> arguments) const {
    CommandResult result = lendaxis(std::move(arguments));
    EXPECT_TRUE(result.exitedWith(0)) << result.err;
    return result.out;
  }
  // The format goes at the end of the caller's list, which should therefore not name one itself;
  // csv does the same.
  JsonValue json(std::vector<std::string> arguments) const {
    arguments.insert(arguments.end(), {"--format", "json"});
    std::optional<JsonValue> value = parseJson(output(std::move(arguments)));
    EXPECT_TRUE(value);
    return value.value_or(JsonValue{});
  }
  CsvRecords csv(std::vector<std::string> arguments) const {
    arguments.insert(arguments.end(), {"--format", "csv"});
    std::optional<CsvRecords> records = parseCsv(output(std::move(arguments)));
    EXPECT_TRUE(records);
    // The fallback is one empty record rather than none, so that a caller that takes [0] as the
    // header still has something to read.
    return records.value_or(CsvRecords{{}});
  }
};

// Without --interest-limit the limit is the default $750,000, above the $380,000 of each loan, so
// it cuts off no interest where this list is used alone.
const std::vector<std::string> MARRIED = {"--standard-deduction", "32200", "--other-deductions",
                                          "12000"};

std::vector<std::string> with(std::vector<std::string> arguments,
                              const std::vector<std::string>& more) {
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

// report computes every plan by the rule: Summit's buyer saves $2,864.41 in year 1 and $384.42 in
// year 2; the JSON names the rule, the page says it, and the text, F's report, refuses it.
TEST_F(TaxOptionsCommandTest, ReportComputesByTheRule) {
  // Without the rule, year 1 saves $7,712.41. The standard deduction exceeds the other deductions
  // by 32,200 - 12,000 = $20,200, and that much of the interest and points saves nothing: at 24 %
  // this takes away $4,848.00 and leaves $2,864.41. In year 2 the gap has grown by 2.7 % to
  // $20,745.40, and the $9,500 of points, deducted in year 1, no longer add to the interest.
  std::vector<std::string> saving =
      csvColumn(csv(with({"report", "SUMMIT.INP"}, MARRIED)), "tax_saving_dollars");
  ASSERT_EQ(saving.size(), 30u);
  EXPECT_EQ(saving[0], "2864.41");
  EXPECT_EQ(saving[1], "384.42");
  EXPECT_EQ(csvColumn(csv({"report", "SUMMIT.INP"}), "tax_saving_dollars")[0], "7712.41");

  JsonValue report = json(with({"report", "SUMMIT.INP"}, MARRIED));
  const JsonValue& rule = report["tax_saving_rule"];
  EXPECT_EQ(rule["standard_deduction_dollars"].text, "32200");
  EXPECT_EQ(rule["other_deductions_dollars"].text, "12000");
  EXPECT_EQ(rule["interest_limit_dollars"].text, "750000");
  // Without the options the rule is null.
  JsonValue plain = json({"report", "SUMMIT.INP"});
  // Presence is asserted apart from the kind: the key must be there with a null value, not be left
  // out.
  ASSERT_TRUE(plain.has("tax_saving_rule"));
  EXPECT_EQ(plain["tax_saving_rule"].kind, JsonValue::Kind::Null);
  EXPECT_THAT(output(with({"report", "SUMMIT.INP", "--format", "html"}, MARRIED)),
              HasSubstr("Tax saving above a standard deduction of $32,200, with $12,000 of "
                        "other deductions"));
  // The first command names no format and so asks for the text; the second names csv, where the
  // rule is allowed, so that the missing --standard-deduction is the one thing wrong with it.
  expectRefusals("report", {{with({"SUMMIT.INP"}, MARRIED), 2,
                             "lendaxis: the tax saving options are for csv, json, svg and html: "
                             "the text is F's report\n" +
                                 USAGE_HINT_LINE},
                            {{"SUMMIT.INP", "--format", "csv", "--other-deductions", "12000"},
                             2,
                             "lendaxis: --other-deductions and --interest-limit go with "
                             "--standard-deduction\n" +
                                 USAGE_HINT_LINE}});
}

// offers and compare take each plan's saving by the rule as report gives it, in their CSV
// (tax_saving_dollars, plan_a_ and plan_b_tax_saving_dollars), and state the rule.
TEST_F(TaxOptionsCommandTest, OffersAndCompareUseTheSavingsReportGives) {
  const std::vector<std::string> files = {"NORTH.INP", "HARBOR.INP", "SUMMIT.INP"};
  CsvRecords offers = csv(with({"offers", "NORTH.INP", "HARBOR.INP", "SUMMIT.INP"}, MARRIED));
  std::vector<std::string> offered = csvColumn(offers, "tax_saving_dollars");
  // Three offers of 30 years each: offer k has the rows 30k to 30k + 29, so Summit's (k = 2) are
  // 60 to 89. `files` must keep the order of the command line.
  ASSERT_EQ(offered.size(), 90u);
  for (std::size_t k = 0; k < files.size(); ++k) {
    SCOPED_TRACE(files[k]);
    std::vector<std::string> reported =
        csvColumn(csv(with({"report", files[k]}, MARRIED)), "tax_saving_dollars");
    EXPECT_EQ(std::vector<std::string>(offered.begin() + 30 * k, offered.begin() + 30 * (k + 1)),
              reported);
  }
  CsvRecords compared = csv(with({"compare", "HARBOR.INP", "SUMMIT.INP"}, MARRIED));
  EXPECT_EQ(csvColumn(compared, "plan_a_tax_saving_dollars"),
            csvColumn(csv(with({"report", "HARBOR.INP"}, MARRIED)), "tax_saving_dollars"));
  EXPECT_EQ(csvColumn(compared, "plan_b_tax_saving_dollars"),
            csvColumn(csv(with({"report", "SUMMIT.INP"}, MARRIED)), "tax_saving_dollars"));
  // Without the rule the CSV has no such columns.
  const std::vector<std::string> header = csv({"compare", "HARBOR.INP", "SUMMIT.INP"})[0];
  EXPECT_EQ(std::find(header.begin(), header.end(), "plan_a_tax_saving_dollars"), header.end());

  // Both net costs at a horizon are the offers' net costs by the same rule.
  JsonValue ranked = json(with({"offers", "HARBOR.INP", "SUMMIT.INP", "--horizon", "7"}, MARRIED));
  JsonValue pair = json(with({"compare", "HARBOR.INP", "SUMMIT.INP", "--horizon", "7"}, MARRIED));
  EXPECT_EQ(pair["tax_saving_rule"]["standard_deduction_dollars"].text, "32200");
  EXPECT_EQ(ranked["tax_saving_rule"]["other_deductions_dollars"].text, "12000");
  // SUMMIT.INP is plan B to compare and the second file to offers, hence index 1. The two cents
  // leave room for rounding, as both figures are read back from text.
  EXPECT_NEAR(std::stod(pair["horizon"]["plan_b_net_cost_today_dollars"].text),
              std::stod(ranked["offers"][1]["net_cost_today_dollars"].text), 0.02);
  for (const char* format : {"summary", "text"}) {
    EXPECT_THAT(
        words(output(with({"compare", "HARBOR.INP", "SUMMIT.INP", "--format", format}, MARRIED))),
        HasSubstr("Tax saving above a standard deduction of $32,200, with $12,000 of "
                  "other deductions (both grow with inflation from year 1)"));
  }
  // A limit of $300,000 is below the $380,000 borrowed, so here it does bind. MARRIED, appended
  // after it, brings the --standard-deduction it needs: the order of the options does not matter.
  EXPECT_THAT(words(output(with(
                  {"offers", "HARBOR.INP", "SUMMIT.INP", "--interest-limit", "300000"}, MARRIED))),
              HasSubstr("on the interest and points of the first $300,000 of the balance."));
}

// The finance charges give an offer the APR its Loan Estimate states: Harbor's $1,500 give
// 6.534 %, where all its closing costs give 6.597 %. The table shows the Loan Estimate's APR where
// every offer has it, and marks each offer's kind where some have it.
TEST_F(TaxOptionsCommandTest, FinanceChargesGiveTheLoanEstimatesApr) {
  // The empty first piece leaves North without a charge, so just one of the two offers has a Loan
  // Estimate's APR and the table has to mark the kinds.
  JsonValue some = json({"offers", "NORTH.INP", "HARBOR.INP", "--finance-charges", ",1500"});
  EXPECT_EQ(some["offers"][0]["loan_estimate_apr_percent"].kind, JsonValue::Kind::Null);
  // Harbor's 1.25 points are $4,750. With the $1,500 they make $6,250 of charges, which gives
  // 6.534 %; with the whole $3,950 they make $8,700, which gives 6.597 %.
  EXPECT_NEAR(std::stod(some["offers"][1]["loan_estimate_apr_percent"].text), 6.534, 0.0005);
  EXPECT_NEAR(std::stod(some["offers"][1]["apr_percent"].text), 6.597, 0.0005);
  std::string marked = output({"offers", "NORTH.INP", "HARBOR.INP", "--finance-charges", ",1500"});
  EXPECT_THAT(marked, HasSubstr(" 6.534% LE "));
  EXPECT_THAT(marked, HasSubstr("% all "));
  EXPECT_THAT(flowed(marked), HasSubstr("all with all closing costs, higher than a Loan "
                                        "Estimate's APR"));

  // From an offers file's finance_charges column, the same.
  directory.write("LE.csv",
                  "title,rate,origination_points,direct_costs,finance_charges\r\n"
                  "North,6.75,Q,1:4200,1000\r\nHarbor,6.375,1:1.25,1:3950,1500\r\n");
  // Both rows of the file have a finance charge, so the heading names the kind of APR once and no
  // row carries a mark.
  std::string all = output({"offers", "--offers", "LE.csv", "--from", "NORTH.INP"});
  EXPECT_THAT(all, HasSubstr("APR (as on the"));
  EXPECT_THAT(all, HasSubstr("Loan Estimate)"));
  EXPECT_THAT(all, HasSubstr(" 6.534% "));
  EXPECT_THAT(all, Not(HasSubstr(" LE ")));
  EXPECT_THAT(all, Not(HasSubstr("APR kept")));
  directory.write("BAD.csv", "title,rate,finance_charges\r\nA,6.5,\r\nB,7,\"1,500\"\r\n");
  expectRefusals(
      "offers",
      {{{"--offers", "BAD.csv", "--from", "NORTH.INP"},
        2,
        "lendaxis: BAD.csv line 3 (B): finance_charges: not an amount of dollars\n"},
       {{"NORTH.INP", "HARBOR.INP", "--finance-charges", "1,2,3"},
        2,
        "lendaxis: --finance-charges has more amounts than there are plan files '1,2,3'\n" +
            USAGE_HINT_LINE}});
}

}  // namespace
