#include "console/terminal.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace {

// PC palette order (black, blue, green, cyan, red, magenta, brown, white) to ECMA-48 colour
// numbers (black, red, green, yellow, blue, magenta, cyan, white).
constexpr int TERMINAL_COLOUR[8] = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr int FATAL_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGABRT};
constexpr int FATAL_SIGNAL_COUNT = sizeof FATAL_SIGNALS / sizeof FATAL_SIGNALS[0];

// What the signal handlers need. It lives outside the Terminal because a handler can reach
// nothing else, and it may touch it only with async-signal-safe calls; one Terminal at a time
// fills it.
struct SignalState {
  int inputFd = -1;
  int outputFd = -1;
  bool inputIsTerminal = false;
  bool outputIsTerminal = false;
  termios original{};
  termios raw{};
  volatile sig_atomic_t holding = 0;  // the program, not a child, has the terminal
  // The current colours' sequence, double-buffered so that a handler never reads a half-written
  // one: the program writes the other slot, then flips `colourSlot`.
  char colourText[2][32]{};
  std::size_t colourLength[2]{};
  volatile sig_atomic_t colourSlot = 0;
  struct sigaction previousFatal[FATAL_SIGNAL_COUNT] {};
  struct sigaction previousStop {};
  struct sigaction previousContinue {};
};
SignalState signalState;

void writeAll(int fd, const char* data, std::size_t size) {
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

// Async-signal-safe: gives the terminal its original mode and colours.
void giveTerminalBack() {
  if (!signalState.holding) return;
  if (signalState.inputIsTerminal) tcsetattr(signalState.inputFd, TCSANOW, &signalState.original);
  if (signalState.outputIsTerminal) {
    writeAll(signalState.outputFd, RESTORE_SEQUENCE.data(), RESTORE_SEQUENCE.size());
  }
}

// Async-signal-safe: raw mode and the program's colours again.
void takeTerminalAgain() {
  if (!signalState.holding) return;
  if (signalState.inputIsTerminal) tcsetattr(signalState.inputFd, TCSANOW, &signalState.raw);
  if (signalState.outputIsTerminal) {
    int slot = signalState.colourSlot;
    writeAll(signalState.outputFd, signalState.colourText[slot], signalState.colourLength[slot]);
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
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, nullptr);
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
  takeTerminalAgain();
  errno = savedErrno;
}

void installHandlers() {
  for (int i = 0; i < FATAL_SIGNAL_COUNT; ++i) {
    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = static_cast<int>(SA_RESETHAND);
    sigaction(FATAL_SIGNALS[i], &action, &signalState.previousFatal[i]);
  }
  sigaction(SIGTSTP, nullptr, &signalState.previousStop);
  installStopHandler();
  struct sigaction action {};
  action.sa_handler = onContinueSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGCONT, &action, &signalState.previousContinue);
}

void removeHandlers() {
  for (int i = 0; i < FATAL_SIGNAL_COUNT; ++i) {
    sigaction(FATAL_SIGNALS[i], &signalState.previousFatal[i], nullptr);
  }
  sigaction(SIGTSTP, &signalState.previousStop, nullptr);
  sigaction(SIGCONT, &signalState.previousContinue, nullptr);
}

// Raw input (no echo, no line editing, no translation of CR, no flow control) and raw output,
// but with ISIG kept, so that Ctrl-C and Ctrl-Z still deliver their signals.
termios rawMode(termios mode) {
  mode.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  mode.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  mode.c_cflag |= CS8;
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  return mode;
}

int paletteIndex(int number) {
  return ((number % 16) + 16) % 16;
}

}  // namespace

std::string colourSequence(int foreground, int background) {
  int fg = paletteIndex(foreground);
  int bg = paletteIndex(background);
  int fgCode = (fg < 8 ? 30 : 90) + TERMINAL_COLOUR[fg % 8];
  int bgCode = (bg < 8 ? 40 : 100) + TERMINAL_COLOUR[bg % 8];
  return "\x1b[" + std::to_string(fgCode) + ";" + std::to_string(bgCode) + "m";
}

Terminal::Terminal(int inputFd, int outputFd)
    : inputFd_(inputFd),
      outputFd_(outputFd),
      inputIsTerminal_(isatty(inputFd) == 1),
      outputIsTerminal_(isatty(outputFd) == 1) {
  signalState.inputFd = inputFd;
  signalState.outputFd = outputFd;
  signalState.colourLength[0] = signalState.colourLength[1] = 0;
  if (inputIsTerminal_ && tcgetattr(inputFd, &signalState.original) != 0) {
    inputIsTerminal_ = false;
  }
  signalState.inputIsTerminal = inputIsTerminal_;
  signalState.outputIsTerminal = outputIsTerminal_;
  signalState.raw = rawMode(signalState.original);
  installHandlers();
  signalState.holding = 1;
  if (inputIsTerminal_) tcsetattr(inputFd, TCSANOW, &signalState.raw);
}

Terminal::~Terminal() {
  restore();
}

void Terminal::setColours(int foreground, int background) {
  if (coloursSent_ && foreground == foreground_ && background == background_) return;
  foreground_ = foreground;
  background_ = background;
  sendColours();
}

void Terminal::sendColours() {
  if (!outputIsTerminal_ || !active_) return;
  std::string sequence = colourSequence(foreground_, background_);
  pending_ += sequence;
  coloursSent_ = true;
  int slot = 1 - signalState.colourSlot;
  sequence.copy(signalState.colourText[slot], sizeof signalState.colourText[slot]);
  signalState.colourLength[slot] = sequence.size();
  signalState.colourSlot = slot;
}

void Terminal::clear() {
  if (!outputIsTerminal_ || !active_) return;
  sendColours();  // erasing fills the screen with the current background
  pending_ += "\x1b[2J\x1b[H";
}

void Terminal::write(std::string_view text) {
  for (char c : text) {
    if (c == '\n' && outputIsTerminal_) {
      pending_ += "\r\n";  // raw output: the terminal no longer adds the CR itself
    } else {
      pending_ += c;
    }
  }
  if (!active_ || pending_.size() > 8192) flush();
}

void Terminal::flush() {
  writeAll(outputFd_, pending_.data(), pending_.size());
  pending_.clear();
}

bool Terminal::readByte(int timeoutMs) {
  if (inputEnded_) endOfInput();
  pollfd input{inputFd_, POLLIN, 0};
  int ready = poll(&input, 1, timeoutMs);
  if (ready < 0) return errno == EINTR;  // a signal (SIGCONT, say): the caller looks again
  if (ready == 0) return false;
  unsigned char byte = 0;
  ssize_t got = read(inputFd_, &byte, 1);
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return true;
  if (got <= 0) {
    // The keys already begun still count; the end comes at the next read.
    for (std::string& key : decodeTimeout(decoder_)) keys_.push_back(std::move(key));
    if (keys_.empty()) endOfInput();
    inputEnded_ = true;
    return true;
  }
  lastByte_ = std::chrono::steady_clock::now();
  for (std::string& key : decodeByte(decoder_, byte)) keys_.push_back(std::move(key));
  return true;
}

void Terminal::endOfInput() {
  restore();
  static constexpr std::string_view MESSAGE = "LENDAXIS: the input has ended\n";
  writeAll(STDERR_FILENO, MESSAGE.data(), MESSAGE.size());
  std::exit(1);
}

std::string Terminal::pollKey() {
  flush();
  while (keys_.empty()) {
    if (readByte(0)) continue;
    auto quiet = std::chrono::steady_clock::now() - lastByte_;
    if (sequencePending(decoder_) && quiet >= std::chrono::milliseconds(LONE_ESCAPE_MILLISECONDS)) {
      for (std::string& key : decodeTimeout(decoder_)) keys_.push_back(std::move(key));
    }
    if (keys_.empty()) return "";
  }
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

std::string Terminal::waitKey() {
  flush();
  while (keys_.empty()) {
    if (!sequencePending(decoder_)) {
      readByte(-1);
      continue;
    }
    auto quiet = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - lastByte_);
    int left = LONE_ESCAPE_MILLISECONDS - static_cast<int>(quiet.count());
    if (left <= 0 || !readByte(left)) {
      for (std::string& key : decodeTimeout(decoder_)) keys_.push_back(std::move(key));
    }
  }
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void Terminal::suspend() {
  if (!active_ || suspended_) return;
  if (outputIsTerminal_) pending_ += RESTORE_SEQUENCE;
  flush();
  suspended_ = true;
  signalState.holding = 0;
  if (!inputIsTerminal_) return;
  tcsetattr(inputFd_, TCSANOW, &signalState.original);
  foregroundGroup_ = tcgetpgrp(inputFd_);
}

void Terminal::resume() {
  if (!active_ || !suspended_) return;
  suspended_ = false;
  if (inputIsTerminal_) {
    // A child shell with job control may have left another process group in the foreground.
    pid_t ownGroup = getpgrp();
    if (foregroundGroup_ == ownGroup && tcgetpgrp(inputFd_) != ownGroup) {
      sigset_t block, previous;
      sigemptyset(&block);
      sigaddset(&block, SIGTTOU);
      sigprocmask(SIG_BLOCK, &block, &previous);
      tcsetpgrp(inputFd_, ownGroup);
      sigprocmask(SIG_SETMASK, &previous, nullptr);
    }
    tcsetattr(inputFd_, TCSANOW, &signalState.raw);
  }
  signalState.holding = 1;
  coloursSent_ = false;
  sendColours();
}

void Terminal::restore() {
  if (!active_) return;
  if (outputIsTerminal_) pending_ += RESTORE_SEQUENCE;
  flush();
  signalState.holding = 0;
  if (inputIsTerminal_) tcsetattr(inputFd_, TCSANOW, &signalState.original);
  removeHandlers();
  active_ = false;
}
