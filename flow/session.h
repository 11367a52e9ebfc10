#pragma once
// One run of the program on a console: start-up, the welcome choice, the main menu loop.

#include "state/program.h"

// Returns the exit status once the user has left through the exit command.
int runSession(Program& program);
