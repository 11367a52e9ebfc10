#include "testing/child_process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include "testing/pty_session.h"
#include "testing/scratch_directory.h"

namespace {

using namespace std::chrono_literals;

// True once the process has ended (a zombie that no one reaps counts as ended).
bool ended(pid_t pid) {
  for (auto deadline = std::chrono::steady_clock::now() + 5s;
       std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(10ms)) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::size_t close = stat.rfind(')');
    if (close == std::string::npos || stat.substr(close + 2, 1) == "Z") return true;
  }
  return false;
}

std::optional<pid_t> pidIn(const std::string& path) {
  for (auto deadline = std::chrono::steady_clock::now() + 5s;
       std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(10ms)) {
    std::ifstream file(path);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (!text.empty() && text.back() == '\n') return std::stoi(text);
  }
  return std::nullopt;
}

// A shell script that leaves a child behind which ignores the signals of a closing terminal,
// SIGTERM and Ctrl-C, in a process group of its own (job control), and writes its number.
const char* const STUBBORN =
    "set -m\n"
    "(trap '' HUP TERM INT; while :; do sleep 1; done) &\n"
    "echo $! > \"$1\"\n"
    "while :; do sleep 1; done\n";

// A test that ends early, as after a failed assertion, still ends what it started: the child
// with its process group, the program on a terminal with its whole session.
TEST(StartedProcesses, EndWithTheObjectThatStartedThem) {
  ScratchDirectory directory;
  directory.write("stubborn", STUBBORN);
  std::optional<pid_t> left;
  {
    ChildProcess child([&] {
      const std::string script = directory.file("stubborn"), pid = directory.file("child.pid");
      ::setsid();  // not the test's own terminal
      ::execl("/bin/sh", "sh", script.c_str(), pid.c_str(), static_cast<char*>(nullptr));
      return 127;
    });
    left = pidIn(directory.file("child.pid"));
    ASSERT_TRUE(left);
  }
  EXPECT_TRUE(ended(*left)) << "the child's job outlived it";

  directory.write("on-terminal", "#!/bin/sh\nexec /bin/sh '" + directory.file("stubborn") + "' '" +
                                     directory.file("session.pid") + "'\n");
  std::filesystem::permissions(directory.file("on-terminal"), std::filesystem::perms::owner_all);
  {
    PtySession pty(directory.file("on-terminal"), PtyOptions{directory.path(), {}});
    left = pidIn(directory.file("session.pid"));
    ASSERT_TRUE(left);
  }
  EXPECT_TRUE(ended(*left)) << "the session's job outlived it";
}

}  // namespace
