#pragma once
// A file that an ending signal removes, for a program that holds no terminal: the command line's
// hidden temporary of -o, which would otherwise stay behind a SIGTERM or Ctrl-C. The signal then
// ends the process with its default action. Not for the interactive program, whose Terminal has
// handlers of its own for the same signals.

#include <string>

// From now until forgetRemovalAtSignal, an ending signal (ENDING_SIGNALS) removes `path` first.
// The handlers are installed at the first call; the name is copied.
void removeAtEndingSignal(const std::string& path);
// No file is removed by a signal any more; the handlers stay, a signal ends the process as its
// default action would.
void forgetRemovalAtSignal();

// Makes a closed pipe on standard output a failed write (EPIPE) instead of a signal, so that the
// command line's output can end quietly.
void ignoreClosedPipes();
