#include "console/signal_removal.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "console/terminal_signals.h"

namespace {

// The handler reads the name with async-signal-safe calls only: a fixed buffer, written while
// the signals are blocked, never while a handler reads it.
char removalPath[4096];
bool handlersInstalled = false;

void onEndingSignal(int signalNumber) {
  if (removalPath[0] != '\0') ::unlink(removalPath);
  endWithSignal(signalNumber);
}

// Runs `change` with the ending signals blocked.
template <class Change>
void withSignalsBlocked(Change change) {
  sigset_t blocked, previous;
  sigemptyset(&blocked);
  for (int signalNumber : ENDING_SIGNALS) sigaddset(&blocked, signalNumber);
  pthread_sigmask(SIG_BLOCK, &blocked, &previous);
  change();
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace

void removeAtEndingSignal(const std::string& path) {
  withSignalsBlocked([&] {
    // A name too long for the buffer is not one a file system takes.
    std::size_t length = std::min(path.size(), sizeof removalPath - 1);
    std::memcpy(removalPath, path.data(), length);
    removalPath[length] = '\0';
    if (handlersInstalled) return;
    handlersInstalled = true;
    for (int signalNumber : ENDING_SIGNALS) {
      struct sigaction action {
      }, previous{};
      action.sa_handler = onEndingSignal;
      sigfillset(&action.sa_mask);
      sigaction(signalNumber, &action, &previous);
      // A signal that the program was started to ignore (nohup) stays ignored.
      if (previous.sa_handler == SIG_IGN) sigaction(signalNumber, &previous, nullptr);
    }
  });
}

void forgetRemovalAtSignal() {
  withSignalsBlocked([] { removalPath[0] = '\0'; });
}

void ignoreClosedPipes() {
  ::signal(SIGPIPE, SIG_IGN);
}
