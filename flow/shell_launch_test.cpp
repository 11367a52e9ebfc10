#include "flow/shell_launch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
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
#include "files/real_processes.h"
#include "testing/failing_file_system.h"
#include "testing/failing_processes.h"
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

    EXPECT_EQ(launchShell(realFileSystem(), realProcesses()), c.starts);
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

  ASSERT_TRUE(launchShell(realFileSystem(), realProcesses()));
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
    EXPECT_TRUE(launchShell(files, realProcesses()));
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

// The signal state a launch must leave as it found it.
struct SignalState {
  sigset_t mask;
  struct sigaction childChange, quit;
  static SignalState now() {
    SignalState state{};
    sigprocmask(SIG_SETMASK, nullptr, &state.mask);
    sigaction(SIGCHLD, nullptr, &state.childChange);
    sigaction(SIGQUIT, nullptr, &state.quit);
    return state;
  }
  void expectSameAs(const SignalState& before) const {
    for (int signalNumber : {SIGCHLD, SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
      EXPECT_EQ(sigismember(&mask, signalNumber), sigismember(&before.mask, signalNumber))
          << signalNumber;
    }
    EXPECT_EQ(childChange.sa_handler, before.childChange.sa_handler);
    EXPECT_EQ(quit.sa_handler, before.quit.sa_handler);
  }
};

struct ProcessStep {
  const char* name;
  std::size_t occurrence;
  int error;
  bool starts;
};

// Each process step of a launch failed in turn. Without SIGCHLD's handler or the signal mask
// that holds back SIGCHLD and the ending signals the job's end could not be awaited, so nothing
// starts; a spawn that fails starts nothing; a job no longer awaited runs on. Every time the
// signal state is left as it was found.
TEST(LaunchShell, EachProcessStepFailedInTurn) {
  const ProcessStep table[] = {
      {"signal action", 1, EINVAL, true},   // SIGQUIT ignored meanwhile
      {"signal action", 2, EINVAL, false},  // SIGCHLD's handler
      {"signal mask", 1, EINVAL, false},
      {"spawn", 1, EAGAIN, false},
      {"wait", 1, ECHILD, true},
      {"await signal", 1, EINTR, true},
      {"look at foreground", 1, ENOTTY, true},  // with a terminal: the job runs without it
      {"take foreground", 1, EIO, true},
  };
  ScratchDirectory scratch;
  scratch.write("shell", "#!/bin/sh\n: > \"$0.ran\"\n");
  fs::permissions(scratch.file("shell"), fs::perms::owner_all);
  ScopedShell shell(scratch.file("shell").c_str());
  FailingProcesses processes;
  auto launch = [&] {
    fs::remove(scratch.file("shell.ran"));
    bool started = launchShell(realFileSystem(), processes);
    // A job that was not awaited is reaped here.
    while (waitpid(-1, nullptr, 0) > 0 || errno == EINTR) {
    }
    EXPECT_EQ(fs::exists(scratch.file("shell.ran")), started) << "ran as it said";
    return started;
  };

  SignalState before = SignalState::now();
  EXPECT_TRUE(launch());
  for (const std::string& step : processes.steps()) {
    EXPECT_TRUE(std::any_of(std::begin(table), std::end(table),
                            [&](const ProcessStep& row) { return row.name == step; }))
        << "the table has no row for the step \"" << step << "\"";
  }
  for (const ProcessStep& row : table) {
    SCOPED_TRACE(std::string(row.name) + " " + std::to_string(row.occurrence) + " fails with " +
                 strerrordesc_np(row.error));
    processes.failStep(row.name, row.error, row.occurrence);
    EXPECT_EQ(launch(), row.starts);
    SignalState::now().expectSameAs(before);
  }
}

}  // namespace
