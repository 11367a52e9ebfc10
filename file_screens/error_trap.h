#pragma once
// The error traps of file and device steps. A guarded step that fails hands its error number to
// generalTrap, which shows the plain message of that number and returns (the caller goes on by
// the step's own result); a number it does not know ends the program. The numbers and their
// words are files/error_words.h.

#include <cstdint>

#include "analysis/plan_contents.h"
#include "files/error_words.h"
#include "state/program.h"

// The general file and device trap: bell, then for a listed number the message on a cleared
// screen in the role in force, printerFault set for a printer's number, and the key wait.
// Any other number ends the program through fatalEnd.
void generalTrap(Program& program, std::int16_t errorNumber);
// The printer's message (device fault) with the line that no print command was found.
void noPrintCommandTrap(Program& program);

// A plan file that opened but could not be read to its last item: shown like the trap's
// messages (bell, message, key wait); its second line names the cause.
void unreadablePlanFileMessage(Program& program, PlanRefusal refusal);

// The fatal screen: six blank lines, then in the Prompt role the three lines ending in the error
// number at the next print zone, and a blank line.
void showFatalScreen(Console& console, std::int16_t errorNumber);

// The fatal end: an unsaved plan written as a recovery file, showFatalScreen, the recovery
// file's line on stderr, then endProgramOnError (files/program_end.h).
[[noreturn]] void fatalEnd(Program& program, std::int16_t errorNumber);
