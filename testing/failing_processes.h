#pragma once
// A process seam for tests: every call goes to the real one, except the one chosen to fail, which
// fails with a chosen errno and does nothing. It names each step it is asked for, so that a test
// can list the steps of starting a program and fail each in turn.

#include <cstddef>
#include <string>
#include <vector>

#include "files/real_processes.h"
#include "state/processes.h"

class FailingProcesses : public Processes {
 public:
  // The `occurrence`-th step named `step` (1 for the next one) fails with `error`; the steps are
  // counted and named afresh from here on.
  void failStep(std::string step, int error, std::size_t occurrence = 1);
  // The steps so far, e.g. "signal action", "signal mask", "spawn", "wait".
  const std::vector<std::string>& steps() const { return steps_; }

  int spawn(const SpawnRequest& request, pid_t& child) override;
  int wait(pid_t child, int options, pid_t& changed, int& status) override;
  int hasEnded(pid_t child, bool& ended) override;
  int signalGroup(pid_t group, int signalNumber) override;
  int signalSelf(int signalNumber) override;
  int holdsForeground(int terminal, bool& held) override;
  int giveForeground(int terminal, pid_t group) override;
  int takeForeground(int terminal) override;
  int changeSignalMask(int how, const sigset_t& signals, sigset_t& previous) override;
  int setSignalAction(int signalNumber, const struct sigaction& action,
                      struct sigaction& previous) override;
  int awaitSignal(const sigset_t& mask, const timespec* timeout) override;

 private:
  // Records the step; true when it is the one to fail.
  bool fails(std::string name);

  Processes& real_ = realProcesses();
  std::vector<std::string> steps_;
  std::string failingName_;  // "": none
  std::size_t failingOccurrence_ = 0;
  std::size_t seen_ = 0;  // steps of the failing name so far
  int error_ = 0;
};
