#pragma once
// Processes a test starts, ended whatever the test's outcome, a failed assertion included: each
// in a process group of its own, which is killed with everything still in it when the object
// goes; and the whole session of a program that made one.

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>

class ChildProcess {
 public:
  // Forks; the child makes its own process group, runs `body` and exits with what it returns.
  explicit ChildProcess(const std::function<int()>& body);
  // SIGKILL to the child's process group, and the child reaped, unless it was already.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  // The child's status as waitpid gives it once it has ended; nullopt while it still runs
  // after `timeout`.
  std::optional<int> wait(std::chrono::milliseconds timeout = std::chrono::seconds(10));

 private:
  pid_t pid_ = -1;
  bool reaped_ = false;
};

// `body` run in a child process as an ordinary user, to whom permissions apply: as root the
// child first takes the user and group nobody (65534). Its exit status as waitpid gives it.
int runAsOrdinaryUser(const std::function<int()>& body);

// SIGKILL to every process of the session `session` (a session leader's process id), those
// that left its process group included, even after the leader has ended.
void killSession(pid_t session);
