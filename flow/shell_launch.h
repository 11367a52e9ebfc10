#pragma once
// Starting the user's command interpreter on the terminal the program runs on. The E command
// takes the starter as a seam: the real side below, a stand-in in its tests.

#include <functional>
#include <string>

#include "state/file_system.h"
#include "state/processes.h"

// Starts the command interpreter (its start-up file through the given files, the interpreter
// through the given processes), waits until the user leaves it, and says whether it started.
using ShellLauncher = std::function<bool(FileSystem&, Processes&)>;

// The interpreter to start: $SHELL, or /bin/sh when SHELL is unset or empty.
std::string interpreterPath();

// The real side: runs interpreterPath() interactively on this terminal as a foreground job of its
// own (flow/foreground_job.h), with EXIT as well as exit (or Ctrl-D) leaving it, and waits for it
// to end. A signal that ends the program ends the interpreter first and returns here, and the
// terminal's resume() then ends the program. False when it could not be started.
bool launchShell(FileSystem& files, Processes& processes);
