#include "flow/shell_launch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "testing/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

// SHELL for the length of a test; nullptr unsets it.
class ScopedShell {
 public:
  explicit ScopedShell(const char* value) {
    if (const char* old = std::getenv("SHELL")) previous_ = old;
    if (value != nullptr) {
      setenv("SHELL", value, 1);
    } else {
      unsetenv("SHELL");
    }
  }
  ~ScopedShell() {
    if (previous_) {
      setenv("SHELL", previous_->c_str(), 1);
    } else {
      unsetenv("SHELL");
    }
  }

 private:
  std::optional<std::string> previous_;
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

    EXPECT_EQ(launchShell(), c.starts);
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

  ASSERT_TRUE(launchShell());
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

}  // namespace
