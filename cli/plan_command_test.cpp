#include "cli/plan_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "cli/plan_options.h"
#include "entry/input_review.h"
#include "entry/input_sequence.h"
#include "file_screens/plan_file.h"
#include "help/messages.h"
#include "testing/command_fixture.h"
#include "testing/sample_plans.h"

namespace {

std::string pairsText(const Changes& changes) {
  std::string text;
  for (const Typed& typed : changes) {
    if (!text.empty()) text += ',';
    text += std::string(typed.year) + ":" + typed.value;
  }
  return text;
}

// The plan command's options for the answers a user types at the screens; a schedule skipped
// with Q at once is left out, as a plan begun anew stores it so.
std::vector<std::string> planArguments(const SamplePlan& sample) {
  std::vector<std::string> arguments = {"plan",           "-o",          sample.fileName,
                                        "--title",        sample.title,  "--years",
                                        sample.loanYears, "--principal", sample.principal};
  auto schedule = [&](const char* option, std::string first, const Changes& changes) {
    std::string pairs = pairsText(changes);
    if (first == "Q" && pairs.empty()) return;
    arguments.insert(arguments.end(), {option, first + (pairs.empty() ? "" : "," + pairs)});
  };
  auto oneTime = [&](const char* option, const Changes& changes) {
    if (!changes.empty()) arguments.insert(arguments.end(), {option, pairsText(changes)});
  };
  schedule("--rate", sample.interestRate, sample.interestChanges);
  schedule("--tax", sample.taxBracket, sample.taxChanges);
  oneTime("--origination-points", sample.originationPoints);
  oneTime("--refinance-points", sample.refinancePoints);
  oneTime("--direct-costs", sample.directCosts);
  schedule("--inflation", sample.inflationRate, sample.inflationChanges);
  return arguments;
}

std::string readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PlanCommandTest : public CommandTest {
 protected:
  // `lendaxis plan` for the sample's answers; the bytes it wrote.
  std::string planCommandBytes(const SamplePlan& sample) {
    CommandResult result = lendaxis(planArguments(sample));
    EXPECT_TRUE(result.exitedWith(0)) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    std::string bytes = directory.read(sample.fileName);
    std::filesystem::remove(directory.file(sample.fileName));
    return bytes;
  }
};

TEST_F(PlanCommandTest, EachSamplePlanFromTheAnswersTypedForIt) {
  const std::filesystem::path examples = std::filesystem::path(LENDAXIS_SOURCE_DIR) / "examples";
  for (const SamplePlan& sample : samplePlans()) {
    SCOPED_TRACE(sample.fileName);
    std::string committed = readBytes(examples / sample.fileName);
    ASSERT_FALSE(committed.empty());
    EXPECT_EQ(planCommandBytes(sample), committed);
  }
}

// Answers that take the screens' rules further: changes, points and costs in later years, a year
// given twice, year 1 given again in the schedule, years beyond the loan's length, the value
// 1000000 that completion takes for a year not given, blanks, signs, exponents, a number with
// text after it, Q in small letters, and titles with commas, quotes and none (first, as ENTER
// alone keeps the title in memory).
const SamplePlan TYPED_PLANS[] = {
    {.fileName = "SHORT.INP",
     .title = "",
     .loanYears = "1",
     .principal = "12000 dollars",
     .interestRate = "0",
     .taxBracket = "q",
     .inflationRate = "2",
     .inflationChanges = {{"5e0", "2.5"}}},
    {.fileName = "LATER.INP",
     .title = "Later years, \"quoted\", with commas",
     .loanYears = " 20 ",
     .principal = "1.5E5",
     .interestRate = "+7.125",
     .interestChanges = {{"3", "8"}, {"3", "8.5"}, {"1", "6.75"}, {"45", "9"}, {"10", "1000000"}},
     .taxBracket = "28",
     .taxChanges = {{"12", "33"}, {"5", "0"}},
     .originationPoints = {{"1", ".5"}, {"7", "1.25"}},
     .refinancePoints = {{"6", "2"}, {"60", "-1"}},
     .directCosts = {{"1", "1D3"}, {"6", "  2500"}, {"6", "2600"}, {"33", "7"}},
     .inflationRate = "3.5",
     .inflationChanges = {{"2", "4"}, {"15", "-0.5"}}},
    {.fileName = "LONG.INP",
     .title = "Sixty years",
     .loanYears = "6E1",
     .principal = "-5",
     .interestRate = "1E1",
     .interestChanges = {{"60", "0"}},
     .taxBracket = "0",
     .taxChanges = {{"2", "1"}},
     .directCosts = {{"60", "1.5e6"}},
     .inflationRate = "q"},
};

TEST_F(PlanCommandTest, IsWhatTheSaveCommandWritesForTheSameAnswersAtTheScreens) {
  for (const SamplePlan& sample : TYPED_PLANS) {
    SCOPED_TRACE(sample.fileName);
    std::string typed = typedAndSaved(program, screen, directory, sample);
    ASSERT_FALSE(typed.empty());
    std::filesystem::remove(directory.file(sample.fileName));
    EXPECT_EQ(planCommandBytes(sample), typed);
    program.names = {};
  }
}

TEST_F(PlanCommandTest, WithFromKeepsWhatIsNotGivenAsTheChangeCommandDoes) {
  savePlan("BASE.INP", sixtyYearPlan());
  ASSERT_TRUE(readPlanFile(program, "BASE.INP", true));
  program.flags.returnToMenu = true;
  for (const char* typed : {"6", "10", "7", "Q"}) screen.typeLine(typed);
  runInputScreens(program, 3);
  for (const char* typed : {"3", "500", "Q"}) screen.typeLine(typed);
  runInputScreens(program, 7);
  ASSERT_TRUE(writePlanFile(program, "CHANGED.INP"));

  CommandResult changed = lendaxis({"plan", "-o", "NEW.INP", "--from", "BASE.INP", "--rate",
                                    "6,10:7", "--direct-costs", "3:500", "--title", ""});
  ASSERT_TRUE(changed.exitedWith(0)) << changed.err;
  EXPECT_EQ(directory.read("NEW.INP"), directory.read("CHANGED.INP"));

  // A new length leaves the schedules and the title; the plan may be its own base.
  screen.typeLine("10");
  runInputScreens(program, 1);
  ASSERT_TRUE(writePlanFile(program, "SHORTER.INP"));
  CommandResult shorter = lendaxis({"plan", "-o", "NEW.INP", "--from", "NEW.INP", "--years", "10"});
  ASSERT_TRUE(shorter.exitedWith(0)) << shorter.err;
  EXPECT_EQ(directory.read("NEW.INP"), directory.read("SHORTER.INP"));
  EXPECT_EQ(screen.keysLeft(), 0u);
}

std::string refused(std::string_view option, std::string_view reason) {
  return "lendaxis: " + std::string(option) + ": " + std::string(reason) + "\n";
}

std::vector<std::string> withRequired(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {"--years", "30", "--principal", "100000", "--rate", "5"});
  return arguments;
}

TEST_F(PlanCommandTest, RefusesWhatTheScreensRefuseAndWritesNothing) {
  using namespace message;
  const std::string entryLimit = maximumEntryLine(), valueLimit = maximumValueLine();
  std::vector<Refusal> refusals = {
      {withRequired({"--principal", "60,000"}), 2, refused("--principal", REDO_FROM_START)},
      {withRequired({"--years", "\"30\" 5"}), 2, refused("--years", REDO_FROM_START)},
      {withRequired({"--rate", "1e39"}), 2, refused("--rate", REDO_FROM_START)},
      {withRequired({"--years", "0"}), 2, refused("--years", LOAN_LENGTH_RETRY)},
      {withRequired({"--years", "2.5"}), 2, refused("--years", LOAN_LENGTH_RETRY)},
      {withRequired({"--years", "thirty"}), 2, refused("--years", LOAN_LENGTH_RETRY)},
      {withRequired({"--years", "61"}), 2, refused("--years", entryLimit)},
      {withRequired({"--rate", "5,0:6"}), 2, refused("--rate", YEAR_RETRY)},
      {withRequired({"--inflation", "3,2.5:4"}), 2, refused("--inflation", YEAR_RETRY)},
      {withRequired({"--rate", "5,61:6"}), 2, refused("--rate", entryLimit)},
      {withRequired({"--tax", "28,61:30"}), 2, refused("--tax", valueLimit)},
      {withRequired({"--origination-points", "2:x"}), 2,
       refused("--origination-points", REDO_FROM_START)},
      {withRequired({"--tax", "0.28"}), 2, refused("--tax", NON_DECIMAL)},
      {withRequired({"--tax", "28,5:-3"}), 2, refused("--tax", NON_DECIMAL)},
      {withRequired({"--direct-costs", "1:450,5"}), 2,
       refused("--direct-costs", YEAR_WITHOUT_VALUE)},
      {withRequired({"--refinance-points", "3: "}), 2,
       refused("--refinance-points", YEAR_WITHOUT_VALUE)},
      {withRequired({"--tax", "Q,5:28"}), 2, refused("--tax", NOTHING_AFTER_Q)},
      {withRequired({"--refinance-points", "1:2,q,3:1"}), 2,
       refused("--refinance-points", NOTHING_AFTER_Q)},
      {withRequired({"--principal", "h"}), 2, refused("--principal", HELP_IS_NO_VALUE)},
      {withRequired({"--rate", "5,H:6"}), 2, refused("--rate", HELP_IS_NO_VALUE)},
      {withRequired({"--title", "two\nlines"}), 2, refused("--title", NOT_TYPABLE)},
      {withRequired({"--title", std::string(MAX_ANSWER_LENGTH + 1, 'x')}), 2,
       refused("--title", NOT_TYPABLE)},
      // The first refusal in the screens' order is the one told.
      {withRequired({"--inflation", "x:1", "--years", "0"}), 2,
       refused("--years", LOAN_LENGTH_RETRY)},
      {{"--years", "30", "--rate", "5"},
       2,
       "lendaxis: missing option '--principal'\n" + USAGE_HINT_LINE},
      {withRequired({"--points", "1:2"}), 2,
       "lendaxis: unknown option '--points'\n" + USAGE_HINT_LINE},
      {withRequired({"EXTRA.INP"}), 2,
       "lendaxis: unexpected argument 'EXTRA.INP'\n" + USAGE_HINT_LINE},
      {withRequired({"--from", "NOPE.INP"}), 1, "lendaxis: NOPE.INP: " + NOT_FOUND_CAUSE},
  };
  expectRefusals("plan", refusals);

  CommandResult noOutput = lendaxis({"plan", "--years", "30", "--principal", "1", "--rate", "5"});
  EXPECT_TRUE(noOutput.exitedWith(2));
  EXPECT_EQ(noOutput.err, "lendaxis: missing option '-o'\n" + USAGE_HINT_LINE);
}

// The inputs as another command gives them: names with "_" or "-", refused under the name given.
TEST(PlanOptions, TakeEitherSpellingAndNameARefusalAsGiven) {
  LoanPlan base = fifteenYearPlan();
  PlanOptionRefusal refusal;
  std::optional<LoanPlan> underscored = applyPlanOptions(
      base, {{"direct_costs", "2:75"}, {"origination_points", "1:3"}}, true, refusal);
  std::optional<LoanPlan> dashed = applyPlanOptions(
      base, {{"direct-costs", "2:75"}, {"origination-points", "1:3"}}, true, refusal);
  ASSERT_TRUE(underscored && dashed);
  EXPECT_EQ(planFileBytes(*underscored), planFileBytes(*dashed));
  EXPECT_EQ(underscored->directCosts[2], 75.0f);
  EXPECT_EQ(underscored->interestRate, base.interestRate);

  EXPECT_FALSE(applyPlanOptions(base, {{"refinance_points", "0:1"}}, true, refusal));
  EXPECT_EQ(refusal.option, "refinance_points");
  EXPECT_EQ(refusal.reason, message::YEAR_RETRY);
  EXPECT_FALSE(applyPlanOptions(base, {{"lender", "ACME"}}, true, refusal));
  EXPECT_EQ(refusal.option, "lender");
  EXPECT_EQ(refusal.reason, message::UNKNOWN_PLAN_INPUT);
}

}  // namespace
