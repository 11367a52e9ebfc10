#pragma once
// The whole program on the real terminal: start-up, the main menu loop, the end.

// Returns the exit status (0 after the exit command).
int runProgram();
