// The report made from one reading of each plan file: a page (or any format) whose plan file is
// replaced while it is made is one plan's whole, and a page too large for memory is held in
// temporary files that fail as any file does and leave nothing behind.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "cli/held_part.h"
#include "cli/plan_input.h"
#include "file_screens/plan_file.h"
#include "present/html_page.h"
#include "testing/command_run.h"
#include "testing/failing_file_system.h"
#include "testing/plan_builder.h"
#include "testing/scoped_environment.h"
#include "testing/scratch_directory.h"

namespace {

LoanPlan ratePlan(const std::string& title, float rate) {
  return PlanBuilder(title)
      .years(30)
      .principal(400000)
      .rate(rate)
      .taxBracket(24)
      .inflation(3)
      .plan();
}

// Puts `first` and `second` at `target` in turn, each whole (a link and a rename), until it is
// let go; made, it has done so a few times already.
class PlanSwapper {
 public:
  PlanSwapper(const ScratchDirectory& directory, std::string first, std::string second,
              std::string target)
      : thread_([this, &directory, first, second, target] {
          std::string step = directory.file(".swap");
          for (bool one = true; !stop_; one = !one) {
            ::unlink(step.c_str());
            if (::link(directory.file(one ? first : second).c_str(), step.c_str()) != 0) continue;
            std::rename(step.c_str(), directory.file(target).c_str());
            ++swaps_;
          }
        }) {
    while (swaps_ < 10) std::this_thread::yield();
  }
  ~PlanSwapper() {
    stop_ = true;
    thread_.join();
  }
  PlanSwapper(const PlanSwapper&) = delete;
  PlanSwapper& operator=(const PlanSwapper&) = delete;

 private:
  std::atomic<bool> stop_ = false;
  std::atomic<int> swaps_ = 0;
  std::thread thread_;
};

class ReplacedPlanFile : public ::testing::TestWithParam<const char*> {};

// The plan file is replaced by another plan over and over while the report is made: each output
// is that of one of the two plans, whole, never parts of both.
TEST_P(ReplacedPlanFile, GivesOnePlansOutputWhole) {
  const std::string format = GetParam();
  ScratchDirectory directory;
  directory.write("FOUR.INP", planFileBytes(ratePlan("FOUR PERCENT", 4)));
  directory.write("TWELVE.INP", planFileBytes(ratePlan("TWELVE PERCENT", 12)));
  const std::string plan = directory.file("PLAN.INP");
  std::vector<std::string> arguments = {"report", plan, "--format", format};
  directory.write("PLAN.INP", directory.read("FOUR.INP"));
  const CommandResult four = runCommandLineHere(arguments);
  directory.write("PLAN.INP", directory.read("TWELVE.INP"));
  const CommandResult twelve = runCommandLineHere(arguments);
  ASSERT_TRUE(four.exitedWith(0)) << four.err;
  ASSERT_TRUE(twelve.exitedWith(0)) << twelve.err;
  ASSERT_NE(four.out, twelve.out);

  PlanSwapper swapper(directory, "FOUR.INP", "TWELVE.INP", "PLAN.INP");
  for (int run = 0; run < 200; ++run) {
    CommandResult made = runCommandLineHere(arguments);
    ASSERT_TRUE(made.exitedWith(0)) << made.err;
    ASSERT_TRUE(made.out == four.out || made.out == twelve.out) << "run " << run << " mixed";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, ReplacedPlanFile,
                         ::testing::Values("text", "csv", "json", "svg", "html"));

// The page as its writer makes it, every part kept in memory to the end.
std::string pageInMemory(const std::vector<std::string>& names) {
  std::string bytes;
  std::unique_ptr<PlanWriter> writer =
      htmlPlanWriter({bytes, Destination::Stream, names.size() > 1, Precision::Readable});
  for (const std::string& name : names) {
    std::string cause;
    std::optional<LoanPlan> plan = readCommandPlan(name, cause);
    EXPECT_TRUE(plan && computeCommandPlan(*plan)) << name << cause;
    if (plan) writer->add(*plan, name);
  }
  writer->finish();
  for (const std::string& part : writer->laterParts()) bytes += part;
  return bytes;
}

// A page of many plans: its parts go through temporary files in TMPDIR and come back whole and
// in order, and none is left there. Where TMPDIR cannot take them, the command is refused as
// for an output that cannot be written, and FILE stays as it was; a page small enough for
// memory needs no temporary file at all.
TEST(LargePage, IsHeldInTemporaryFilesThatLeaveNothingBehind) {
  ScratchDirectory directory, temporary;
  std::vector<std::string> names;
  for (int i = 0; i < 300; ++i) {
    std::string name = directory.file("PLAN" + std::to_string(i % 3) + ".INP");
    if (i < 3)
      directory.write(name.substr(directory.path().size()),
                      planFileBytes(ratePlan("PLAN " + std::to_string(i), 5.0f + float(i))));
    names.push_back(name);
  }
  std::vector<std::string> toStream = {"report", "--format", "html"};
  toStream.insert(toStream.end(), names.begin(), names.end());
  std::vector<std::string> toFile = toStream;
  toFile.insert(toFile.end(), {"-o", directory.file("PAGE.HTML")});
  const std::string expected = pageInMemory(names);
  ASSERT_GT(expected.size(), std::size_t{4} << 20);

  {
    ScopedEnvironment there("TMPDIR", temporary.path());
    CommandResult page = runCommandLineHere(toStream);
    ASSERT_TRUE(page.exitedWith(0)) << page.err;
    EXPECT_EQ(page.out, expected);
    ASSERT_TRUE(runCommandLineHere(toFile).exitedWith(0));
    EXPECT_EQ(directory.read("PAGE.HTML"), expected);
    EXPECT_EQ(temporary.entries(), std::vector<std::string>{});
  }

  ScopedEnvironment nowhere("TMPDIR", directory.file("nowhere"));
  EXPECT_EQ(runCommandLineHere({"report", "--format", "html", names[0]}).out,
            pageInMemory({names[0]}));
  directory.write("PAGE.HTML", "the old page");
  for (const std::vector<std::string>& arguments : {toStream, toFile}) {
    CommandResult refused = runCommandLineHere(arguments);
    EXPECT_TRUE(refused.exitedWith(1));
    EXPECT_EQ(refused.out, "");
    EXPECT_THAT(refused.err, ::testing::StartsWith("lendaxis: a temporary file in " +
                                                   directory.file("nowhere") + ": "));
  }
  EXPECT_EQ(directory.read("PAGE.HTML"), "the old page");
}

// Each step of a held part's file failed in turn, with unnamed files and with a hidden name
// instead: the error comes back from the step's call, and nothing is left in the directory.
TEST(HeldPart, EachStepFailedInTurnLeavesNothing) {
  const std::pair<const char*, int> table[] = {
      {"open unnamed", ENOSPC}, {"create", EACCES}, {"unlink", EIO}, {"write", EFBIG},
      {"rewind", EIO},          {"read", EIO},      {"close", EIO},
  };
  ScratchDirectory temporary;
  ScopedEnvironment there("TMPDIR", temporary.path());
  const std::string bytes(200000, 'x');
  for (bool unnamed : {true, false}) {
    FailingFileSystem files;
    if (!unnamed) files.refuseUnnamedFiles();
    // The part's bytes, or the error of the step that failed.
    auto attempt = [&](std::size_t failing, int error) {
      files.failStep(failing, error);
      std::string back;
      int result = 0;
      {
        HeldPart part(files);
        result = part.append(bytes);
        if (result == 0) result = part.append(bytes);
        if (result == 0) result = part.giveBack([&](std::string_view piece) { back += piece; });
      }
      EXPECT_EQ(temporary.entries(), std::vector<std::string>{});
      return result == 0 ? back : "error " + std::to_string(result);
    };
    EXPECT_EQ(attempt(0, 0), bytes + bytes);
    const std::vector<std::string> steps = files.steps();
    for (std::size_t i = 0; i < steps.size(); ++i) {
      auto row = std::find_if(std::begin(table), std::end(table),
                              [&](const auto& step) { return steps[i] == step.first; });
      ASSERT_NE(row, std::end(table)) << "the table has no row for the step " << steps[i];
      SCOPED_TRACE(steps[i] + (unnamed ? " of an unnamed file" : " of a hidden name"));
      // The close comes after the bytes were given back; a name that would not go at once goes
      // with the part.
      std::string_view step = row->first;
      std::string expected = step == "close" || step == "unlink"
                                 ? bytes + bytes
                                 : "error " + std::to_string(row->second);
      EXPECT_EQ(attempt(i + 1, row->second), expected);
    }
  }
}

}  // namespace
