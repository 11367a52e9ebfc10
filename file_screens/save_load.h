#pragma once
// The main menu's S and L commands.

#include "state/program.h"

// L: the file name prompt (ENTER lists the input files, "*" changes the input specification,
// Q returns), then the load; a file that cannot be loaded leads to a fresh prompt.
void loadCommand(Program& program);

// S: the same prompt, the overwrite question, the save and the PLAN A / PLAN B tag question;
// a save that fails leaves the old file and unsavedInputs alone and leads to a fresh prompt.
void saveCommand(Program& program);
