#pragma once
// Files that an ending signal removes, for a program that holds no terminal: the command line's
// hidden temporaries (of -o, and of a page's parts), which would otherwise stay behind a SIGTERM
// or Ctrl-C. The signal then ends the process with its default action. Not for the interactive
// program, whose Terminal has handlers of its own for the same signals.

#include <string>

// At most so many names at once; a name past them is not removed.
constexpr int REMOVED_NAMES = 2;

// From now until forgetRemovalAtSignal(path), an ending signal (ENDING_SIGNALS) removes `path`
// first. The handlers are installed at the first call; the name is copied.
void removeAtEndingSignal(const std::string& path);
// `path` is not removed by a signal any more (nothing happens for a name not given); the
// handlers stay, and a signal with no name left ends the process as its default action would.
void forgetRemovalAtSignal(const std::string& path);

// Makes a closed pipe on standard output a failed write (EPIPE) instead of a signal, so that the
// command line's output can end quietly.
void ignoreClosedPipes();
// Makes a write past the file size limit (ulimit -f) a failed write (EFBIG), told as a full disk,
// instead of the signal SIGXFSZ, which would end the command without a word.
void ignoreFileSizeLimit();
