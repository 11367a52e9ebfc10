#pragma once
// The run on a console: the start-up steps, then the main menu loop until the user exits.

#include "flow/program.h"

// Returns the exit status (0 after the exit command).
int runSession(Program& program);
