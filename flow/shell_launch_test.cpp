#include "flow/shell_launch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "files/real_file_system.h"
#include "testing/failing_file_system.h"
#include "testing/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

// An environment variable for the length of a test; nullptr unsets it.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) previous_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedVariable() {
    if (previous_) {
      setenv(name_, previous_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> previous_;
};

struct ScopedShell : ScopedVariable {
  explicit ScopedShell(const char* value) : ScopedVariable("SHELL", value) {}
};

TEST(InterpreterPath, ShellElseTheStandardOne) {
  const std::pair<const char*, const char*> cases[] = {
      {"/usr/bin/zsh", "/usr/bin/zsh"}, {"", "/bin/sh"}, {nullptr, "/bin/sh"}};
  for (const auto& [shell, path] : cases) {
    SCOPED_TRACE(shell == nullptr ? "unset" : shell);
    ScopedShell scoped(shell);
    EXPECT_EQ(interpreterPath(), path);
  }
}

void countInterrupt(int) {}

struct InterpreterCase {
  const char* shell;
  bool starts;
};

TEST(LaunchShell, StartsWhatShellNamesAndPutsTheInterruptHandlerBack) {
  const InterpreterCase cases[] = {{"/bin/true", true}, {"/nonexistent/shell", false}};
  for (const InterpreterCase& c : cases) {
    SCOPED_TRACE(c.shell);
    ScopedShell scoped(c.shell);
    struct sigaction own {
    }, during{};
    own.sa_handler = countInterrupt;
    sigemptyset(&own.sa_mask);
    sigaction(SIGINT, &own, nullptr);

    EXPECT_EQ(launchShell(realFileSystem()), c.starts);
    sigaction(SIGINT, nullptr, &during);
    EXPECT_EQ(during.sa_handler, countInterrupt) << "the interrupt handler was not put back";
    signal(SIGINT, SIG_DFL);
  }
}

// The interpreter runs as a job of its own: in its own process group (so that it can be ended
// with everything it started, and the program with it), and the program's signal state is as it
// was afterwards.
TEST(LaunchShell, RunsInAProcessGroupOfItsOwnAndLeavesTheSignalStateAsFound) {
  ScratchDirectory scratch;
  scratch.write("shell", "#!/bin/sh\nread -r stat < /proc/$$/stat; echo \"$stat\" > \"$0.stat\"\n");
  fs::permissions(scratch.file("shell"), fs::perms::owner_all);
  ScopedShell scoped(scratch.file("shell").c_str());
  sigset_t maskBefore, maskAfter;
  sigprocmask(SIG_SETMASK, nullptr, &maskBefore);
  struct sigaction childBefore {
  }, childAfter{};
  sigaction(SIGCHLD, nullptr, &childBefore);

  ASSERT_TRUE(launchShell(realFileSystem()));
  std::istringstream stat(scratch.read("shell.stat"));
  int pid = 0, parent = 0, group = 0;
  std::string command;
  char state = 0;
  stat >> pid >> command >> state >> parent >> group;
  ASSERT_GT(pid, 0) << scratch.read("shell.stat");
  EXPECT_EQ(parent, getpid());
  EXPECT_EQ(group, pid) << "not in a process group of its own";
  EXPECT_NE(group, getpgrp());

  sigprocmask(SIG_SETMASK, nullptr, &maskAfter);
  for (int signalNumber : {SIGCHLD, SIGINT, SIGTERM, SIGHUP}) {
    EXPECT_EQ(sigismember(&maskAfter, signalNumber), sigismember(&maskBefore, signalNumber))
        << signalNumber;
  }
  sigaction(SIGCHLD, nullptr, &childAfter);
  EXPECT_EQ(childAfter.sa_handler, childBefore.sa_handler);
}

struct LaunchStep {
  const char* name;
  int error;
  bool startupFileGiven;  // the interpreter was given the start-up file that makes EXIT leave it
};

// Each file step of a launch failed in turn: making, writing, closing and removing the start-up
// file, and opening and closing the terminal. The interpreter starts every time; a start-up file
// that could not be made or written is not given to it, and none is left behind unless its
// removal failed.
TEST(LaunchShell, EachFileStepFailedInTurn) {
  const LaunchStep table[] = {
      {"create unique", EMFILE, false},
      {"write", ENOSPC, false},
      {"close", EIO, true},  // the start-up file's, or the terminal's
      {"unlink", EIO, true},
      {"open for reading and writing", ENXIO, true},  // the terminal: the job runs without it
  };
  ScratchDirectory scratch;
  ScratchDirectory temporary;
  fs::create_directory(scratch.file("bin"));
  // Named sh, so that it is given its start-up file through ENV; it keeps what ENV names.
  scratch.write("bin/sh",
                "#!/bin/sh\n{ echo \"$ENV\"; [ -n \"$ENV\" ] && cat \"$ENV\"; } > \"$0.seen\"\n");
  fs::permissions(scratch.file("bin/sh"), fs::perms::owner_all);
  ScopedShell shell(scratch.file("bin/sh").c_str());
  const std::string temporaryPath = temporary.path().substr(0, temporary.path().size() - 1);
  ScopedVariable temporaries("TMPDIR", temporaryPath.c_str());
  ScopedVariable userEnv("ENV", nullptr);
  FailingFileSystem files;
  auto launch = [&] {
    temporary.empty();
    EXPECT_TRUE(launchShell(files));
    return scratch.read("bin/sh.seen").find("alias EXIT=exit") != std::string::npos;
  };

  files.failStep(0, 0);
  EXPECT_TRUE(launch());
  EXPECT_THAT(temporary.entries(), ::testing::IsEmpty());
  const std::vector<std::string> steps = files.steps();
  ASSERT_FALSE(steps.empty());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const LaunchStep* row = std::find_if(std::begin(table), std::end(table),
                                         [&](const LaunchStep& r) { return r.name == steps[i]; });
    ASSERT_NE(row, std::end(table)) << "the table has no row for the step \"" << steps[i] << "\"";
    SCOPED_TRACE("step " + std::to_string(i + 1) + " \"" + steps[i] + "\" fails with " +
                 strerrordesc_np(row->error));
    files.failStep(i + 1, row->error);
    EXPECT_EQ(launch(), row->startupFileGiven);
    EXPECT_EQ(temporary.entries().size(), steps[i] == "unlink" ? 1u : 0u);
  }
}

}  // namespace
