#pragma once
// The eight input screens, in the order of their input numbers: 1 amortization period,
// 2 principal, 3 interest rate, 4 tax bracket, 5 origination points, 6 refinance points,
// 7 direct costs, 8 inflation estimate.

#include "state/program.h"

constexpr int INPUT_SCREEN_COUNT = 8;

// Runs screen `firstScreen` (1..8) and, while program.flags.returnToMenu is false, the screens
// after it; after screen 8 in that mode prints two blank lines and "STANDBY". Returns to the
// caller, which draws the main menu. Screen 1 expects a screen its caller has cleared.
void runInputScreens(Program& program, int firstScreen);
