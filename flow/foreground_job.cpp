#include "flow/foreground_job.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "console/terminal.h"

namespace {

// The controlling terminal when our process group has its foreground, else -1.
int foregroundTerminal(FileSystem& files) {
  int terminal = -1;
  if (files.open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC, 0, terminal) != 0) return -1;
  if (tcgetpgrp(terminal) == getpgrp()) return terminal;
  files.close(terminal);
  return -1;
}

void onChildChange(int) {}

void reap(pid_t job) {
  int status = 0;
  while (waitpid(job, &status, 0) < 0 && errno == EINTR) {
  }
}

// True once the job's leader has ended; it is not reaped, so that its process group's number
// cannot pass to another group before the rest of it has been killed.
bool leaderEnded(pid_t job) {
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(job), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == job;
}

// SIGHUP and SIGCONT to the job's group, a wait of up to JOB_GRACE for its leader (woken by
// SIGCHLD, which `waiting` lets in), then SIGKILL for whatever of the group is left.
void endJob(pid_t job, const sigset_t& waiting) {
  killpg(job, SIGHUP);
  killpg(job, SIGCONT);
  auto deadline = std::chrono::steady_clock::now() + JOB_GRACE;
  while (!leaderEnded(job)) {
    auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    timespec limit{static_cast<time_t>(left.count() / 1000000000),
                   static_cast<long>(left.count() % 1000000000)};
    ppoll(nullptr, 0, &limit, &waiting);
  }
  killpg(job, SIGKILL);
  reap(job);
}

// The job stopped: we stop too, with the terminal's foreground back in our group, as when both
// shared one group. (An orphaned process group is not stopped at all.) Then both go on.
void stopWithJob(pid_t job, int terminal) {
  giveForeground(terminal, getpgrp());
  raise(SIGTSTP);
  giveForeground(terminal, job);
  killpg(job, SIGCONT);
}

// Waits for the job to end, following its stops, or ends it when an ending signal comes first.
void awaitJob(pid_t job, int terminal, const sigset_t& unblocked) {
  sigset_t waiting = unblocked;  // while waiting for the job's end: SIGCHLD and the ending signals
  sigdelset(&waiting, SIGCHLD);
  for (int signalNumber : ENDING_SIGNALS) sigdelset(&waiting, signalNumber);
  sigset_t grace = unblocked;  // while it is being ended: SIGCHLD only
  sigdelset(&grace, SIGCHLD);
  for (;;) {
    int status = 0;
    pid_t got = waitpid(job, &status, WNOHANG | WUNTRACED);
    if (got < 0 && errno != EINTR) return;  // no such child any more
    if (got == job && !WIFSTOPPED(status)) return;
    if (got == job && terminal >= 0) {
      stopWithJob(job, terminal);
      continue;
    }
    if (endingSignal() != 0) return endJob(job, grace);
    ppoll(nullptr, 0, nullptr, &waiting);
  }
}

}  // namespace

bool runForegroundJob(FileSystem& files, const std::string& path, char* const argv[],
                      char* const envp[]) {
  // SIGCHLD and the ending signals are let in only while waiting, so that none comes unseen
  // between a look and the wait.
  struct sigaction childChange {
  }, previousChildChange{};
  childChange.sa_handler = onChildChange;
  sigemptyset(&childChange.sa_mask);
  childChange.sa_flags = SA_RESTART;
  sigaction(SIGCHLD, &childChange, &previousChildChange);
  sigset_t watched, previousMask;
  sigemptyset(&watched);
  sigaddset(&watched, SIGCHLD);
  for (int signalNumber : ENDING_SIGNALS) sigaddset(&watched, signalNumber);
  sigprocmask(SIG_BLOCK, &watched, &previousMask);

  int terminal = foregroundTerminal(files);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults, noneBlocked;
  sigemptyset(&defaults);
  for (int signalNumber : {SIGINT, SIGQUIT, SIGPIPE, SIGXFSZ, SIGTSTP, SIGTTIN, SIGTTOU}) {
    sigaddset(&defaults, signalNumber);
  }
  sigemptyset(&noneBlocked);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &noneBlocked);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
  // The job takes the foreground itself, before it runs: a job-control shell that found itself
  // in the background would stop itself.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (terminal >= 0) posix_spawn_file_actions_addtcsetpgrp_np(&actions, terminal);

  pid_t job = -1;
  bool started = posix_spawnp(&job, path.c_str(), &actions, &attributes, argv, envp) == 0;
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (started) awaitJob(job, terminal, previousMask);
  if (terminal >= 0) {
    giveForeground(terminal, getpgrp());
    files.close(terminal);
  }

  sigprocmask(SIG_SETMASK, &previousMask, nullptr);
  sigaction(SIGCHLD, &previousChildChange, nullptr);
  return started;
}
