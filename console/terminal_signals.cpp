#include "console/terminal_signals.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>

namespace {

// The ending signals' handler only records them; the program ends at its next wait, where it
// can still keep the user's work.
constexpr int ENDING_SIGNAL_COUNT = sizeof ENDING_SIGNALS / sizeof ENDING_SIGNALS[0];
// Signals that end the program at once, the terminal given back in the handler.
constexpr int FATAL_SIGNALS[] = {SIGABRT};
constexpr int FATAL_SIGNAL_COUNT = sizeof FATAL_SIGNALS / sizeof FATAL_SIGNALS[0];
// Signals that would end the program at a failed write; ignored, the write fails instead.
constexpr int IGNORED_SIGNALS[] = {SIGPIPE, SIGXFSZ};
constexpr int IGNORED_SIGNAL_COUNT = sizeof IGNORED_SIGNALS / sizeof IGNORED_SIGNALS[0];

// What the signal handlers need. It lives outside the Terminal because a handler can reach
// nothing else, and it may touch it only with async-signal-safe calls; one Terminal at a time
// fills it.
struct SignalState {
  HeldTerminal terminal{};
  volatile sig_atomic_t holding = 0;  // the program, not a child, has the terminal
  // The current colours' sequence, double-buffered so that a handler never reads a half-written
  // one: the program writes the other slot, then flips `colourSlot`.
  char colourText[2][48]{};
  std::size_t colourLength[2]{};
  volatile sig_atomic_t colourSlot = 0;
  volatile sig_atomic_t windowChanged = 0;  // SIGWINCH came; the next wait looks at the size
  volatile sig_atomic_t continued = 0;      // SIGCONT came; the next wait draws the screen again
  volatile sig_atomic_t endingSignal = 0;   // the first of ENDING_SIGNALS that came
  volatile sig_atomic_t noticeShown = 0;    // a screenful stop's notice stands on the cursor's row
  bool watchingWindow = false;
  struct sigaction previousEnding[ENDING_SIGNAL_COUNT] {};
  struct sigaction previousFatal[FATAL_SIGNAL_COUNT] {};
  struct sigaction previousIgnored[IGNORED_SIGNAL_COUNT] {};
  struct sigaction previousStop {};
  struct sigaction previousContinue {};
  struct sigaction previousWindow {};
};
SignalState signalState;

// Whether the handlers may touch the terminal: held by the program, and the program's process
// group in its foreground.
bool mayTouchTerminal() {
  if (!signalState.holding) return false;
  const HeldTerminal& held = signalState.terminal;
  return inForeground(held.inputIsTerminal ? held.inputFd : held.outputFd);
}

// Async-signal-safe: gives the terminal its original mode and colours.
void giveTerminalBack() {
  if (!mayTouchTerminal()) return;
  const HeldTerminal& held = signalState.terminal;
  if (held.inputIsTerminal) tcsetattr(held.inputFd, TCSANOW, &held.original);
  if (!held.outputIsTerminal) return;
  writeAll(held.outputFd, held.restore);
  // The notice is no line of the screen: what comes next (the shell's own lines) takes its row.
  if (signalState.noticeShown) writeAll(held.outputFd, NOTICE_ERASURE);
}

// Async-signal-safe: raw mode and the program's colours again.
void takeTerminalAgain() {
  if (!mayTouchTerminal()) return;
  const HeldTerminal& held = signalState.terminal;
  if (held.inputIsTerminal) tcsetattr(held.inputFd, TCSANOW, &held.raw);
  if (held.outputIsTerminal) {
    int slot = signalState.colourSlot;
    writeAll(held.outputFd, {signalState.colourText[slot], signalState.colourLength[slot]});
  }
}

void onFatalSignal(int signalNumber) {
  int savedErrno = errno;
  giveTerminalBack();
  // SA_RESETHAND has put the default action back; the signal is blocked until this returns, and
  // is then delivered again to end the process as it would have without us.
  raise(signalNumber);
  errno = savedErrno;
}

// Async-signal-safe.
void setDefaultAction(int signalNumber) {
  struct sigaction defaultAction {};
  defaultAction.sa_handler = SIG_DFL;
  sigemptyset(&defaultAction.sa_mask);
  sigaction(signalNumber, &defaultAction, nullptr);
}

void onEndingSignal(int signalNumber) {
  if (signalState.endingSignal == 0) {
    signalState.endingSignal = signalNumber;
    return;
  }
  // A second Ctrl-C while the first is dealt with (or while the program is busy and not
  // waiting) ends the program at once. A repeated SIGHUP or SIGTERM, which a closing terminal
  // or a service manager may send, waits for the first to finish.
  if (signalNumber != SIGINT) return;
  int savedErrno = errno;
  giveTerminalBack();
  setDefaultAction(signalNumber);
  raise(signalNumber);  // delivered when the handler returns
  errno = savedErrno;
}

void onStopSignal(int);

void installStopHandler() {
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTSTP, &action, nullptr);
}

void onStopSignal(int) {
  int savedErrno = errno;
  giveTerminalBack();
  setDefaultAction(SIGTSTP);
  raise(SIGTSTP);
  sigset_t mask;
  sigemptyset(&mask);
  sigaddset(&mask, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &mask, nullptr);  // the process stops here until SIGCONT
  // An orphaned process group is not stopped at all, so take the terminal back here as well.
  installStopHandler();
  takeTerminalAgain();
  errno = savedErrno;
}

void onContinueSignal(int) {
  int savedErrno = errno;
  if (signalState.holding) signalState.continued = 1;
  takeTerminalAgain();
  errno = savedErrno;
}

void onWindowChange(int) {
  signalState.windowChanged = 1;
}

void installHandlers() {
  for (int i = 0; i < ENDING_SIGNAL_COUNT; ++i) {
    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted reads and writes go on; the waits (ppoll) return, which is what counts.
    action.sa_flags = SA_RESTART;
    sigaction(ENDING_SIGNALS[i], &action, &signalState.previousEnding[i]);
  }
  for (int i = 0; i < FATAL_SIGNAL_COUNT; ++i) {
    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = static_cast<int>(SA_RESETHAND);
    sigaction(FATAL_SIGNALS[i], &action, &signalState.previousFatal[i]);
  }
  for (int i = 0; i < IGNORED_SIGNAL_COUNT; ++i) {
    struct sigaction action {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    sigaction(IGNORED_SIGNALS[i], &action, &signalState.previousIgnored[i]);
  }
  sigaction(SIGTSTP, nullptr, &signalState.previousStop);
  installStopHandler();
  struct sigaction action {};
  action.sa_handler = onContinueSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGCONT, &action, &signalState.previousContinue);
  if (signalState.watchingWindow) {
    action.sa_handler = onWindowChange;
    sigaction(SIGWINCH, &action, &signalState.previousWindow);
  }
}

}  // namespace

int endingSignal() {
  return signalState.endingSignal;
}

bool inForeground(int fd) {
  pid_t foreground = tcgetpgrp(fd);
  return foreground < 0 || foreground == getpgrp();
}

void catchSignals(const HeldTerminal& terminal) {
  signalState.terminal = terminal;
  signalState.colourLength[0] = signalState.colourLength[1] = 0;
  signalState.windowChanged = 0;
  signalState.continued = 0;
  signalState.endingSignal = 0;
  signalState.noticeShown = 0;
  signalState.watchingWindow = terminal.outputIsTerminal;
  installHandlers();
  signalState.holding = 1;
}

void releaseSignals() {
  for (int i = 0; i < ENDING_SIGNAL_COUNT; ++i) {
    sigaction(ENDING_SIGNALS[i], &signalState.previousEnding[i], nullptr);
  }
  for (int i = 0; i < FATAL_SIGNAL_COUNT; ++i) {
    sigaction(FATAL_SIGNALS[i], &signalState.previousFatal[i], nullptr);
  }
  for (int i = 0; i < IGNORED_SIGNAL_COUNT; ++i) {
    sigaction(IGNORED_SIGNALS[i], &signalState.previousIgnored[i], nullptr);
  }
  sigaction(SIGTSTP, &signalState.previousStop, nullptr);
  sigaction(SIGCONT, &signalState.previousContinue, nullptr);
  if (signalState.watchingWindow) sigaction(SIGWINCH, &signalState.previousWindow, nullptr);
}

void setHolding(bool holding) {
  signalState.holding = holding ? 1 : 0;
}

void setNoticeShown(bool shown) {
  signalState.noticeShown = shown ? 1 : 0;
}

void recordColours(std::string_view sequence) {
  int slot = 1 - signalState.colourSlot;
  signalState.colourLength[slot] =
      sequence.copy(signalState.colourText[slot], sizeof signalState.colourText[slot]);
  signalState.colourSlot = slot;
}

bool takeWindowChange() {
  if (!signalState.windowChanged) return false;
  signalState.windowChanged = 0;
  return true;
}

bool takeContinued() {
  if (!signalState.continued) return false;
  signalState.continued = 0;
  return true;
}

int waitForInput(int fd, int timeoutMs) {
  sigset_t watched, previous;
  sigemptyset(&watched);
  sigaddset(&watched, SIGWINCH);
  sigaddset(&watched, SIGCONT);
  for (int signalNumber : ENDING_SIGNALS) sigaddset(&watched, signalNumber);
  pthread_sigmask(SIG_BLOCK, &watched, &previous);
  int ready = -1;
  int error = EINTR;
  if (!signalState.windowChanged && !signalState.continued && !signalState.endingSignal) {
    pollfd input{fd, POLLIN, 0};
    timespec limit{timeoutMs / 1000, (timeoutMs % 1000) * 1000000L};
    sigset_t waiting = previous;
    sigdelset(&waiting, SIGWINCH);
    sigdelset(&waiting, SIGCONT);
    for (int signalNumber : ENDING_SIGNALS) sigdelset(&waiting, signalNumber);
    ready = ppoll(&input, 1, timeoutMs < 0 ? nullptr : &limit, &waiting);
    error = errno;
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  errno = error;
  return ready;
}

void endWithSignal(int signalNumber) {
  setDefaultAction(signalNumber);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signalNumber);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  raise(signalNumber);
  _exit(128 + signalNumber);  // the signal was not deliverable
}

void writeAll(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  std::size_t size = bytes.size();
  while (size > 0) {
    ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return;  // nothing sensible is left to do with output the terminal refuses
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}
