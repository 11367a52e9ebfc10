#include "testing/child_process.h"

#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>

ChildProcess::ChildProcess(const std::function<int()>& body) {
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    ::setpgid(0, 0);
    ::_exit(body());
  }
  // Both sides make the group, so that it stands before either goes on.
  ::setpgid(pid_, pid_);
}

ChildProcess::~ChildProcess() {
  ::killpg(pid_, SIGKILL);
  if (reaped_) return;
  while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
  }
}

std::optional<int> ChildProcess::wait(std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      reaped_ = true;
      return status;
    }
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

int runAsOrdinaryUser(const std::function<int()>& body) {
  ChildProcess child([&] {
    if (::geteuid() == 0) {
      constexpr uid_t NOBODY = 65534;
      if (::setgroups(0, nullptr) != 0 || ::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0) {
        return 125;
      }
    }
    return body();
  });
  return child.wait().value_or(-1);
}

void killSession(pid_t session) {
  if (session <= 0) return;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    // A process that ends while its stat is read fails the read (ESRCH), which the library's
    // file buffer throws for: it is gone, and nothing is left to kill.
    std::string stat;
    try {
      std::ifstream file(entry.path() / "stat");
      stat.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
      continue;
    }
    // After the name in parentheses: state, parent, process group, session.
    std::size_t close = stat.rfind(')');
    char state = 0;
    int parent = 0, group = 0, sessionOfIt = 0;
    if (close == std::string::npos || std::sscanf(stat.c_str() + close + 1, " %c %d %d %d", &state,
                                                  &parent, &group, &sessionOfIt) != 4) {
      continue;
    }
    if (sessionOfIt == session) ::kill(std::stoi(name), SIGKILL);
  }
}
