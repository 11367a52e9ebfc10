/*
 * Passes process calls on to the real implementation, or returns a chosen error in place of one of
 * them. Each override first hands its step name to fails(), which records it and decides; only
 * when that answers false is the real call made. A test can therefore run an operation once, read
 * steps(), then arm failStep with each name and run it again.
 */
#include "testing/failing_processes.h"

#include <utility>

// `step` has to equal one of the names used below exactly; another name, or an occurrence of 0,
// makes nothing fail.
void FailingProcesses::failStep(std::string step, int error, std::size_t occurrence) {
  steps_.clear();
  failingName_ = std::move(step);
  failingOccurrence_ = occurrence;
  seen_ = 0;
  error_ = error;
}

bool FailingProcesses::fails(std::string name) {
  // Compared before the name is moved into the list, after which it may be empty.
  bool named = !failingName_.empty() && name == failingName_;
  steps_.push_back(std::move(name));
  // Only steps of the armed name are counted. With "wait" and occurrence 2, the first wait is
  // real, the second fails and the third is real again.
  return named && ++seen_ == failingOccurrence_;
}

int FailingProcesses::spawn(const SpawnRequest& request, pid_t& child) {
  return fails("spawn") ? error_ : real_.spawn(request, child);
}

int FailingProcesses::wait(pid_t child, int options, pid_t& changed, int& status) {
  // On the chosen failure `changed` and `status` keep the caller's values, and the child is not
  // reaped.
  return fails("wait") ? error_ : real_.wait(child, options, changed, status);
}

int FailingProcesses::hasEnded(pid_t child, bool& ended) {
  return fails("look for end") ? error_ : real_.hasEnded(child, ended);
}

int FailingProcesses::signalGroup(pid_t group, int signalNumber) {
  return fails("signal group") ? error_ : real_.signalGroup(group, signalNumber);
}

int FailingProcesses::signalSelf(int signalNumber) {
  return fails("signal self") ? error_ : real_.signalSelf(signalNumber);
}

int FailingProcesses::holdsForeground(int terminal, bool& held) {
  return fails("look at foreground") ? error_ : real_.holdsForeground(terminal, held);
}

int FailingProcesses::giveForeground(int terminal, pid_t group) {
  return fails("give foreground") ? error_ : real_.giveForeground(terminal, group);
}

int FailingProcesses::takeForeground(int terminal) {
  return fails("take foreground") ? error_ : real_.takeForeground(terminal);
}

int FailingProcesses::changeSignalMask(int how, const sigset_t& signals, sigset_t& previous) {
  // A failure here leaves the mask as it was and `previous` unwritten.
  return fails("signal mask") ? error_ : real_.changeSignalMask(how, signals, previous);
}

int FailingProcesses::setSignalAction(int signalNumber, const struct sigaction& action,
                                      struct sigaction& previous) {
  return fails("signal action") ? error_ : real_.setSignalAction(signalNumber, action, previous);
}

int FailingProcesses::awaitSignal(const sigset_t& mask, const timespec* timeout) {
  return fails("await signal") ? error_ : real_.awaitSignal(mask, timeout);
}
