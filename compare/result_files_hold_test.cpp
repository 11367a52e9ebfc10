// No comparison runs without its hold on the result files' names: not while another program's
// comparison holds them, nor where the default path cannot be read or locked, and each refusal
// says why; a hold that its program lost at its end lets the next run go on.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "compare/comparison_run.h"
#include "compare/result_files.h"
#include "help/messages.h"
#include "testing/child_process.h"
#include "testing/comparison_fixture.h"
#include "testing/failing_file_system.h"

namespace {

bool transcriptHas(const MemoryConsole& screen, std::string_view line) {
  const auto& lines = screen.transcript();
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A plain comparison of two plans chosen in `program`'s default path, run with the key that
// leaves a refusal waiting: true when it was refused with `refusal`'s lines and wrote nothing.
bool refusedWith(Program& program, MemoryConsole& screen, const ScratchDirectory& directory,
                 std::span<const std::string_view> refusal) {
  choosePlanFiles(program, directory, fixedRatePlan("Fifteen", 15, 50000, 8, 28, 4),
                  fixedRatePlan("Thirty", 30, 100000, 10, 33, 3));
  program.comparison.controlPlan = PlanLetter::A;
  program.comparison.comparisonLength = comparisonLength(program.comparison);
  screen.press("x");
  bool refused = runComparison(program) == Outcome::Completed && screen.keysLeft() == 0;
  for (std::string_view line : refusal) refused = refused && transcriptHas(screen, line);
  for (std::string_view name : {PLAN_A_RESULTS, PLAN_B_RESULTS, DIFFERENCE_RESULTS}) {
    refused = refused && !directory.exists(name);
  }
  return refused;
}

// Each way the hold cannot be had, through the failing side of the file seam.
TEST(ResultFilesHold, NoRunStartsWithoutIt) {
  struct Case {
    const char* what;
    const char* step;
    int error;
    std::span<const std::string_view> refusal;
  };
  const Case cases[] = {
      {"a path that cannot be read", "open directory", EACCES,
       message::RESULT_FILES_PATH_UNREADABLE},
      {"a path that may not be opened", "open directory", EPERM,
       message::RESULT_FILES_PATH_UNREADABLE},
      {"a file system without locks", "lock", ENOLCK, message::RESULT_FILES_NOT_LOCKABLE},
      {"locks not offered at all", "lock", EOPNOTSUPP, message::RESULT_FILES_NOT_LOCKABLE},
      {"another comparison", "lock", EWOULDBLOCK, message::RESULT_FILES_IN_USE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDirectory directory;
    FailingFileSystem files;
    files.failEvery(c.step, c.error);
    MemoryConsole screen;
    Console console{screen};
    Program program{console, files, realProcesses()};
    program.directories.defaultPath = directory.path();
    EXPECT_TRUE(refusedWith(program, screen, directory, c.refusal));
  }
}

// A directory of the default path that its user may write and search but not read.
TEST(ResultFilesHold, IsRefusedInADirectoryThatCannotBeRead) {
  ScratchDirectory directory;
  ASSERT_EQ(::chmod(directory.path().c_str(), 0333), 0);
  int status = runAsOrdinaryUser([&] {
    MemoryConsole screen;
    Console console{screen};
    Program program{console, realFileSystem(), realProcesses()};
    program.directories.defaultPath = directory.path();
    return refusedWith(program, screen, directory, message::RESULT_FILES_PATH_UNREADABLE) ? 0 : 1;
  });
  ::chmod(directory.path().c_str(), 0700);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// A second program comparing in the same path is refused while the first one holds the result
// files, and touches none of them; once the first is gone (even killed), its hold goes with it.
TEST(ResultFilesHold, HeldByAnotherProgramRefusesTheRunUntilItEnds) {
  ScratchDirectory directory;
  MemoryConsole screen;
  Console console{screen};
  Program program{console, realFileSystem(), realProcesses()};
  program.directories.defaultPath = directory.path();
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  auto first = std::make_unique<ChildProcess>([&] {
    ResultFilesHold hold(program);
    char held = hold.refusal().empty() ? 'y' : 'n';
    if (::write(ready[1], &held, 1) != 1) return 1;
    for (;;) ::pause();
  });
  char held = 0;
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  ::close(ready[0]);
  ::close(ready[1]);
  EXPECT_EQ(held, 'y');
  directory.write(PLAN_A_RESULTS, "the first program's");
  choosePlanFiles(program, directory, fixedRatePlan("Fifteen", 15, 50000, 8, 28, 4),
                  fixedRatePlan("Thirty", 30, 100000, 10, 33, 3));
  program.comparison.controlPlan = PlanLetter::A;
  program.comparison.comparisonLength = comparisonLength(program.comparison);

  screen.press("x");
  EXPECT_EQ(runComparison(program), Outcome::Completed);
  EXPECT_EQ(screen.keysLeft(), 0u);
  EXPECT_TRUE(transcriptHas(screen, message::RESULT_FILES_IN_USE[0]));
  EXPECT_EQ(directory.read(PLAN_A_RESULTS), "the first program's");
  EXPECT_FALSE(directory.exists(PLAN_B_RESULTS));

  first.reset();  // killed
  screen.press("Q");
  EXPECT_EQ(runComparison(program), Outcome::Completed);
  EXPECT_EQ(screen.keysLeft(), 0u);
  EXPECT_TRUE(
      transcriptHas(screen, " Calculating differential cost, and storing in temporary file."));
  for (std::string_view name : {PLAN_A_RESULTS, PLAN_B_RESULTS, DIFFERENCE_RESULTS}) {
    EXPECT_FALSE(directory.exists(name)) << name;
  }
}

}  // namespace
