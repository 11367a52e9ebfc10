#pragma once
// The main menu: the program's one loop. Every command runs to completion and comes back here.

#include "files/recovery_file.h"
#include "state/program.h"

// Draws the menu, waits for a command key and runs it, again and again; returns the exit status
// once the user has confirmed the exit command.
int mainMenu(Program& program);

// The menu screen itself, from a cleared screen down to its prompt line, and the line that names
// a waiting recovery file when there is one.
void drawMainMenu(Console& console, const WaitingRecovery& waiting = {});
