#pragma once
// The cost computation as the screens run it: the wait notice, then the computation, and on an
// arithmetic failure the calculation error screen.

#include "console/console.h"
#include "state/program.h"

// " Please wait . . . ", then computeLoanCost on the program's plan and adjustments. On failure
// shows the calculation error screen and returns false: the caller abandons its report or
// comparison and goes back to the main menu.
bool runComputation(Program& program);

// Bell, the calculation error message with its likely causes, and the key wait (which clears).
void showCalculationError(Console& console);
