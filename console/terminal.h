#pragma once
// The real console: a Linux terminal in raw mode, driven by ECMA-48 sequences. Everything it
// changes when it takes the terminal over it gives back at every end: restore(), the destructor,
// the end of input, and the signals that end or stop the program.

#include <sys/types.h>

#include <chrono>
#include <deque>
#include <string>
#include <string_view>

#include "console/console_device.h"
#include "console/key_decoder.h"

// The SGR sequence for PC palette colours: 0..7 map to the terminal's black, red, green, yellow,
// blue, magenta, cyan, white in PC order, 8..15 to their bright forms (90-97, 100-107). A number
// outside 0..15 is taken modulo 16.
std::string colourSequence(int foreground, int background);

// Default colours and a visible cursor: what the terminal gets back at the end.
constexpr std::string_view RESTORE_SEQUENCE = "\x1b[0m\x1b[?25h";

class Terminal : public ConsoleDevice {
 public:
  // Takes over the terminal: raw mode on `inputFd` when it is a terminal (signals from the keyboard
  // still work), and the handlers that give the terminal back on SIGINT, SIGTERM, SIGHUP, SIGQUIT,
  // SIGPIPE, SIGABRT and across SIGTSTP/SIGCONT. When `outputFd` is not a terminal, text is written
  // without escape sequences. One Terminal exists at a time.
  Terminal(int inputFd, int outputFd);
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  void setColours(int foreground, int background) override;
  void clear() override;
  void write(std::string_view text) override;
  // Neither key read blocks beyond the lone-ESC wait in waitKey; both flush the output first.
  // When the input ends or the terminal hangs up, the terminal is restored and the process ends
  // with a message on stderr and status 1.
  std::string pollKey() override;
  std::string waitKey() override;
  void suspend() override;
  void resume() override;
  // Idempotent; afterwards the object only writes plain text.
  void restore() override;

 private:
  void flush();
  void sendColours();
  // Reads one byte and feeds it to the decoder; false when none arrived within `timeoutMs`
  // (-1 waits without limit).
  bool readByte(int timeoutMs);
  [[noreturn]] void endOfInput();

  int inputFd_;
  int outputFd_;
  bool inputIsTerminal_;
  bool outputIsTerminal_;
  bool active_ = true;  // false after restore()
  bool suspended_ = false;
  bool inputEnded_ = false;     // the input ended while keys were still being decoded
  pid_t foregroundGroup_ = -1;  // the terminal's foreground process group when suspended
  std::string pending_;         // output not yet written
  KeyDecoder decoder_;
  std::deque<std::string> keys_;
  std::chrono::steady_clock::time_point lastByte_{};
  int foreground_ = 7;
  int background_ = 0;
  bool coloursSent_ = false;  // the terminal shows foreground_/background_ already
};
