#pragma once
// The system spooler's `lp` command (which prints to the user's default destination): found on
// PATH and given a whole report as one job, showing nothing. The printer screen is
// file_screens/printer.h.

#include <string>
#include <string_view>

#include "state/file_system.h"
#include "state/processes.h"

// The full name of an executable `command` in a PATH directory, or "" when there is none.
std::string findOnPath(FileSystem& files, std::string_view command);

// Runs `spooler` with the job on its standard input (an anonymous file in memory) and its own
// output silenced (it would write over the screen), started and awaited through `processes`; true
// when it ends with status 0.
bool runSpooler(FileSystem& files, Processes& processes, const std::string& spooler,
                const std::string& job);
