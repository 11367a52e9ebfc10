#include "flow/foreground_job.h"

#include <fcntl.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>

#include "console/terminal.h"

namespace {

// The controlling terminal when our process group has its foreground, else -1.
int foregroundTerminal(FileSystem& files, Processes& processes) {
  int terminal = -1;
  if (files.open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC, 0, terminal) != 0) return -1;
  bool held = false;
  if (processes.holdsForeground(terminal, held) == 0 && held) return terminal;
  files.close(terminal);
  return -1;
}

void onChildChange(int) {}

void reap(Processes& processes, pid_t job) {
  pid_t changed = 0;
  int status = 0;
  while (processes.wait(job, 0, changed, status) == EINTR) {
  }
}

// True once the job's leader has ended; it is not reaped, so that its process group's number
// cannot pass to another group before the rest of it has been killed.
bool leaderEnded(Processes& processes, pid_t job) {
  bool ended = false;
  return processes.hasEnded(job, ended) == 0 && ended;
}

// SIGHUP and SIGCONT to the job's group, a wait of up to JOB_GRACE for its leader (woken by
// SIGCHLD, which `waiting` lets in), then SIGKILL for whatever of the group is left.
void endJob(Processes& processes, pid_t job, const sigset_t& waiting) {
  processes.signalGroup(job, SIGHUP);
  processes.signalGroup(job, SIGCONT);
  auto deadline = std::chrono::steady_clock::now() + JOB_GRACE;
  while (!leaderEnded(processes, job)) {
    auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    timespec limit{static_cast<time_t>(left.count() / 1000000000),
                   static_cast<long>(left.count() % 1000000000)};
    processes.awaitSignal(waiting, &limit);
  }
  processes.signalGroup(job, SIGKILL);
  reap(processes, job);
}

// The job stopped: we stop too, with the terminal's foreground back in our group, as when both
// shared one group. (An orphaned process group is not stopped at all.) Then both go on.
void stopWithJob(Processes& processes, pid_t job, int terminal) {
  processes.takeForeground(terminal);
  processes.signalSelf(SIGTSTP);
  processes.giveForeground(terminal, job);
  processes.signalGroup(job, SIGCONT);
}

// Waits for the job to end, following its stops, or ends it when an ending signal comes first.
void awaitJob(Processes& processes, pid_t job, int terminal, const sigset_t& unblocked) {
  sigset_t waiting = unblocked;  // while waiting for the job's end: SIGCHLD and the ending signals
  sigdelset(&waiting, SIGCHLD);
  for (int signalNumber : ENDING_SIGNALS) sigdelset(&waiting, signalNumber);
  sigset_t grace = unblocked;  // while it is being ended: SIGCHLD only
  sigdelset(&grace, SIGCHLD);
  for (;;) {
    pid_t changed = 0;
    int status = 0;
    int error = processes.wait(job, WNOHANG | WUNTRACED, changed, status);
    if (error != 0 && error != EINTR) return;  // no such child any more
    if (changed == job && !WIFSTOPPED(status)) return;
    if (changed == job && terminal >= 0) {
      stopWithJob(processes, job, terminal);
      continue;
    }
    if (endingSignal() != 0) return endJob(processes, job, grace);
    processes.awaitSignal(waiting, nullptr);
  }
}

// The job with the terminal's foreground, started and awaited; false when it could not be
// started. SIGCHLD and the ending signals are blocked; `unblocked` is the mask before.
bool startAndAwait(FileSystem& files, Processes& processes, const std::string& path,
                   char* const argv[], char* const envp[], const sigset_t& unblocked) {
  int terminal = foregroundTerminal(files, processes);
  // The job takes the foreground itself, before it runs: a job-control shell that found itself in
  // the background would stop itself.
  SpawnRequest request{
      .path = path,
      .searchPath = true,
      .argv = argv,
      .envp = envp,
      .defaultSignals = {SIGINT, SIGQUIT, SIGPIPE, SIGXFSZ, SIGTSTP, SIGTTIN, SIGTTOU},
      .nothingBlocked = true,
      .ownProcessGroup = true,
      .foregroundTerminal = terminal};
  pid_t job = -1;
  bool started = processes.spawn(request, job) == 0;
  if (started) awaitJob(processes, job, terminal, unblocked);
  if (terminal >= 0) {
    processes.takeForeground(terminal);
    files.close(terminal);
  }
  return started;
}

}  // namespace

bool runForegroundJob(FileSystem& files, Processes& processes, const std::string& path,
                      char* const argv[], char* const envp[]) {
  // SIGCHLD and the ending signals are let in only while waiting, so that none comes unseen
  // between a look and the wait; without either the wait could not end, and nothing starts.
  struct sigaction childChange {
  }, previousChildChange{};
  childChange.sa_handler = onChildChange;
  sigemptyset(&childChange.sa_mask);
  childChange.sa_flags = SA_RESTART;
  if (processes.setSignalAction(SIGCHLD, childChange, previousChildChange) != 0) return false;
  sigset_t watched, previousMask;
  sigemptyset(&watched);
  sigaddset(&watched, SIGCHLD);
  for (int signalNumber : ENDING_SIGNALS) sigaddset(&watched, signalNumber);
  bool started = false;
  if (processes.changeSignalMask(SIG_BLOCK, watched, previousMask) == 0) {
    started = startAndAwait(files, processes, path, argv, envp, previousMask);
    sigset_t blocked;
    processes.changeSignalMask(SIG_SETMASK, previousMask, blocked);
  }
  struct sigaction replaced {};
  processes.setSignalAction(SIGCHLD, previousChildChange, replaced);
  return started;
}
