#pragma once
// The exit question, the confirmation of re-entering all inputs, and the command interpreter.

#include "flow/shell_launch.h"
#include "state/program.h"

// Asks below the main menu whether to end the program: true for Y, false for N. The caller
// writes the configuration and ends.
bool exitQuestion(Program& program);

// The R screen: true when ENTER confirms re-entering all inputs (inputs marked unsaved,
// returnToMenu cleared, screen cleared), false for Q.
bool reentryConfirmed(Program& program);

// The E command: "Type EXIT to return to LENDAXIS", then the command interpreter started by
// `launch` while the terminal is handed over; when none could be started, says so and waits
// for a key.
void commandInterpreter(Program& program, const ShellLauncher& launch = launchShell);
