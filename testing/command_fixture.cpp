#include "testing/command_fixture.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/loan_cost.h"
#include "analysis/plan_contents.h"
#include "files/plan_file.h"

namespace {

LoanPlan blankPlan(std::string title, float years, float principal) {
  LoanPlan plan;
  plan.planTitle = std::move(title);
  plan.loanYears = years;
  plan.stopYear = static_cast<std::int16_t>(years + 1);
  plan.principal() = principal;
  return plan;
}

}  // namespace

LoanPlan oneYearPlan() {
  LoanPlan plan = blankPlan("ONE YEAR, 7 %", 1, 50000);
  plan.interestRate.fill(7);
  plan.taxBracket.fill(15);
  plan.inflationRate.fill(2.5f);
  plan.directCosts[1] = 275;
  return plan;
}

LoanPlan fifteenYearPlan() {
  LoanPlan plan = blankPlan("FIFTEEN YEARS, \"ARM\", RATES 8 / 9.5 / 7.25", 15, 137500);
  for (std::size_t y = 1; y <= MAX_LOAN_YEARS; ++y) {
    plan.interestRate[y] = y <= 3 ? 8.0f : y <= 9 ? 9.5f : 7.25f;
    plan.taxBracket[y] = y < 8 ? 28.0f : 33.0f;
    plan.inflationRate[y] = 3.5f;
  }
  plan.originationPoints[1] = 1;
  plan.refinancePoints[5] = 1.5f;
  plan.directCosts[1] = 1200;
  plan.directCosts[5] = 600;
  return plan;
}

LoanPlan sixtyYearPlan() {
  LoanPlan plan = blankPlan("SIXTY YEARS, NEW RATE EVERY YEAR", 60, 250000);
  for (std::size_t y = 1; y <= MAX_LOAN_YEARS; ++y) {
    plan.interestRate[y] = 6.0f + 0.125f * float(y % 9);
    plan.taxBracket[y] = 28;
    plan.inflationRate[y] = 3.5f;
    plan.refinancePoints[y] = y % 10 == 0 ? 1.0f : 0.0f;
    plan.directCosts[y] = 300;
  }
  plan.originationPoints[1] = 2;
  return plan;
}

LoanPlan computedFromFile(const std::string& planFileBytes) {
  PlanReading<PlanContents> reading = readPlanContents(planFileBytes);
  EXPECT_FALSE(reading.refusal);
  LoanPlan plan;
  storePlanContents(plan, reading.fields);
  ComputationAdjustments none;
  EXPECT_TRUE(computeLoanCost(plan, none));
  return plan;
}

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

float singleFrom(const std::string& text) {
  float value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_TRUE(error == std::errc{} && end == text.data() + text.size()) << text;
  return value;
}

std::vector<std::string> csvColumn(const CsvRecords& records, std::string_view name) {
  auto found = std::find(records[0].begin(), records[0].end(), name);
  EXPECT_NE(found, records[0].end()) << name;
  if (found == records[0].end()) return {};
  auto index = static_cast<std::size_t>(found - records[0].begin());
  std::vector<std::string> values;
  for (std::size_t row = 1; row < records.size(); ++row) values.push_back(records[row][index]);
  return values;
}

void CommandTest::savePlan(const std::string& fileName, const LoanPlan& plan) const {
  directory.write(fileName, planFileBytes(plan));
}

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

void CommandTest::expectRefusals(const std::string& command,
                                 const std::vector<Refusal>& refusals) const {
  directory.write("OUT.PRN", "the old report");
  std::vector<std::string> before = filesHere();
  for (Refusal refusal : refusals) {
    std::string what;
    for (const std::string& argument : refusal.arguments) what += argument + " ";
    SCOPED_TRACE(what);
    refusal.arguments.insert(refusal.arguments.begin(), {command, "-o", "OUT.PRN"});
    CommandResult result = lendaxis(refusal.arguments);
    EXPECT_TRUE(result.exitedWith(refusal.status)) << result.status;
    EXPECT_EQ(result.err, refusal.err);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(directory.read("OUT.PRN"), "the old report");
    EXPECT_EQ(filesHere(), before);
  }
}

std::vector<std::string> CommandTest::filesHere() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}
