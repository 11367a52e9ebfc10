#pragma once
// What the main menu runs for the keys 1..8 (show an input), C (change one input) and, before
// the reports M, P and F, the plan title.

#include "state/program.h"

// Shows input 1..8 on a cleared screen and waits for a key; the caller redraws its menu.
// A schedule is copied into program.displaySchedule and shown for years 1 .. loanYears.
void displayInput(Program& program, int inputNumber);

// Below the menu: waits for 1..8, which sets unsavedInputs and runs that one input screen, or
// ESCape, which returns at once. Every other key is ignored.
void changeInputCommand(Program& program);

// Below the menu: asks for a new one-line title; ENTER alone keeps the current one, anything
// else replaces it and sets unsavedInputs. Ends with yearOnePointsAdjustment at 0.
void titleEntry(Program& program);
