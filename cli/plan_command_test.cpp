/*
 * Checks that the plan command writes, byte for byte, the file that the interactive screens save
 * for the same answers, and that it refuses bad values with a useful message. Answers are held as
 * sample plans, which one helper turns into command options and another types at the screens. The
 * rest of the tests compare two command lines that should write the same file, or call the option
 * parser directly. Files are read back from the fixture's directory, so tests that reuse a name
 * remove or overwrite the earlier file first.
 */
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

// Joins the changes in the form the options take: year 3 at 8 and year 10 at 9 become `3:8,10:9`.
// Years and values stay as typed, blanks and exponents included, so that the command has to read
// them itself. No changes give an empty text.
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
  // A schedule starts with its value for year 1, and the changes follow: 3.5 with a change to 4 in
  // year 2 gives `3.5,2:4`.
  auto schedule = [&](const char* option, std::string first, const Changes& changes) {
    std::string pairs = pairsText(changes);
    // Only a capital Q leaves the option out. The small q in the typed plans below is passed on,
    // so the command's own reading of it is tested too.
    if (first == "Q" && pairs.empty()) return;
    arguments.insert(arguments.end(), {option, first + (pairs.empty() ? "" : "," + pairs)});
  };
  // Points and costs have no starting value, so the option is the pairs alone and is left out if
  // there are none.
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

// Binary mode keeps the line ends as they are stored. A file that cannot be opened gives an empty
// string, which the caller must rule out before comparing.
std::string readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PlanCommandTest : public CommandTest {
 protected:
  // `lendaxis plan` for the sample's answers; the bytes it wrote.
  std::string planCommandBytes(const SamplePlan& sample) {
    // A successful run is silent: the plan goes to the -o file, and these answers give rise to no
    // warning.
    CommandResult result = lendaxis(planArguments(sample));
    EXPECT_TRUE(result.exitedWith(0)) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    std::string bytes = directory.read(sample.fileName);
    // Removed once read, so that a later run which wrote nothing could not pass by means of this
    // file.
    std::filesystem::remove(directory.file(sample.fileName));
    return bytes;
  }
};

TEST_F(PlanCommandTest, EachSamplePlanFromTheAnswersTypedForIt) {
  // The expected files come from the source tree, whose path the build supplies as a macro, and
  // not from the test's own directory.
  const std::filesystem::path examples = std::filesystem::path(LENDAXIS_SOURCE_DIR) / "examples";
  for (const SamplePlan& sample : samplePlans()) {
    SCOPED_TRACE(sample.fileName);
    std::string committed = readBytes(examples / sample.fileName);
    // An empty text here means that the example is missing or unreadable, which is reported as
    // such and not as a difference in bytes.
    ASSERT_FALSE(committed.empty());
    EXPECT_EQ(planCommandBytes(sample), committed);
  }
}

// Answers that take the screens' rules further: changes, points and costs in later years, a year
// given twice, year 1 given again in the schedule, years beyond the loan's length, the value
// 1000000 that completion takes for a year not given, blanks, signs, exponents (E and D), Q in
// small letters, and titles with commas, quotes and none (first, as ENTER alone keeps the title
// in memory).
const SamplePlan TYPED_PLANS[] = {
    {.fileName = "SHORT.INP",
     .title = "",
     .loanYears = "1",
     .principal = "12000",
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
    // The screens write under the same file name as the command, so their bytes are taken first
    // and the file removed. What planCommandBytes then reads can only come from the command.
    std::string typed = typedAndSaved(program, screen, directory, sample);
    ASSERT_FALSE(typed.empty());
    std::filesystem::remove(directory.file(sample.fileName));
    EXPECT_EQ(planCommandBytes(sample), typed);
    // The program object lives on from one sample to the next, so its names are cleared before the
    // next plan is typed.
    program.names = {};
  }
}

TEST_F(PlanCommandTest, WithFromKeepsWhatIsNotGivenAsTheChangeCommandDoes) {
  savePlan("BASE.INP", sixtyYearPlan());
  // The same base is loaded into the interactive program and given to the command with --from, and
  // each then gets the same changes.
  ASSERT_TRUE(readPlanFile(program, "BASE.INP", true));
  program.flags.returnToMenu = true;
  // The lines are queued before the screen that reads them runs. These are a first rate of 6, a
  // change to 7 in year 10 and Q to end, the same as `--rate 6,10:7` below.
  for (const char* typed : {"6", "10", "7", "Q"}) screen.typeLine(typed);
  runInputScreens(program, 3);
  // A cost of 500 in year 3 and Q to end, as `--direct-costs 3:500`.
  for (const char* typed : {"3", "500", "Q"}) screen.typeLine(typed);
  runInputScreens(program, 7);
  ASSERT_TRUE(writePlanFile(program, "CHANGED.INP"));

  // The title screen was not run for CHANGED.INP, yet the files must agree, so an empty --title
  // keeps the title of the base.
  CommandResult changed = lendaxis({"plan", "-o", "NEW.INP", "--from", "BASE.INP", "--rate",
                                    "6,10:7", "--direct-costs", "3:500", "--title", ""});
  ASSERT_TRUE(changed.exitedWith(0)) << changed.err;
  EXPECT_EQ(directory.read("NEW.INP"), directory.read("CHANGED.INP"));

  // A new length leaves the schedules and the title; the plan may be its own base.
  screen.typeLine("10");
  // The program still holds the changed plan, so the new length comes on top of the earlier
  // changes, just as the second command starts from the NEW.INP that the first one wrote.
  runInputScreens(program, 1);
  ASSERT_TRUE(writePlanFile(program, "SHORTER.INP"));
  CommandResult shorter = lendaxis({"plan", "-o", "NEW.INP", "--from", "NEW.INP", "--years", "10"});
  ASSERT_TRUE(shorter.exitedWith(0)) << shorter.err;
  EXPECT_EQ(directory.read("NEW.INP"), directory.read("SHORTER.INP"));
  // Each line typed was read by a screen. A key left over would mean that the screens asked for
  // less than this test supposes.
  EXPECT_EQ(screen.keysLeft(), 0u);
}

// Puts valid required options in front of those of a case. An option given twice counts as given
// last, so a case can still replace one of them with a bad value.
std::vector<std::string> withRequired(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {"--years", "30", "--principal", "100000", "--rate", "5"});
  return arguments;
}

// Every input with a value that is not wholly a number, a comma within a number, a year out of
// its range and the rest: each named with its option and its value as given, why, and what to
// give; nothing is written.
TEST_F(PlanCommandTest, RefusesWhatIsNotWhollyANumberAndSaysWhatToGive) {
  using namespace message;
  // Made into strings so that they can be joined to the text around them with +.
  const std::string rate(GIVE_RATE), costs(GIVE_DIRECT_COSTS), points(GIVE_POINTS);
  const std::string notANumber(NOT_A_NUMBER), noYear(YEAR_OUT_OF_RANGE);
  // Each case has its arguments, the exit status and pieces of the expected message. The comma
  // cases show how an entry is judged: `6,5` is met with the advice to write 6.5 and `4,200` with
  // 4200, while in `6.5,6` and `1:450,5` the part after the comma is refused as a change without a
  // year. Lengths and years are tried at 0 and 61, either side of 1 to 60. Status 1 appears only
  // for the base plan that cannot be opened.
  std::vector<WordedRefusal> refusals = {
      {withRequired({"--years", "thirty"}), 2, {"--years 'thirty': " + notANumber, "e.g. 30"}},
      {withRequired({"--years", "\"30\" 5"}), 2, {"--years '\"30\" 5': " + notANumber}},
      {withRequired({"--years", "0"}), 2, {"--years '0': ", std::string(LENGTH_OUT_OF_RANGE)}},
      {withRequired({"--years", "2.5"}), 2, {"'2.5': ", std::string(LENGTH_OUT_OF_RANGE)}},
      {withRequired({"--years", "61"}), 2, {"'61': ", std::string(LENGTH_OUT_OF_RANGE)}},
      {withRequired({"--principal", "12000 dollars"}),
       2,
       {"--principal '12000 dollars': " + notANumber, "380,000"}},
      {withRequired({"--principal", "60,00"}),
       2,
       {"--principal '60,00': " + notANumber, "$380,000"}},
      {withRequired({"--principal", "h"}), 2, {"--principal 'h': " + notANumber}},
      {withRequired({"--principal", "1e39"}),
       2,
       {"--principal '1e39': ", std::string(NUMBER_TOO_LARGE)}},
      {withRequired({"--rate", "abc"}), 2, {"--rate 'abc': " + notANumber + "; " + rate}},
      {withRequired({"--rate", ""}), 2, {"--rate '': " + notANumber}},
      {withRequired({"--rate", "Q"}), 2, {"--rate 'Q': " + notANumber}},
      {withRequired({"--rate", "5:6"}), 2, {"--rate '5:6': " + notANumber}},
      {withRequired({"--rate", "6,5"}), 2, {"--rate '6,5': write 6.5, not 6,5"}},
      {withRequired({"--rate", "6.5,6"}), 2, {"'6' is " + std::string(NOT_A_CHANGE), rate}},
      {withRequired({"--rate", "5,0:6"}), 2, {"--rate '5,0:6': '0' is " + noYear, rate}},
      {withRequired({"--rate", "5,61:6"}), 2, {"'61' is " + noYear}},
      {withRequired({"--rate", "5,H:6"}), 2, {"'H' is " + noYear}},
      {withRequired({"--rate", "5,6:x"}), 2, {"--rate '5,6:x': 'x' is " + notANumber}},
      {withRequired({"--rate", "1e39"}), 2, {"'1e39': ", std::string(NUMBER_TOO_LARGE)}},
      {withRequired({"--tax", "x"}), 2, {"--tax 'x': " + notANumber, std::string(GIVE_TAX)}},
      {withRequired({"--tax", "0.28"}),
       2,
       {"--tax '0.28': a fraction; write 28 for a bracket of 28 %"}},
      {withRequired({"--tax", "28,5:-3"}), 2, {"'-3' is " + std::string(NEGATIVE_BRACKET)}},
      {withRequired({"--tax", "Q,5:28"}), 2, {"--tax 'Q,5:28': " + std::string(NOTHING_AFTER_Q)}},
      {withRequired({"--inflation", "x"}),
       2,
       {"--inflation 'x': " + notANumber, std::string(GIVE_INFLATION)}},
      {withRequired({"--inflation", "3,2.5:4"}), 2, {"'2.5' is " + noYear}},
      {withRequired({"--inflation", "3,4"}), 2, {"write 3.4, not 3,4"}},
      {withRequired({"--origination-points", "x"}),
       2,
       {"--origination-points 'x': " + notANumber, points}},
      {withRequired({"--origination-points", "2:x"}), 2, {"'x' is " + notANumber, points}},
      {withRequired({"--origination-points", "1:1,5"}), 2, {"write 1.5, not 1,5"}},
      {withRequired({"--refinance-points", "x"}), 2, {"--refinance-points 'x': " + notANumber}},
      {withRequired({"--refinance-points", "3: "}),
       2,
       {"'3: ': " + std::string(YEAR_WITHOUT_VALUE)}},
      {withRequired({"--refinance-points", "0:1"}), 2, {"'0' is " + noYear}},
      {withRequired({"--refinance-points", "1:2,q,3:1"}), 2, {std::string(NOTHING_AFTER_Q)}},
      {withRequired({"--direct-costs", "x"}), 2, {"--direct-costs 'x': " + notANumber, costs}},
      {withRequired({"--direct-costs", "1:4,200"}),
       2,
       {"--direct-costs '1:4,200': write 4200, not 4,200"}},
      {withRequired({"--direct-costs", "4,200"}), 2, {"write 4200, not 4,200"}},
      {withRequired({"--direct-costs", "1:$4,200"}), 2, {"write $4200, not $4,200"}},
      {withRequired({"--direct-costs", "1:450,5"}),
       2,
       {"'5' is " + std::string(NOT_A_CHANGE), costs}},
      {withRequired({"--title", "two\nlines"}), 2, {"--title: " + std::string(NOT_TYPABLE)}},
      {withRequired({"--title", std::string(MAX_ANSWER_LENGTH + 1, 'x')}),
       2,
       {"--title: " + std::string(NOT_TYPABLE)}},
      // The first refusal in the screens' order is the one told.
      {withRequired({"--inflation", "x:1", "--years", "0"}), 2, {"--years '0'"}},
      {{"--years", "30", "--rate", "5"}, 2, {"missing option '--principal'"}},
      {withRequired({"--points", "1:2"}), 2, {"unknown option '--points'"}},
      {withRequired({"EXTRA.INP"}), 2, {"unexpected argument 'EXTRA.INP'"}},
      {withRequired({"--from", "NOPE.INP"}),
       1,
       {"cannot open NOPE.INP: No such file or directory"}},
  };
  expectWordedRefusals("plan", refusals);

  // The other required options are present and valid, so the missing -o is the only thing to
  // refuse. The whole error text is compared here, with the hint line.
  CommandResult noOutput = lendaxis({"plan", "--years", "30", "--principal", "1", "--rate", "5"});
  EXPECT_TRUE(noOutput.exitedWith(2));
  EXPECT_EQ(noOutput.err, "lendaxis: missing option '-o'\n" + USAGE_HINT_LINE);
}

// What a person writes beside the number: "%" after a percentage, "$" before dollars, thousands
// commas in the principal, blanks; a bare value of points or direct costs for year 1, and 0 for
// none. Each writes the plan file of the number alone.
TEST_F(PlanCommandTest, TakesTheNumberAsAPersonWritesIt) {
  // Two spellings of one option that must write the same file: as a person might put it, and the
  // bare form.
  struct Same {
    std::vector<std::string> written, plain;
  };
  // Commas can group thousands in the principal because it is a single number. In points and costs
  // a comma separates entries, so those amounts have none. A value without a year is for year 1,
  // so `1.25%,5:0.5` equals `1:1.25,5:0.5`, and 0 alone equals Q.
  const Same cases[] = {
      {{"--principal", "380,000"}, {"--principal", "380000"}},
      {{"--principal", "$1,234,567.50"}, {"--principal", "1234567.5"}},
      {{"--principal", " $380000 "}, {"--principal", "380000"}},
      {{"--rate", "6.5%,6:7.25 %"}, {"--rate", "6.5,6:7.25"}},
      {{"--tax", " 24 % "}, {"--tax", "24"}},
      {{"--inflation", "0.5%"}, {"--inflation", "0.5"}},
      {{"--origination-points", "1.25"}, {"--origination-points", "1:1.25"}},
      {{"--origination-points", "1.25%,5:0.5"}, {"--origination-points", "1:1.25,5:0.5"}},
      {{"--refinance-points", "0"}, {"--refinance-points", "Q"}},
      {{"--direct-costs", "4200"}, {"--direct-costs", "1:4200"}},
      {{"--direct-costs", "$4200,5:$800"}, {"--direct-costs", "1:4200,5:800"}},
      {{"--direct-costs", "0"}, {"--direct-costs", "Q"}},
  };
  for (const Same& same : cases) {
    SCOPED_TRACE(same.written[0] + " " + same.written[1]);
    // The base supplies the required inputs, so each command line holds only the option under
    // test.
    std::vector<std::string> written = {"plan", "-o", "WRITTEN.INP", "--from", "BASE.INP"};
    std::vector<std::string> plain = {"plan", "-o", "PLAIN.INP", "--from", "BASE.INP"};
    written.insert(written.end(), same.written.begin(), same.written.end());
    plain.insert(plain.end(), same.plain.begin(), same.plain.end());
    savePlan("BASE.INP", fifteenYearPlan());
    CommandResult ofWritten = lendaxis(written);
    CommandResult ofPlain = lendaxis(plain);
    ASSERT_TRUE(ofWritten.exitedWith(0)) << ofWritten.err;
    ASSERT_TRUE(ofPlain.exitedWith(0)) << ofPlain.err;
    // Only the form with the signs has to be silent. What the plain form writes to standard error
    // is not checked.
    EXPECT_EQ(ofWritten.err, "");
    EXPECT_EQ(directory.read("WRITTEN.INP"), directory.read("PLAIN.INP"));
  }
}

// A rate or inflation below 1 % without "%" is likely a fraction: it is warned of on standard
// error and written as given, as "%" after it writes it without a word.
TEST_F(PlanCommandTest, WarnsOfARateThatLooksLikeAFraction) {
  // The options as given, the warning they must cause, and the same values with a percent sign,
  // which store the same without a warning.
  struct Warned {
    std::vector<std::string> given;
    std::string warning;
    std::vector<std::string> meant;
  };
  // The suggestion is the value times 100: 0.065 gives 6.5 and .07 gives 7. The number is quoted
  // as it was written, without an added 0. A year is named only for a change, and two doubtful
  // values give two warnings in the order given.
  const Warned cases[] = {
      {{"--rate", "0.065"},
       "lendaxis: --rate 0.065 %; did you mean 6.5 %?\n",
       {"--rate", "0.065%"}},
      {{"--rate", "6.5,6:.07"},
       "lendaxis: --rate .07 % in year 6; did you mean 7 %?\n",
       {"--rate", "6.5,6:.07%"}},
      {{"--inflation", "0.03,10:0.025"},
       "lendaxis: --inflation 0.03 %; did you mean 3 %?\n"
       "lendaxis: --inflation 0.025 % in year 10; did you mean 2.5 %?\n",
       {"--inflation", "0.03%,10:0.025%"}},
  };
  for (const Warned& warned : cases) {
    SCOPED_TRACE(warned.warning);
    // The rate given last counts.
    std::vector<std::string> given = withRequired(warned.given);
    std::vector<std::string> meant = withRequired(warned.meant);
    // These go in front because the command name has to be the first argument, before the required
    // options that withRequired has already put there.
    given.insert(given.begin(), {"plan", "-o", "GIVEN.INP"});
    meant.insert(meant.begin(), {"plan", "-o", "MEANT.INP"});
    CommandResult ofGiven = lendaxis(given);
    CommandResult ofMeant = lendaxis(meant);
    ASSERT_TRUE(ofGiven.exitedWith(0)) << ofGiven.err;
    ASSERT_TRUE(ofMeant.exitedWith(0)) << ofMeant.err;
    // A warning leaves the status at 0, so only standard error tells the two runs apart.
    EXPECT_EQ(ofGiven.err, warned.warning);
    EXPECT_EQ(ofMeant.err, "");
    // Equal files show that the warning changes nothing: 0.065 is stored as 0.065 % and is not
    // replaced by the suggested 6.5.
    EXPECT_EQ(directory.read("GIVEN.INP"), directory.read("MEANT.INP"));
  }
}

// The inputs as another command gives them: names with "_" or "-", refused under the name given.
TEST(PlanOptions, TakeEitherSpellingAndNameARefusalAsGiven) {
  // Calls applyPlanOptions directly, with bare names and no command line. The `true` in each call
  // says that the base is a loaded plan.
  LoanPlan base = fifteenYearPlan();
  PlanOptionRefusal refusal;
  std::optional<LoanPlan> underscored = applyPlanOptions(
      base, {{"direct_costs", "2:75"}, {"origination_points", "1:3"}}, true, refusal);
  std::optional<LoanPlan> dashed = applyPlanOptions(
      base, {{"direct-costs", "2:75"}, {"origination-points", "1:3"}}, true, refusal);
  // Both results must exist before the lines below dereference them.
  ASSERT_TRUE(underscored && dashed);
  EXPECT_EQ(planFileBytes(*underscored), planFileBytes(*dashed));
  // The costs are indexed by the year itself, so `2:75` is found at index 2. The value 75 is exact
  // as a float and can be compared with ==.
  EXPECT_EQ(underscored->directCosts[2], 75.0f);
  // An input that was not given keeps the value of the base.
  EXPECT_EQ(underscored->interestRate, base.interestRate);

  // The same refusal object serves both failing calls, so each has to set it anew. The option is
  // kept in the caller's spelling, with its underscore.
  EXPECT_FALSE(applyPlanOptions(base, {{"refinance_points", "0:1"}}, true, refusal));
  EXPECT_EQ(refusal.option, "refinance_points");
  // The line is built from the name, the whole value in quotes, the part at fault with the reason,
  // and after a semicolon what to give instead.
  EXPECT_EQ(refusalLine("refinance_points", refusal), "refinance_points '0:1': '0' is " +
                                                          std::string(message::YEAR_OUT_OF_RANGE) +
                                                          "; " + std::string(message::GIVE_POINTS));
  // An unknown name is refused rather than ignored, so a misspelt input cannot go unnoticed.
  EXPECT_FALSE(applyPlanOptions(base, {{"lender", "ACME"}}, true, refusal));
  EXPECT_EQ(refusal.option, "lender");
  EXPECT_EQ(refusal.reason, message::UNKNOWN_PLAN_INPUT);
}

}  // namespace
