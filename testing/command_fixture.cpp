/*
 * Supplies sample plans, runs the real lendaxis binary on files in a scratch directory, and brings
 * its output into forms a test can compare. A test first puts plan files in place with savePlan or
 * copySample, then calls lendaxis, which runs with that directory as its working directory. The
 * two refusal checks share runRefusals and differ only in how they judge standard error. The free
 * functions undo layout: line ends, masks, folded lines and CSV columns.
 */
#include "testing/command_fixture.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "analysis/plan_contents.h"
#include "engine/loan_cost.h"
#include "engine/number_text.h"
#include "file_screens/plan_file.h"
#include "testing/plan_builder.h"

PlanBuilder oneYearLoan() {
  PlanBuilder plan("ONE YEAR, 7 %");
  plan.years(1).principal(50000).rate(7).taxBracket(15).inflation(2.5f).directCosts(275);
  return plan;
}

LoanPlan oneYearPlan() {
  return oneYearLoan().plan();
}

LoanPlan teaserRatePlan() {
  return PlanBuilder("Teaser: 5 % for 7 years, then 9 %, $10,000 of costs")
      .years(30)
      .principal(240000)
      .rate(5)
      .rate(9, 8)
      .taxBracket(22)
      .inflation(3)
      .directCosts(10000)
      .plan();
}

// The rate is 8 % in years 1 to 3, 9.5 % from year 4 and 7.25 % from year 10. The name holds
// commas and double quotes, which a CSV field can carry only when it is quoted.
LoanPlan fifteenYearPlan() {
  return PlanBuilder("FIFTEEN YEARS, \"ARM\", RATES 8 / 9.5 / 7.25")
      .years(15)
      .principal(137500)
      .rate(8)
      .rate(9.5f, 4)
      .rate(7.25f, 10)
      .taxBracket(28)
      .taxBracket(33, 8)
      .inflation(3.5f)
      .originationPoints(1)
      .refinancePoints(1.5f, 5)
      .directCosts(1200)
      .directCosts(600, 5)
      .plan();
}

LoanPlan sixtyYearPlan() {
  PlanBuilder plan("SIXTY YEARS, NEW RATE EVERY YEAR");
  plan.years(60).principal(250000).taxBracket(28).inflation(3.5f).originationPoints(2);
  // The remainder of y by 9 moves the rate in steps of 0.125 between 6 and 7: year 1 has 6.125,
  // year 8 has 7, year 9 falls back to 6. Neighbouring years therefore never share a rate.
  for (std::size_t y = 1; y <= MAX_LOAN_YEARS; ++y) {
    plan.rate(6.0f + 0.125f * float(y % 9), y).directCosts(300, y);
    if (y % 10 == 0) plan.refinancePoints(1, y);
  }
  return plan.plan();
}

// The expectations record a failure without leaving the function, so a plan is returned in every
// case.
LoanPlan computedFromFile(const std::string& planFileBytes) {
  PlanReading<PlanContents> reading = readPlanContents(planFileBytes);
  EXPECT_FALSE(reading.refusal);
  LoanPlan plan;
  storePlanContents(plan, reading.fields);
  ComputationAdjustments none;
  EXPECT_TRUE(computeLoanCost(plan, none));
  return plan;
}

// "A\r\nB\r\n\x1A" becomes "A\nB\n". Only one closing 1A is dropped, and a CR without an LF after
// it stays.
std::string streamForm(const std::string& fileBytes) {
  std::string text = fileBytes;
  if (!text.empty() && text.back() == '\x1A') text.pop_back();
  std::string lines;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    lines += text[i];
  }
  return lines;
}

// Parsing straight to a float avoids rounding twice by way of a double. The end check refuses
// trailing text: "7.25%" stops at the percent sign and fails the test.
float singleFrom(const std::string& text) {
  float value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_TRUE(error == std::errc{} && end == text.data() + text.size()) << text;
  return value;
}

// Dollar signs, commas and padding are dropped, so "$1,234.50" gives 1234.5. The result carries
// the rounding of the two-decimal mask; compare it with printed figures, not with the stored
// single.
double printedDollars(float stored) {
  std::string text;
  for (char c : maskedText(stored, "$$###,###,###,###.##")) {
    if (c != '$' && c != ',' && c != ' ') text += c;
  }
  return std::stod(text);
}

std::string flowed(const std::string& text) {
  std::string out;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::size_t start = line.find_first_not_of(' ');
    // A line of blanks gives npos, which is also above 0, so it needs its own test and stays a
    // separate line. Otherwise the line end already in `out` turns into the joining blank:
    // "Total\n  cost\n" becomes "Total cost\n".
    if (start > 0 && start != std::string::npos && !out.empty()) {
      out.back() = ' ';
      line.erase(0, start);
    }
    out += line + '\n';
  }
  return out;
}

// Widths are checked before joining, since a joined line may well pass 80.
std::string summaryFlowed(const std::string& text) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
  return flowed(text);
}

// Needs a header row, and every later row must reach the named column.
std::vector<std::string> csvColumn(const CsvRecords& records, std::string_view name) {
  auto found = std::find(records[0].begin(), records[0].end(), name);
  EXPECT_NE(found, records[0].end()) << name;
  // EXPECT_NE lets the function go on, so a missing column has to return here before its index is
  // used.
  if (found == records[0].end()) return {};
  auto index = static_cast<std::size_t>(found - records[0].begin());
  std::vector<std::string> values;
  for (std::size_t row = 1; row < records.size(); ++row) values.push_back(records[row][index]);
  return values;
}

void CommandTest::savePlan(const std::string& fileName, const LoanPlan& plan) const {
  directory.write(fileName, planFileBytes(plan));
}

// Binary mode keeps the file's bytes as they are. A sample that cannot be opened reads as empty;
// the assertion then leaves this function only, and the calling test runs on.
void CommandTest::copySample(const std::string& fileName) const {
  std::ifstream in(std::string(LENDAXIS_SOURCE_DIR) + "/examples/" + fileName, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  ASSERT_FALSE(bytes.str().empty()) << fileName;
  directory.write(fileName, bytes.str());
}

CommandResult CommandTest::lendaxis(std::vector<std::string> arguments) const {
  arguments.insert(arguments.begin(), LENDAXIS_BINARY);
  return runCommand(arguments, {}, directory.path());
}

// Each refusal run after -o OUT.PRN, which holds an old report: its status, nothing on standard
// output, the old report and the directory's files as they were; `expectError` checks standard
// error.
template <typename Refusals, typename ExpectError>
void CommandTest::runRefusals(const std::string& command, const Refusals& refusals,
                              ExpectError expectError) const {
  directory.write("OUT.PRN", "the old report");
  // Listed after OUT.PRN is written, so that the old report counts among the files that must
  // remain.
  std::vector<std::string> before = filesHere();
  // Each refusal is taken by value, because the command and its -o option are put in front of its
  // arguments below and the caller's list is const.
  for (auto refusal : refusals) {
    std::string what;
    for (const std::string& argument : refusal.arguments) what += argument + " ";
    SCOPED_TRACE(what);
    refusal.arguments.insert(refusal.arguments.begin(), {command, "-o", "OUT.PRN"});
    CommandResult result = lendaxis(refusal.arguments);
    EXPECT_TRUE(result.exitedWith(refusal.status)) << result.status;
    expectError(refusal, result.err);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(directory.read("OUT.PRN"), "the old report");
    EXPECT_EQ(filesHere(), before);
  }
}

void CommandTest::expectRefusals(const std::string& command,
                                 const std::vector<Refusal>& refusals) const {
  runRefusals(command, refusals,
              [](const Refusal& refusal, const std::string& err) { EXPECT_EQ(err, refusal.err); });
}

void CommandTest::expectWordedRefusals(const std::string& command,
                                       const std::vector<WordedRefusal>& refusals) const {
  runRefusals(command, refusals, [](const WordedRefusal& refusal, const std::string& err) {
    std::string line = err;
    // The hint is cut only where it follows a line end, and that line end stays. An error with the
    // hint and one without it then both come down to a single line for the checks below.
    if (line.ends_with("\n" + USAGE_HINT_LINE)) line.resize(line.size() - USAGE_HINT_LINE.size());
    EXPECT_TRUE(line.starts_with("lendaxis: ")) << err;
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << err;
    EXPECT_TRUE(line.ends_with('\n')) << err;
    for (const std::string& word : refusal.words) {
      EXPECT_NE(line.find(word), std::string::npos) << word << " in " << err;
    }
  });
}

// Directory iteration has no set order; sorting lets two listings be compared directly.
std::vector<std::string> CommandTest::filesHere() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}
