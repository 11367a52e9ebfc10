#pragma once
// Plan input files as the screens save and open them: the general trap's message for a file that
// cannot be written or opened, the unreadable plan file message for one that cannot be read. The
// file's bytes are analysis/plan_contents.h (the title line, the line of loanYears, stopYear and
// principal, and one line of six values for each of the 60 years), put on disk by
// files/plan_on_disk.h.

#include <optional>
#include <string>

#include "analysis/item_reader.h"
#include "analysis/plan_contents.h"
#include "state/program.h"

// Saves the plan's inputs as defaultPath + fileName, replacing an old file only once the new
// one is complete. On success unsavedInputs is cleared; on failure the general trap shows its
// message, the old file stays as it was, and false is returned.
bool writePlanFile(Program& program, const std::string& fileName);

// The bytes of the file at `fullPath`; on failure the general trap shows its message and nullopt
// is returned.
std::optional<std::string> openFileBytes(Program& program, const std::string& fullPath);
// The same bytes behind a reader of their items.
std::optional<ItemReader> openItemFile(Program& program, const std::string& fullPath);

// True when a reading of a plan file was not refused; otherwise shows the message of an
// unreadable plan file for the cause (an early end or a number too large) and returns false.
bool planFileAccepted(Program& program, std::optional<PlanRefusal> refusal);

// Loads defaultPath + fileName into the plan's inputs (title, length, principal, years 1..60
// of the six input schedules) after a blank line and, unless quiet, the "Loading" line. The
// plan in memory changes only when the whole file was read; then unsavedInputs is cleared.
// Returns false after the message of a file that could not be opened or read.
bool readPlanFile(Program& program, const std::string& fileName, bool quiet);
