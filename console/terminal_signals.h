#pragma once
// The signals while a Terminal holds the terminal: their handlers, what the handlers record, and
// the way a recorded signal finally ends the process. The handlers give the terminal back (its
// mode, colours and cursor) before the process stops or ends, and take it again after SIGCONT.

#include <signal.h>
#include <termios.h>

#include <string_view>

// The signals whose default action ends the program (SIGQUIT's and SIGXCPU's with a core dump).
// While a Terminal holds the terminal, their handler only records the first of them; the wait in
// progress returns, and the Terminal ends the program from there (see Terminal::pollKey). A
// second SIGINT ends it at once. A wait of one's own blocks them between its last look at
// endingSignal() and the moment it waits, and lets them in while it waits.
inline constexpr int ENDING_SIGNALS[] = {SIGINT,  SIGTERM,   SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2,
                                         SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGPWR};
// The recorded signal, or 0.
int endingSignal();

// The rest is the Terminal's own.

// What the handlers need of the terminal held.
struct HeldTerminal {
  int inputFd;
  int outputFd;
  bool inputIsTerminal;
  bool outputIsTerminal;
  termios original;          // the mode found, given back
  termios raw;               // the mode the program holds
  std::string_view restore;  // gives the output its colours and cursor back
};

// Forgets any signal recorded before, installs the handlers for the ending signals, for SIGABRT
// (which gives the terminal back and ends the program at once), for SIGTSTP and SIGCONT, and for
// SIGWINCH when the output is a terminal; ignores SIGPIPE and SIGXFSZ, so that a write to a
// closed pipe or beyond the file size limit fails as that write (EPIPE, EFBIG); then holds it
// (see setHolding). The handlers touch the terminal only while the program's process group has
// it in the foreground: one continued in the background (a SIGTERM after Ctrl-Z) would be
// stopped again by the change of mode.
void catchSignals(const HeldTerminal& terminal);
// Whether the terminal `fd` has the program's process group in the foreground (or is no terminal
// that has a foreground at all); async-signal-safe.
bool inForeground(int fd);
// Puts back the handlers that catchSignals found.
void releaseSignals();
// Whether the program, not a child, has the terminal: only then do the handlers touch it.
void setHolding(bool holding);
// Erases the cursor's row in the current background, the cursor at its start.
inline constexpr std::string_view NOTICE_ERASURE = "\r\x1b[2K";
// Whether a screenful stop's notice stands on the cursor's row: the handlers that give the
// terminal back erase it first.
void setNoticeShown(bool shown);
// The colours the handlers send when they take the terminal again.
void recordColours(std::string_view sequence);
// Whether SIGWINCH has come since the last call.
bool takeWindowChange();
// Whether SIGCONT has come, while the program held the terminal, since the last call: the
// screen may have been drawn over while the program was stopped.
bool takeContinued();

// Waits for the input like poll(), except that SIGWINCH, SIGCONT and the ending signals are let
// in only while waiting: one that comes after the last look at their flags still ends the wait.
// -1 with EINTR after a signal.
int waitForInput(int fd, int timeoutMs);
// Ends the process with the signal's own default action, as if it had never been caught.
[[noreturn]] void endWithSignal(int signalNumber);

// Writes all of `bytes`, going on after an interruption; async-signal-safe. Output the file
// refuses is dropped.
void writeAll(int fd, std::string_view bytes);
