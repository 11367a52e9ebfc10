#pragma once
// The exit question, the confirmation of re-entering all inputs, and the command interpreter.

#include "state/program.h"

// Asks below the main menu whether to end the program: true for Y, false for N. The caller
// writes the configuration and ends.
bool exitQuestion(Program& program);

// The R screen: true when ENTER confirms re-entering all inputs (inputs marked unsaved,
// returnToMenu cleared, screen cleared), false for Q.
bool reentryConfirmed(Program& program);

// Runs the user's command interpreter ($SHELL, else /bin/sh) interactively on the terminal and
// comes back when the user leaves it with EXIT, exit or Ctrl-D. When none can be started, says so
// and waits for a key.
void commandInterpreter(Program& program);
