/*
 * Carries out the Processes interface with system calls: starting children, waiting for them,
 * signals and the terminal's foreground group. A spawn request is translated into file actions and
 * attributes, which posix_spawn applies in the child before the new program runs. Methods return 0
 * or an error number, and results come back through reference parameters.
 */
#include "files/real_processes.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "console/terminal.h"

namespace {

// 0, or errno when the call returned -1.
int outcome(int result) {
  return result < 0 ? errno : 0;
}

// The request's file actions, in the order the child takes them.
void addFileActions(const SpawnRequest& request, posix_spawn_file_actions_t& actions) {
  // A negative descriptor leaves the child with the standard input it inherits.
  if (request.standardInput >= 0) {
    // The copy made by dup2 does not carry close-on-exec, so an input opened with that flag still
    // reaches the new program.
    posix_spawn_file_actions_adddup2(&actions, request.standardInput, STDIN_FILENO);
  }
  if (request.outputDiscarded) {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
  // The attributes take effect before the file actions, so with ownProcessGroup it is the child's
  // new group that gets the terminal.
  if (request.foregroundTerminal >= 0) {
    posix_spawn_file_actions_addtcsetpgrp_np(&actions, request.foregroundTerminal);
  }
}

void setAttributes(const SpawnRequest& request, posix_spawnattr_t& attributes) {
  // An attribute counts only when its flag is set too, so the flags are gathered here and stored
  // once at the end.
  short flags = 0;
  // An ignored signal stays ignored across exec, so the child would inherit that unless it is
  // reset here.
  if (!request.defaultSignals.empty()) {
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signalNumber : request.defaultSignals) sigaddset(&defaults, signalNumber);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    flags |= POSIX_SPAWN_SETSIGDEF;
  }
  if (request.nothingBlocked) {
    // Without the empty mask the child would start with the signals blocked that the caller has
    // blocked.
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    flags |= POSIX_SPAWN_SETSIGMASK;
  }
  if (request.ownProcessGroup) {
    // Group 0 asks for a new group whose number is the child's own process id.
    posix_spawnattr_setpgroup(&attributes, 0);
    flags |= POSIX_SPAWN_SETPGROUP;
  }
  posix_spawnattr_setflags(&attributes, flags);
}

class RealProcesses : public Processes {
 public:
  int spawn(const SpawnRequest& request, pid_t& child) override {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    addFileActions(request, actions);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    setAttributes(request, attributes);
    pid_t started = -1;
    // posix_spawn returns its error number directly instead of through errno, so outcome() does
    // not apply.
    int error = request.searchPath ? ::posix_spawnp(&started, request.path.c_str(), &actions,
                                                    &attributes, request.argv, request.envp)
                                   : ::posix_spawn(&started, request.path.c_str(), &actions,
                                                   &attributes, request.argv, request.envp);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error == 0) child = started;
    return error;
  }

  int wait(pid_t child, int options, pid_t& changed, int& status) override {
    int got = 0;
    // With WNOHANG and a child that has not changed, the result is 0, so `changed` becomes 0. An
    // interruption is returned as EINTR, and repeating the call is left to the caller.
    pid_t result = ::waitpid(child, &got, options);
    if (result < 0) return errno;
    changed = result;
    status = got;
    return 0;
  }

  int hasEnded(pid_t child, bool& ended) override {
    siginfo_t info{};
    // WNOWAIT leaves an ended child to be collected, so a later wait still gets its status. When
    // it is still running, si_pid stays 0 and `ended` becomes false.
    if (::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
      return errno;
    }
    ended = info.si_pid == child;
    return 0;
  }

  int signalGroup(pid_t group, int signalNumber) override {
    return outcome(::killpg(group, signalNumber));
  }

  int signalSelf(int signalNumber) override {
    // raise gives its error as a nonzero result and in errno.
    return ::raise(signalNumber) != 0 ? errno : 0;
  }

  int holdsForeground(int terminal, bool& held) override {
    pid_t group = ::tcgetpgrp(terminal);
    if (group < 0) return errno;
    held = group == ::getpgrp();
    return 0;
  }

  // The leading :: reaches the free function; the bare name would make this method call itself.
  int giveForeground(int terminal, pid_t group) override {
    ::giveForeground(terminal, group);
    return 0;
  }

  int takeForeground(int terminal) override { return giveForeground(terminal, ::getpgrp()); }

  int changeSignalMask(int how, const sigset_t& signals, sigset_t& previous) override {
    return outcome(::sigprocmask(how, &signals, &previous));
  }

  int setSignalAction(int signalNumber, const struct sigaction& action,
                      struct sigaction& previous) override {
    return outcome(::sigaction(signalNumber, &action, &previous));
  }

  // Polls no descriptors, so it only sleeps. ppoll installs the mask and starts waiting in one
  // step, so a signal blocked until then cannot slip in between. A caught signal gives EINTR, an
  // expired timeout 0, and a null timeout sets no limit.
  int awaitSignal(const sigset_t& mask, const timespec* timeout) override {
    return outcome(::ppoll(nullptr, 0, timeout, &mask));
  }
};

}  // namespace

// The one instance is made at the first call and shared by all callers.
Processes& realProcesses() {
  static RealProcesses real;
  return real;
}
