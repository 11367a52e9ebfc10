#include "console/terminal.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "console/console.h"

namespace {

// PC palette order (black, blue, green, cyan, red, magenta, brown, white) to ECMA-48 colour
// numbers (black, red, green, yellow, blue, magenta, cyan, white).
constexpr int TERMINAL_COLOUR[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The PC text palette as 0xRRGGBB: brown is AA5500, not the dark yellow of a terminal's 3.
constexpr unsigned PC_RGB[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                 0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Output gathered beyond this is written at once.
constexpr std::size_t FLUSH_BYTES = 4096;

// The ending signals' handler only records them; the program ends at its next wait, where it
// can still keep the user's work.
constexpr int ENDING_SIGNAL_COUNT = sizeof ENDING_SIGNALS / sizeof ENDING_SIGNALS[0];
// Signals that end the program at once, the terminal given back in the handler.
constexpr int FATAL_SIGNALS[] = {SIGQUIT, SIGPIPE, SIGABRT};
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
  char colourText[2][48]{};
  std::size_t colourLength[2]{};
  volatile sig_atomic_t colourSlot = 0;
  std::string_view restore = RESTORE_SEQUENCE;
  volatile sig_atomic_t windowChanged = 0;  // SIGWINCH came; the next wait looks at the size
  volatile sig_atomic_t endingSignal = 0;   // the first of ENDING_SIGNALS that came
  bool watchingWindow = false;
  struct sigaction previousEnding[ENDING_SIGNAL_COUNT] {};
  struct sigaction previousFatal[FATAL_SIGNAL_COUNT] {};
  struct sigaction previousStop {};
  struct sigaction previousContinue {};
  struct sigaction previousWindow {};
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
    writeAll(signalState.outputFd, signalState.restore.data(), signalState.restore.size());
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

void removeHandlers() {
  for (int i = 0; i < ENDING_SIGNAL_COUNT; ++i) {
    sigaction(ENDING_SIGNALS[i], &signalState.previousEnding[i], nullptr);
  }
  for (int i = 0; i < FATAL_SIGNAL_COUNT; ++i) {
    sigaction(FATAL_SIGNALS[i], &signalState.previousFatal[i], nullptr);
  }
  sigaction(SIGTSTP, &signalState.previousStop, nullptr);
  sigaction(SIGCONT, &signalState.previousContinue, nullptr);
  if (signalState.watchingWindow) sigaction(SIGWINCH, &signalState.previousWindow, nullptr);
}

// Waits for the input like poll(), except that SIGWINCH and the ending signals are let in only
// while waiting: one that comes after the last look at their flags still ends the wait. -1 with
// EINTR after a signal.
int waitForInput(int fd, int timeoutMs) {
  sigset_t watched, previous;
  sigemptyset(&watched);
  sigaddset(&watched, SIGWINCH);
  for (int signalNumber : ENDING_SIGNALS) sigaddset(&watched, signalNumber);
  pthread_sigmask(SIG_BLOCK, &watched, &previous);
  int ready = -1;
  int error = EINTR;
  if (!signalState.windowChanged && !signalState.endingSignal) {
    pollfd input{fd, POLLIN, 0};
    timespec limit{timeoutMs / 1000, (timeoutMs % 1000) * 1000000L};
    sigset_t waiting = previous;
    sigdelset(&waiting, SIGWINCH);
    for (int signalNumber : ENDING_SIGNALS) sigdelset(&waiting, signalNumber);
    ready = ppoll(&input, 1, timeoutMs < 0 ? nullptr : &limit, &waiting);
    error = errno;
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  errno = error;
  return ready;
}

// Ends the process with the signal's own default action, as if it had never been caught.
[[noreturn]] void endWithSignal(int signalNumber) {
  setDefaultAction(signalNumber);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signalNumber);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  raise(signalNumber);
  _exit(128 + signalNumber);  // the signal was not deliverable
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

void giveForeground(int terminal, pid_t group) {
  if (tcgetpgrp(terminal) == group) return;
  sigset_t block, previous;
  sigemptyset(&block);
  sigaddset(&block, SIGTTOU);
  sigprocmask(SIG_BLOCK, &block, &previous);
  tcsetpgrp(terminal, group);
  sigprocmask(SIG_SETMASK, &previous, nullptr);
}

int endingSignal() {
  return signalState.endingSignal;
}

ColourMode colourModeFor(const char* colorTerm, const char* noColor) {
  if (noColor != nullptr && noColor[0] != '\0') return ColourMode::None;
  if (colorTerm != nullptr &&
      (std::strcmp(colorTerm, "truecolor") == 0 || std::strcmp(colorTerm, "24bit") == 0)) {
    return ColourMode::TrueColour;
  }
  return ColourMode::Standard;
}

ColourMode colourModeFromEnvironment() {
  return colourModeFor(std::getenv("COLORTERM"), std::getenv("NO_COLOR"));
}

namespace {

std::string rgbParameters(int selector, int number) {
  unsigned rgb = PC_RGB[paletteIndex(number)];
  return std::to_string(selector) + ";2;" + std::to_string(rgb >> 16) + ";" +
         std::to_string((rgb >> 8) & 0xFF) + ";" + std::to_string(rgb & 0xFF);
}

}  // namespace

std::string colourSequence(int foreground, int background, ColourMode mode) {
  if (mode == ColourMode::None) return "";
  if (mode == ColourMode::TrueColour) {
    return "\x1b[" + rgbParameters(38, foreground) + ";" + rgbParameters(48, background) + "m";
  }
  int fg = paletteIndex(foreground);
  int bg = paletteIndex(background);
  int fgCode = (fg < 8 ? 30 : 90) + TERMINAL_COLOUR[fg % 8];
  int bgCode = (bg < 8 ? 40 : 100) + TERMINAL_COLOUR[bg % 8];
  return "\x1b[" + std::to_string(fgCode) + ";" + std::to_string(bgCode) + "m";
}

Terminal::Terminal(int inputFd, int outputFd, ColourMode colours)
    : inputFd_(inputFd),
      outputFd_(outputFd),
      inputIsTerminal_(isatty(inputFd) == 1),
      outputIsTerminal_(isatty(outputFd) == 1),
      colours_(colours) {
  signalState.inputFd = inputFd;
  signalState.outputFd = outputFd;
  signalState.colourLength[0] = signalState.colourLength[1] = 0;
  signalState.restore = colours == ColourMode::None ? RESTORE_WITHOUT_COLOUR : RESTORE_SEQUENCE;
  signalState.windowChanged = 0;
  signalState.endingSignal = 0;
  signalState.watchingWindow = outputIsTerminal_;
  if (inputIsTerminal_ && tcgetattr(inputFd, &signalState.original) != 0) {
    inputIsTerminal_ = false;
  }
  signalState.inputIsTerminal = inputIsTerminal_;
  signalState.outputIsTerminal = outputIsTerminal_;
  decoder_.nulStartsExtendedKey = !inputIsTerminal_;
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
  std::string sequence = colourSequence(foreground_, background_, colours_);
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
  atLineStart_ = true;
}

void Terminal::write(std::string_view text) {
  if (text.empty()) return;
  atLineStart_ = text.back() == '\n';
  if (outputIsTerminal_) {
    // Raw output: the terminal no longer adds the CR before a line feed itself.
    for (std::size_t end; (end = text.find('\n')) != std::string_view::npos;) {
      pending_.append(text.data(), end);
      pending_ += "\r\n";
      text.remove_prefix(end + 1);
    }
  }
  pending_ += text;
  if (!active_ || pending_.size() > FLUSH_BYTES) flush();
}

void Terminal::flush() {
  if (pending_.empty()) return;
  writeAll(outputFd_, pending_.data(), pending_.size());
  pending_.clear();
  inputSeen_ = false;  // the screen shows something new the user may answer
}

void Terminal::setBeforeEnding(std::function<void()> beforeEnding) {
  beforeEnding_ = std::move(beforeEnding);
}

void Terminal::runBeforeEnding() {
  if (std::function<void()> hook = std::exchange(beforeEnding_, nullptr)) hook();
}

void Terminal::endIfSignalled() {
  int signalNumber = signalState.endingSignal;
  if (signalNumber == 0) return;
  runBeforeEnding();
  restore();
  endWithSignal(signalNumber);
}

bool Terminal::readByte(int timeoutMs) {
  endIfSignalled();
  if (inputEnded_) endOfInput();
  pollfd input{inputFd_, POLLIN, 0};
  int ready = timeoutMs == 0 ? poll(&input, 1, 0) : waitForInput(inputFd_, timeoutMs);
  if (ready < 0) return errno == EINTR;  // a signal (SIGCONT, say): the caller looks again
  if (ready == 0) return false;
  unsigned char byte = 0;
  ssize_t got = read(inputFd_, &byte, 1);
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return true;
  if (got <= 0) {
    // The keys already begun still count; the end comes at the next read.
    for (std::string& key : decodeEnd(decoder_)) keys_.push_back(std::move(key));
    if (keys_.empty()) endOfInput();
    inputEnded_ = true;
    return true;
  }
  lastByte_ = std::chrono::steady_clock::now();
  for (std::string& key : decodeByte(decoder_, byte)) keys_.push_back(std::move(key));
  return true;
}

void Terminal::endOfInput() {
  // On a terminal the input ends when it hangs up: its window was closed.
  if (inputIsTerminal_) runBeforeEnding();
  restore();
  if (signalState.endingSignal != 0) endWithSignal(signalState.endingSignal);
  static constexpr std::string_view MESSAGE = "LENDAXIS: the input has ended\n";
  writeAll(STDERR_FILENO, MESSAGE.data(), MESSAGE.size());
  std::exit(1);
}

std::string Terminal::pollKey() {
  endIfSignalled();
  while (keys_.empty()) {
    // Until more output reaches the screen the user has seen nothing new to stop; a key typed
    // meanwhile is found at the next look or by the next wait.
    if (inputSeen_ && !sequencePending(decoder_)) return "";
    if (readByte(0)) continue;
    inputSeen_ = true;
    auto quiet = std::chrono::steady_clock::now() - lastByte_;
    if (sequencePending(decoder_) && quiet >= std::chrono::milliseconds(LONE_ESCAPE_MILLISECONDS)) {
      for (std::string& key : decodeTimeout(decoder_)) keys_.push_back(std::move(key));
    }
    if (keys_.empty()) return "";
  }
  flush();  // the display stops here: the screen shows everything before the key
  return takeKey();
}

std::string Terminal::waitKey() {
  while (!awaitKey()) checkWindowSize();
  return takeKey();
}

std::string Terminal::takeKey() {
  inputSeen_ = false;
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

bool Terminal::awaitKey() {
  while (keys_.empty()) {
    if (signalState.windowChanged) {
      signalState.windowChanged = 0;
      return false;
    }
    flush();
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
  return true;
}

std::optional<winsize> Terminal::smallWindow() const {
  winsize size{};
  if (!outputIsTerminal_ || ioctl(outputFd_, TIOCGWINSZ, &size) != 0) return std::nullopt;
  if (size.ws_col == 0 || size.ws_row == 0) return std::nullopt;  // a terminal that does not say
  if (size.ws_col >= SCREEN_WIDTH && size.ws_row >= SCREEN_HEIGHT) return std::nullopt;
  return size;
}

void Terminal::checkWindowSize() {
  std::optional<winsize> size = smallWindow();
  if (!size || !active_) return;
  if (!atLineStart_) write("\n");
  write("LENDAXIS needs a window of at least 80 x 25; this one is " + std::to_string(size->ws_col) +
        " x " + std::to_string(size->ws_row) + ". Enlarge it, or press a key to go on.\n");
  while (!awaitKey()) {
    if (!smallWindow()) return;
  }
  takeKey();
}

void Terminal::suspend() {
  if (!active_ || suspended_) return;
  if (outputIsTerminal_) pending_ += signalState.restore;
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
  // A child shell with job control may have left another process group in the foreground.
  pid_t ownGroup = getpgrp();
  if (inputIsTerminal_ && foregroundGroup_ == ownGroup) giveForeground(inputFd_, ownGroup);
  endIfSignalled();  // a signal that came while the terminal was handed over
  if (inputIsTerminal_) tcsetattr(inputFd_, TCSANOW, &signalState.raw);
  signalState.holding = 1;
  coloursSent_ = false;
  sendColours();
}

void Terminal::restore() {
  if (!active_) return;
  if (outputIsTerminal_) pending_ += signalState.restore;
  flush();
  signalState.holding = 0;
  if (inputIsTerminal_) tcsetattr(inputFd_, TCSANOW, &signalState.original);
  removeHandlers();
  active_ = false;
}
