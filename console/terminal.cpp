#include "console/terminal.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <utility>

#include "console/console.h"
#include "console/console_messages.h"

namespace {

// Output gathered beyond this is written at once.
constexpr std::size_t FLUSH_BYTES = 4096;
// The record of the screen beyond this keeps only its last half (many screenfuls still).
constexpr std::size_t SCREEN_RECORD_BYTES = 65536;
constexpr std::string_view CLEAR_SEQUENCE = "\x1b[2J\x1b[H";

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

Terminal::Terminal(int inputFd, int outputFd, ColourMode colours)
    : inputFd_(inputFd),
      outputFd_(outputFd),
      inputIsTerminal_(isatty(inputFd) == 1),
      outputIsTerminal_(isatty(outputFd) == 1),
      colours_(colours) {
  if (inputIsTerminal_ && tcgetattr(inputFd, &original_) != 0) inputIsTerminal_ = false;
  decoder_.nulStartsExtendedKey = !inputIsTerminal_;
  raw_ = rawMode(original_);
  catchSignals({inputFd_, outputFd_, inputIsTerminal_, outputIsTerminal_, original_, raw_,
                restoreSequence(colours_)});
  if (inputIsTerminal_) tcsetattr(inputFd, TCSANOW, &raw_);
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
  recordColours(sequence);
  record(sequence);
}

void Terminal::clear() {
  if (!outputIsTerminal_ || !active_) return;
  sendColours();  // erasing fills the screen with the current background
  pending_ += CLEAR_SEQUENCE;
  atLineStart_ = true;
  screenKnown_ = true;
  clearColours_ = colourSequence(foreground_, background_, colours_);
  screen_.clear();
}

void Terminal::record(std::string_view bytes) {
  if (!screenKnown_) return;
  for (char c : bytes) {
    if (c != '\a') screen_ += c;
  }
  if (screen_.size() <= SCREEN_RECORD_BYTES) return;
  std::size_t cut = screen_.find("\r\n", screen_.size() - SCREEN_RECORD_BYTES / 2);
  if (cut == std::string::npos) return;
  // Every escape sequence recorded is a whole colour sequence.
  std::size_t colours = screen_.rfind("\x1b[", cut);
  std::string kept = colours == std::string::npos
                         ? clearColours_
                         : screen_.substr(colours, screen_.find('m', colours) + 1 - colours);
  screen_ = kept + screen_.substr(cut + 2);
}

bool Terminal::redraw() {
  if (!screenKnown_ || !active_ || !inForeground(terminalFd())) return false;
  pending_ += clearColours_;
  pending_ += CLEAR_SEQUENCE;
  pending_ += screen_;
  pending_ += stopNotice_;
  pending_ += notice_;
  return true;
}

void Terminal::write(std::string_view text) {
  if (text.empty()) return;
  atLineStart_ = text.back() == '\n';
  std::size_t start = pending_.size();
  if (outputIsTerminal_) {
    // Raw output: the terminal no longer adds the CR before a line feed itself.
    for (std::size_t end; (end = text.find('\n')) != std::string_view::npos;) {
      pending_.append(text.data(), end);
      pending_ += "\r\n";
      text.remove_prefix(end + 1);
    }
  }
  pending_ += text;
  record(std::string_view(pending_).substr(start));
  if (!active_ || pending_.size() > FLUSH_BYTES) flush();
}

void Terminal::showNotice(std::string_view text) {
  if (!outputIsTerminal_ || !active_) return;
  // Kept apart from the screen's record, which it leaves when it is erased; a redraw while it
  // waits shows it again.
  pending_ += text;
  stopNotice_ = text;
  setNoticeShown(true);
  atLineStart_ = false;
}

void Terminal::eraseNotice() {
  if (!outputIsTerminal_ || !active_) return;
  pending_ += NOTICE_ERASURE;
  stopNotice_.clear();
  setNoticeShown(false);
  atLineStart_ = true;
}

void Terminal::flush() {
  if (pending_.empty()) return;
  writeAll(outputFd_, pending_);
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
  int signalNumber = endingSignal();
  if (signalNumber == 0) return;
  // Ended while in the background (after Ctrl-Z, by SIGTERM or SIGHUP and the SIGCONT that comes
  // with them): the last lines still reach the terminal instead of stopping the program again.
  if (!inForeground(terminalFd())) ::signal(SIGTTOU, SIG_IGN);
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
  if (int signalNumber = endingSignal(); signalNumber != 0) endWithSignal(signalNumber);
  writeAll(STDERR_FILENO, std::string(console_message::INPUT_ENDED) + "\n");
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
    if (takeWindowChange()) return false;
    if (takeContinued()) redraw();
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
  // The resize may have cut or wrapped the screen's lines: once the notice is done with, the
  // screen is drawn anew without it. A screenful stop's notice gives it its row, so that the
  // redraw's clear pushes no stale notice into a scroll-back.
  if (!stopNotice_.empty()) {
    pending_ += NOTICE_ERASURE;
    atLineStart_ = true;
  }
  notice_ = atLineStart_ ? "" : "\r\n";
  notice_ += console_message::smallWindowNotice(size->ws_col, size->ws_row) + "\r\n";
  pending_ += notice_;
  bool enlarged = false;
  while (!enlarged && !awaitKey()) enlarged = !smallWindow();
  if (!enlarged) takeKey();
  notice_.clear();
  if (!redraw()) atLineStart_ = true;
}

void Terminal::suspend() {
  if (!active_ || suspended_) return;
  if (outputIsTerminal_) pending_ += restoreSequence(colours_);
  flush();
  suspended_ = true;
  setHolding(false);
  if (!inputIsTerminal_) return;
  tcsetattr(inputFd_, TCSANOW, &original_);
  foregroundGroup_ = tcgetpgrp(inputFd_);
}

void Terminal::resume() {
  if (!active_ || !suspended_) return;
  suspended_ = false;
  // A child shell with job control may have left another process group in the foreground.
  pid_t ownGroup = getpgrp();
  if (inputIsTerminal_ && foregroundGroup_ == ownGroup) giveForeground(inputFd_, ownGroup);
  endIfSignalled();  // a signal that came while the terminal was handed over
  if (inputIsTerminal_) tcsetattr(inputFd_, TCSANOW, &raw_);
  setHolding(true);
  takeContinued();  // the caller draws its screen anew
  coloursSent_ = false;
  sendColours();
}

void Terminal::restore() {
  if (!active_) return;
  // In the background the terminal was given back when the program stopped, and belongs to
  // another job now: neither its mode nor its screen are the program's.
  bool foreground = inForeground(terminalFd());
  if (!foreground) pending_.clear();
  if (outputIsTerminal_ && foreground) {
    pending_ += restoreSequence(colours_);
    if (!stopNotice_.empty()) pending_ += NOTICE_ERASURE;
  }
  setNoticeShown(false);
  flush();
  setHolding(false);
  if (inputIsTerminal_ && foreground) tcsetattr(inputFd_, TCSANOW, &original_);
  releaseSignals();
  active_ = false;
}
