#include "flow/shell_launch.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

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

}  // namespace
