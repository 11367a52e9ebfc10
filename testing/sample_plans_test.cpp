// The sample plans in examples/: each is typed through the eight input screens, titled and saved
// with the S command on the in-memory program, and must equal the committed file byte for byte.
// `make examples` writes them anew the same way (LENDAXIS_WRITE_EXAMPLES=1).
//
// Every sample plan then loads and computes without the calculation error screen, and the three
// worked examples give the figures their tables show.

#include "testing/sample_plans.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "file_screens/computation.h"
#include "file_screens/plan_file.h"
#include "file_screens/save_load.h"
#include "testing/program_fixture.h"
#include "testing/scratch_directory.h"
#include "testing/worked_example.h"

namespace {

namespace fs = std::filesystem;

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
    return typedAndSaved(program, screen, directory, sample);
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
  for (const SamplePlan& sample : samplePlans()) {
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
  // Nothing else stands in the folder but the sample offers (rows of plan inputs that the offers
  // command applies to FIXED30.INP), so that the installed examples are these.
  std::set<std::string> expected = {"OFFERS.csv"}, found;
  for (const SamplePlan& sample : samplePlans()) expected.insert(sample.fileName);
  for (const fs::directory_entry& entry : fs::directory_iterator(EXAMPLES)) {
    found.insert(entry.path().filename().string());
  }
  EXPECT_EQ(found, expected);
}

TEST_F(SamplePlans, EveryPlanLoadsAndComputesWithoutTheCalculationErrorScreen) {
  for (const SamplePlan& sample : samplePlans()) {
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
  LoanPlan example = workedExampleOneInputs().title(program.plan.planTitle).computed();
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
