#pragma once
// The end of the program on an error it cannot go on from, without a screen of its own.

#include <cstdint>

#include "state/program.h"

// Restores the terminal, reports "LENDAXIS: <standard text> (error N)" on stderr and ends the
// process with status 1.
[[noreturn]] void endProgramOnError(Program& program, std::int16_t errorNumber);
