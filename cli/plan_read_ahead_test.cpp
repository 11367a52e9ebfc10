#include "cli/plan_read_ahead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "file_screens/plan_file.h"
#include "present/plan_figures.h"
#include "testing/command_fixture.h"
#include "testing/plan_builder.h"
#include "testing/scratch_directory.h"

namespace {

// What a plan file gave, whole: its name, why it was refused and its every figure.
std::string given(const CommandPlan& plan) {
  std::string text = plan.fileName + "|" + plan.problem + "|";
  if (plan.plan) appendPlanCsvRows(text, *plan.plan, plan.fileName, true, Precision::Exact);
  return text;
}

// Plan files of every outcome: computed, one that cannot be computed, one that ends early, one
// that is not there and a directory, named over and over in a list long enough for many rounds
// of the workers' batches, with a tail that fills no batch.
class PlanReadAheadTest : public ::testing::Test {
 protected:
  PlanReadAheadTest() {
    directory.write("FIFTEEN.INP", planFileBytes(fifteenYearPlan()));
    directory.write("SIXTY.INP", planFileBytes(sixtyYearPlan()));
    directory.write(
        "HUGE.INP",
        planFileBytes(PlanBuilder("HUGE").years(30).principal(3e38f).rate(6.5f).plan()));
    std::string bytes = planFileBytes(fifteenYearPlan());
    directory.write("SHORT.INP", bytes.substr(0, bytes.size() / 2));
    std::filesystem::create_directory(directory.file("FOLDER"));
    const char* names[] = {"FIFTEEN.INP", "SIXTY.INP", "HUGE.INP",
                           "SHORT.INP",   "GONE.INP",  "FOLDER"};
    for (std::size_t i = 0; i < 203; ++i) {
      paths.push_back(directory.file(names[i * 7 % std::size(names)]));
    }
    for (const std::string& path : paths) arguments.push_back(path);
  }

  std::vector<std::string> readWith(unsigned workers, std::size_t most = SIZE_MAX) {
    PlanFileNames names(arguments);
    for (std::size_t i = 0; i < arguments.size(); ++i) names.add(i);
    std::vector<std::string> plans;
    PlanReadAhead ahead(names, workers);
    while (plans.size() < most) {
      const CommandPlan* plan = ahead.next();
      if (plan == nullptr) break;
      plans.push_back(given(*plan));
    }
    return plans;
  }

  ScratchDirectory directory;
  std::vector<std::string> paths;
  std::vector<std::string_view> arguments;
};

TEST_F(PlanReadAheadTest, EveryCountOfWorkersHandsOutEachPlanInTurnAsReadAlone) {
  std::vector<std::string> alone;
  for (const std::string& path : paths) {
    CommandPlan plan;
    readAndComputePlan(path, plan);
    alone.push_back(given(plan));
  }
  for (unsigned workers : {0u, 1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(workers);
    EXPECT_EQ(readWith(workers), alone);
  }
  // Each outcome is among them.
  for (const char* cause : {"", "cannot be computed", "No such file or directory"}) {
    EXPECT_TRUE(std::ranges::any_of(alone, [&](const std::string& plan) {
      return plan.find(cause) != std::string::npos;
    })) << cause;
  }
}

// A command that stops at a refused plan leaves the workers with plans still to read: they end,
// and nothing they read is left behind (the sanitized build finds a leak or a late write).
TEST_F(PlanReadAheadTest, StoppingEarlyEndsTheWorkers) {
  for (std::size_t most : {std::size_t{0}, std::size_t{1}, std::size_t{17}, std::size_t{100}}) {
    std::vector<std::string> plans = readWith(3, most);
    ASSERT_EQ(plans.size(), most);
    for (std::size_t i = 0; i < most; ++i) EXPECT_EQ(plans[i].substr(0, paths[i].size()), paths[i]);
  }
}

}  // namespace

namespace {

// The command on one processor, and on every processor this machine gives it: the same bytes
// on standard output and error and the same status, for each format and for a list that a
// refused plan ends after output has begun.
TEST_F(CommandTest, ReportOnOneProcessorAndOnAllIsTheSame) {
  savePlan("FIFTEEN.INP", fifteenYearPlan());
  savePlan("SIXTY.INP", sixtyYearPlan());
  std::vector<std::string> plans;
  for (int i = 0; i < 300; ++i) plans.push_back(i % 2 == 0 ? "FIFTEEN.INP" : "SIXTY.INP");
  std::vector<std::string> refused = plans;
  refused.push_back("GONE.INP");
  refused.insert(refused.end(), plans.begin(), plans.end());
  for (const char* format : {"text", "csv", "json", "html"}) {
    for (const std::vector<std::string>* files : {&plans, &refused}) {
      SCOPED_TRACE(std::string(format) + (files == &refused ? " refused" : ""));
      std::vector<std::string> arguments = {"report", "--format", format};
      arguments.insert(arguments.end(), files->begin(), files->end());
      std::vector<std::string> pinned = {"/usr/bin/taskset", "-c", "0", LENDAXIS_BINARY};
      pinned.insert(pinned.end(), arguments.begin(), arguments.end());
      CommandResult one = runCommand(pinned, {}, directory.path());
      CommandResult all = lendaxis(arguments);
      EXPECT_EQ(one.status, all.status);
      EXPECT_EQ(one.err, all.err);
      EXPECT_TRUE(one.out == all.out) << one.out.size() << " bytes against " << all.out.size();
      EXPECT_EQ(all.exitedWith(0), files == &plans);
    }
  }
}

}  // namespace
