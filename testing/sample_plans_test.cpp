// The sample plans in examples/: each is typed through the eight input screens, titled and saved
// with the S command on the in-memory program, and must equal the committed file byte for byte.
// `make examples` writes them anew the same way (LENDAXIS_WRITE_EXAMPLES=1).
//
// Every sample plan then loads and computes without the calculation error screen, and the three
// worked examples give the figures their tables show.

#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "entry/input_review.h"
#include "entry/input_sequence.h"
#include "files/computation.h"
#include "files/plan_file.h"
#include "files/save_load.h"
#include "testing/program_fixture.h"
#include "testing/scratch_directory.h"
#include "testing/worked_example.h"

namespace {

namespace fs = std::filesystem;

// A year and the value typed for it at the YEAR--> prompt of a schedule.
struct Typed {
  const char* year;
  const char* value;
};
using Changes = std::vector<Typed>;

// What a user types at the input screens, in their order. "Q", the first tax bracket and
// inflation answer unless one is given, skips that screen.
struct SamplePlan {
  const char* fileName = "";
  const char* title = "";
  const char* loanYears = "";
  const char* principal = "";
  const char* interestRate = "";
  Changes interestChanges{};
  const char* taxBracket = "Q";
  Changes taxChanges{};
  Changes originationPoints{};
  Changes refinancePoints{};
  Changes directCosts{};
  const char* inflationRate = "Q";
  Changes inflationChanges{};
};

// The worked examples of the cost computation (inputs the examples leave open are skipped), then
// plans to compare: two fixed loans of different lengths, an adjustable-rate loan with a changing
// tax bracket, and a current loan with its refinance offer (OFFSET 5).
const SamplePlan SAMPLE_PLANS[] = {
    {.fileName = "EXAMPLE1.INP",
     .title = "Worked example 1: $100,000 for 30 years at 10%, 2 points",
     .loanYears = "30",
     .principal = "100000",
     .interestRate = "10",
     .taxBracket = "28",
     .originationPoints = {{"1", "2"}},
     .directCosts = {{"1", "450"}},
     .inflationRate = "4"},
    {.fileName = "EXAMPLE2.INP",
     .title = "Worked example 2: $60,000 for 30 years, 11.5% then 13% from year 4",
     .loanYears = "30",
     .principal = "60000",
     .interestRate = "11.5",
     .interestChanges = {{"4", "13"}}},
    {.fileName = "EXAMPLE3.INP",
     .title = "Worked example 3: $100,000 for 15 years at 8%, 2 refinance points",
     .loanYears = "15",
     .principal = "100000",
     .interestRate = "8",
     .refinancePoints = {{"1", "2"}}},
    {.fileName = "FIXED30.INP",
     .title = "30-year fixed at 6.5%: $240,000, 1 point, $3,500 closing costs",
     .loanYears = "30",
     .principal = "240000",
     .interestRate = "6.5",
     .taxBracket = "22",
     .originationPoints = {{"1", "1"}},
     .directCosts = {{"1", "3500"}},
     .inflationRate = "3"},
    {.fileName = "FIXED15.INP",
     .title = "15-year fixed at 5.75%: $240,000, 1 point, $3,500 closing costs",
     .loanYears = "15",
     .principal = "240000",
     .interestRate = "5.75",
     .taxBracket = "22",
     .originationPoints = {{"1", "1"}},
     .directCosts = {{"1", "3500"}},
     .inflationRate = "3"},
    {.fileName = "ARM.INP",
     .title = "5/1 ARM: $240,000 at 5.25% for 5 years, then up to 7.75%; retiring in year 21",
     .loanYears = "30",
     .principal = "240000",
     .interestRate = "5.25",
     .interestChanges = {{"6", "6.25"}, {"7", "7.25"}, {"8", "7.75"}},
     .taxBracket = "22",
     .taxChanges = {{"4", "24"}, {"21", "12"}},
     .originationPoints = {{"1", ".5"}},
     .directCosts = {{"1", "3000"}},
     .inflationRate = "3"},
    {.fileName = "CURRENT.INP",
     .title = "Current loan: $200,000 for 30 years at 7.25%, taken 5 years ago",
     .loanYears = "30",
     .principal = "200000",
     .interestRate = "7.25",
     .taxBracket = "22",
     .refinancePoints = {{"1", "1.5"}},
     .directCosts = {{"1", "2500"}},
     .inflationRate = "3"},
    {.fileName = "REFI.INP",
     .title = "Refinance offer: $189,000 for 25 years at 5.5%, 2 refinance points",
     .loanYears = "25",
     .principal = "189000",
     .interestRate = "5.5",
     .taxBracket = "22",
     .refinancePoints = {{"1", "2"}},
     .directCosts = {{"1", "2800"}},
     .inflationRate = "3"},
};

void typeChanges(MemoryConsole& screen, const Changes& changes) {
  for (const Typed& typed : changes) {
    screen.typeLine(typed.year);
    screen.typeLine(typed.value);
  }
  screen.typeLine("Q");
}

void typeInputs(MemoryConsole& screen, const SamplePlan& sample) {
  screen.typeLine(sample.loanYears);
  screen.typeLine(sample.principal);
  screen.typeLine(sample.interestRate);
  typeChanges(screen, sample.interestChanges);
  screen.typeLine(sample.taxBracket);
  if (std::string_view(sample.taxBracket) != "Q") typeChanges(screen, sample.taxChanges);
  typeChanges(screen, sample.originationPoints);
  typeChanges(screen, sample.refinancePoints);
  typeChanges(screen, sample.directCosts);
  screen.typeLine(sample.inflationRate);
  if (std::string_view(sample.inflationRate) != "Q") typeChanges(screen, sample.inflationChanges);
}

std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const fs::path EXAMPLES = fs::path(LENDAXIS_SOURCE_DIR) / "examples";

class SamplePlans : public ProgramTest {
 protected:
  SamplePlans() { program.directories.defaultPath = directory.path(); }

  // The bytes the S command writes for the sample, typed in from the start.
  std::string savedBytes(const SamplePlan& sample) {
    typeInputs(screen, sample);
    clearScreen(console);
    runInputScreens(program, 1);
    screen.typeLine(sample.title);
    titleEntry(program);
    screen.typeLine(sample.fileName);
    screen.press("\r");  // no tag
    saveCommand(program);
    EXPECT_EQ(screen.keysLeft(), 0u) << sample.fileName;
    return directory.read(sample.fileName);
  }

  // The sample plan file loaded with the L command and computed as M computes it.
  bool loadAndCompute(const std::string& fileName) {
    program.directories.defaultPath = EXAMPLES.string() + "/";
    screen.typeLine(fileName);
    loadCommand(program);
    return runComputation(program);
  }

  ScratchDirectory directory;
};

TEST_F(SamplePlans, EachFileIsWhatTheSaveCommandWritesForItsInputs) {
  const bool write = std::getenv("LENDAXIS_WRITE_EXAMPLES") != nullptr;
  for (const SamplePlan& sample : SAMPLE_PLANS) {
    SCOPED_TRACE(sample.fileName);
    std::string bytes = savedBytes(sample);
    ASSERT_FALSE(bytes.empty());
    if (write) {
      std::ofstream(EXAMPLES / sample.fileName, std::ios::binary) << bytes;
    } else {
      EXPECT_EQ(readBytes(EXAMPLES / sample.fileName), bytes);
    }
    program.names = {};
  }
  // Nothing else stands in the folder, so that the installed examples are these.
  std::set<std::string> expected, found;
  for (const SamplePlan& sample : SAMPLE_PLANS) expected.insert(sample.fileName);
  for (const fs::directory_entry& entry : fs::directory_iterator(EXAMPLES)) {
    found.insert(entry.path().filename().string());
  }
  EXPECT_EQ(found, expected);
}

TEST_F(SamplePlans, EveryPlanLoadsAndComputesWithoutTheCalculationErrorScreen) {
  for (const SamplePlan& sample : SAMPLE_PLANS) {
    SCOPED_TRACE(sample.fileName);
    EXPECT_TRUE(loadAndCompute(sample.fileName));
    EXPECT_EQ(program.plan.planTitle, sample.title);
    EXPECT_EQ(screen.bells(), 0);
    EXPECT_EQ(screen.keysLeft(), 0u);
  }
}

// Worked example 1 from its file gives the report of the worked example itself, whose tables
// the report's own tests hold line by line.
TEST_F(SamplePlans, WorkedExampleOneReportsItsTables) {
  ASSERT_TRUE(loadAndCompute("EXAMPLE1.INP"));
  LoanPlan example = workedExampleOne();
  example.planTitle = program.plan.planTitle;
  for (OutputTarget target : {OutputTarget::Monitor, OutputTarget::TextFile}) {
    EXPECT_EQ(reportLines(program.plan, target), reportLines(example, target));
  }
}

// The stored single to the places the worked examples show.
std::string shown(float value, int decimals) {
  char text[64];
  auto end =
      std::to_chars(text, text + sizeof text, double(value), std::chars_format::fixed, decimals);
  return std::string(text, end.ptr);
}

TEST_F(SamplePlans, WorkedExamplesTwoAndThreeGiveTheirFigures) {
  ASSERT_TRUE(loadAndCompute("EXAMPLE2.INP"));
  const LoanPlan& plan = program.plan;
  for (std::size_t year : {1, 2, 3}) EXPECT_EQ(shown(plan.monthlyPayment[year], 4), "594.1749");
  EXPECT_EQ(shown(plan.remainingPrincipal[3], 3), "59180.305");
  for (std::size_t year = 4; year <= 30; ++year) {
    EXPECT_EQ(shown(plan.monthlyPayment[year], 4), "661.2665") << year;
  }
  std::vector<std::string> report = reportLines(plan, OutputTarget::TextFile);
  EXPECT_EQ(report[12].substr(63), "         $594.17");  // year 1 of the payments table
  EXPECT_EQ(report[15].substr(63), "         $661.27");  // year 4

  ASSERT_TRUE(loadAndCompute("EXAMPLE3.INP"));
  EXPECT_EQ(shown(plan.pointsPaid[1], 2), "2000.00");
  for (std::size_t year = 1; year <= 15; ++year) {
    EXPECT_EQ(shown(plan.deductiblePoints[year], 4), "133.3333") << year;
    if (year > 1) {
      EXPECT_EQ(plan.pointsPaid[year], 0.0f) << year;
    }
  }
}

}  // namespace
