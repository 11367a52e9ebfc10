#pragma once
// The operating-system seam of processes: every program the program starts (the printer's `lp`,
// the command interpreter as a job of its own), the waits for them, the signals sent to a job,
// the terminal's foreground, and this process's signal mask and handlers around a job. The real
// side, given by the program's top, calls the system; tests put in its place a side that fails a
// chosen call. Each operation returns 0, or the errno of its failure, and does nothing when it
// fails.

#include <signal.h>
#include <sys/types.h>
#include <time.h>

#include <string>
#include <vector>

// A program to start and what it starts with: the file actions and attributes of posix_spawn(3)
// that the program uses.
struct SpawnRequest {
  std::string path;
  bool searchPath = false;      // a path without a "/" is looked for on PATH, as execvp does
  char* const* argv = nullptr;  // null-terminated, as the program is given them
  char* const* envp = nullptr;
  int standardInput = -1;           // a descriptor its standard input is a copy of; -1: ours
  bool outputDiscarded = false;     // its standard output and error go to /dev/null
  std::vector<int> defaultSignals;  // signals it starts with at their default action
  bool nothingBlocked = false;      // it starts with no signal blocked, else with our mask
  bool ownProcessGroup = false;     // it leads a process group of its own
  int foregroundTerminal = -1;      // a terminal whose foreground its group takes before it runs
};

class Processes {
 public:
  virtual ~Processes() = default;
  // Starts the program; `child` is its process id.
  virtual int spawn(const SpawnRequest& request, pid_t& child) = 0;
  // waitpid(2) of `child` with `options` (WNOHANG, WUNTRACED): `changed` is the child when its
  // state changed (`status` says how), 0 when WNOHANG found no change. EINTR when a signal's
  // handler ran first.
  virtual int wait(pid_t child, int options, pid_t& changed, int& status) = 0;
  // Whether `child` has ended, at once and without reaping it, so that neither its process id nor
  // its group's number can pass to another process yet.
  virtual int hasEnded(pid_t child, bool& ended) = 0;
  // The signal to every process of the group (killpg(2)).
  virtual int signalGroup(pid_t group, int signalNumber) = 0;
  // The signal to this process, as raise(3).
  virtual int signalSelf(int signalNumber) = 0;
  // Whether this process's group has the foreground of the open terminal.
  virtual int holdsForeground(int terminal, bool& held) = 0;
  // The terminal's foreground to `group`, or back to this process's group (takeForeground).
  virtual int giveForeground(int terminal, pid_t group) = 0;
  virtual int takeForeground(int terminal) = 0;
  // sigprocmask(2): `how` is SIG_BLOCK, SIG_UNBLOCK or SIG_SETMASK; `previous` the mask before.
  virtual int changeSignalMask(int how, const sigset_t& signals, sigset_t& previous) = 0;
  // sigaction(2); `previous` is the action before.
  virtual int setSignalAction(int signalNumber, const struct sigaction& action,
                              struct sigaction& previous) = 0;
  // Waits with `mask` as the signal mask until a signal's handler has run (EINTR) or `timeout`
  // has passed (0); nullptr waits without end. ppoll(2) of no descriptors.
  virtual int awaitSignal(const sigset_t& mask, const timespec* timeout) = 0;
};
