#pragma once
// The real console: a Linux terminal in raw mode, driven by ECMA-48 sequences. Everything it
// changes when it takes the terminal over it gives back at every end: restore(), the destructor,
// the end of input, and the signals that end or stop the program.

#include <sys/ioctl.h>
#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/colour_sequence.h"
#include "console/console_device.h"
#include "console/key_decoder.h"
#include "console/locale_character_set.h"
#include "console/terminal_signals.h"

// Makes `group` the foreground process group of the terminal open as `terminal`, without the
// SIGTTOU that would stop a process of a background group that tries. Nothing when it is already.
void giveForeground(int terminal, pid_t group);

class Terminal : public ConsoleDevice {
 public:
  // Takes over the terminal: raw mode on `inputFd` when it is a terminal (signals from the keyboard
  // still work), and the signal handlers of console/terminal_signals.h. When `outputFd` is not a
  // terminal, text is written without escape sequences. One Terminal exists at a time.
  Terminal(int inputFd, int outputFd, ColourMode colours = colourModeFromEnvironment());
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  void setColours(int foreground, int background) override;
  void clear() override;
  // Output is kept until a wait blocks, a key has been found or a few KiB have gathered.
  void write(std::string_view text) override;
  void showNotice(std::string_view text) override;
  void eraseNotice() override;
  // An ending signal recorded before a look or a wait ends the program there: `beforeEnding` runs,
  // the terminal is restored, and the signal ends the process with its default action.
  // When the input ends, the terminal is restored and the process ends with a message on stderr
  // and status 1; when it was a terminal's (it hung up: its window was closed), `beforeEnding`
  // runs first.
  // pollKey looks at the input once after each wait and each write to the screen: in between
  // the user has seen nothing new, and a key typed then is found by the next look or wait.
  std::string pollKey() override;
  // Blocks in the kernel until a key arrives. A window made too small meanwhile (SIGWINCH) gets
  // the notice of checkWindowSize first; after SIGCONT (the program stopped by Ctrl-Z, then
  // continued) the screen is drawn again at once.
  std::string waitKey() override;
  // When the window is smaller than 80 x 25, one line says so, then the program waits until the
  // window is made large enough or a key is pressed (the key is taken); then the screen is drawn
  // again without the notice. Nothing is checked when the output is not a terminal or does not
  // tell its size.
  void checkWindowSize();
  // The work to do, outside any signal handler, before a signal or a hang-up ends the program
  // (see pollKey). It runs once, with the terminal still held, and may restore() it itself.
  void setBeforeEnding(std::function<void()> beforeEnding);
  void suspend() override;
  // An ending signal that came while the terminal was handed over ends the program here, once
  // the terminal's foreground is the program's again.
  void resume() override;
  // Idempotent; afterwards the object only writes plain text.
  void restore() override;
  // The locale's, read when the terminal is taken over.
  CharacterSet characterSet() const override { return characters_; }

 private:
  void flush();
  void sendColours();
  // Adds output to screen_ (a bell is no part of the screen).
  void record(std::string_view bytes);
  // Clears the screen and draws screen_ (and a notice waiting) again, when a clear has begun it
  // and the program has the terminal's foreground; false when nothing was drawn.
  bool redraw();
  // Reads one byte and feeds it to the decoder; false when none arrived within `timeoutMs`
  // (-1 waits without limit). A signal ends a wait early (true: the caller looks again).
  bool readByte(int timeoutMs);
  // Blocks until a key has been decoded (true) or the window's size has changed (false).
  bool awaitKey();
  std::string takeKey();
  // The window's size when it is smaller than 80 x 25.
  std::optional<winsize> smallWindow() const;
  [[noreturn]] void endOfInput();
  void runBeforeEnding();
  // Ends the program when an ending signal has been recorded.
  void endIfSignalled();
  // The descriptor whose foreground process group counts: the input when it is a terminal.
  int terminalFd() const { return inputIsTerminal_ ? inputFd_ : outputFd_; }

  int inputFd_;
  int outputFd_;
  bool inputIsTerminal_;
  bool outputIsTerminal_;
  ColourMode colours_;
  termios original_{};       // the input's mode as found
  termios raw_{};            // the input's mode while held
  bool atLineStart_ = true;  // the last text written ended its line
  bool inputSeen_ = false;   // pollKey found no key, and nothing was written or waited for since
  bool active_ = true;       // false after restore()
  bool suspended_ = false;
  bool inputEnded_ = false;     // the input ended while keys were still being decoded
  pid_t foregroundGroup_ = -1;  // the terminal's foreground process group when suspended
  std::string pending_;         // output not yet written
  KeyDecoder decoder_;
  std::function<void()> beforeEnding_;
  std::deque<std::string> keys_;
  std::chrono::steady_clock::time_point lastByte_{};
  int foreground_ = 7;
  int background_ = 0;
  bool coloursSent_ = false;  // the terminal shows foreground_/background_ already
  // What the screen shows: the bytes sent since the last clear, colours and line ends as sent,
  // so that it can be drawn again after a stop or a resize has spoilt it. When it grows long its
  // start is dropped at a line end, the colours in force there kept.
  bool screenKnown_ = false;  // a clear has begun screen_
  std::string clearColours_;  // the colours the screen was cleared in
  std::string screen_;
  std::string notice_;      // the small window's notice while it waits, drawn again below screen_
  std::string stopNotice_;  // the notice of a screenful stop while it waits, after screen_
  CharacterSet characters_ = characterSetOfLocale();
};
