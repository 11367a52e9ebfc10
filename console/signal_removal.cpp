#include "console/signal_removal.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "console/terminal_signals.h"

namespace {

// The handler reads the names with async-signal-safe calls only: fixed buffers, written while
// the signals are blocked, never while a handler reads them.
char removalPaths[REMOVED_NAMES][4096];
bool handlersInstalled = false;

void onEndingSignal(int signalNumber) {
  for (const char* path : removalPaths) {
    if (path[0] != '\0') ::unlink(path);
  }
  endWithSignal(signalNumber);
}

// The slot that holds `path` (an empty one for ""); nullptr where none does.
char* slotOf(const std::string& path) {
  for (char* slot : removalPaths) {
    if (path.size() < sizeof removalPaths[0] && std::strcmp(slot, path.c_str()) == 0) return slot;
  }
  return nullptr;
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
    char* slot = slotOf("");
    if (slot != nullptr) {
      // A name too long for the buffer is not one a file system takes.
      std::size_t length = std::min(path.size(), sizeof removalPaths[0] - 1);
      std::memcpy(slot, path.data(), length);
      slot[length] = '\0';
    }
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

void forgetRemovalAtSignal(const std::string& path) {
  if (path.empty()) return;
  withSignalsBlocked([&] {
    if (char* slot = slotOf(path)) slot[0] = '\0';
  });
}

void ignoreClosedPipes() {
  ::signal(SIGPIPE, SIG_IGN);
}

void ignoreFileSizeLimit() {
  ::signal(SIGXFSZ, SIG_IGN);
}
