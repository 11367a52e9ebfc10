#pragma once
// A program run as a job of its own on the program's terminal, the way a shell runs one: in a
// process group of its own that has the terminal's foreground while it runs, so that the keyboard's
// signals reach it and not us, and that all of it can be ended together.

#include <chrono>
#include <string>

#include "state/file_system.h"
#include "state/processes.h"

// How long the job has to end after SIGHUP before what is left of it is killed.
constexpr std::chrono::milliseconds JOB_GRACE{1000};

// Starts `path` (found on PATH like execvp) with the null-terminated `argv` and `envp`, the
// signals of a fresh program and nothing blocked, and waits until it ends. When the controlling
// terminal has our process group in the foreground, the job's group gets it while the job runs
// and we take it back afterwards; a job stopped meanwhile (Ctrl-Z in a shell without job control)
// stops us with it, and both go on together. The terminal is opened and closed through `files`,
// the job started, awaited and signalled through `processes`.
// When an ending signal (endingSignal()) comes first, the job's group gets what a shell gets when
// its terminal goes away, SIGHUP and SIGCONT, and SIGKILL for what is left of it after JOB_GRACE;
// then this returns, and the caller ends the program. False when the job could not be started,
// or was not, because SIGCHLD's handler or the signal mask could not be set (the wait could not
// end without them).
bool runForegroundJob(FileSystem& files, Processes& processes, const std::string& path,
                      char* const argv[], char* const envp[]);
