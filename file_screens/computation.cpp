/*
 * Shows a wait notice, runs the loan cost computation on the program's own plan, and turns a
 * failure into an error screen that waits for a key.
 */
#include "file_screens/computation.h"

#include "engine/loan_cost.h"
#include "help/messages.h"

bool runComputation(Program& program) {
  Console& console = program.console;
  selectRole(console, ColourRole::Prompt);
  printLine(console, " Please wait . . . ");
  // Restored before the computation, so that after a success the caller goes on in Regular and not
  // in the notice's Prompt.
  selectRole(console, ColourRole::Regular);
  if (computeLoanCost(program.plan, program.adjustments)) return true;
  showCalculationError(console);
  return false;
}

void showCalculationError(Console& console) {
  clearScreen(console);
  printTopMargin(console);
  bellLine(console);
  printLine(console, message::CALCULATION_ERROR);
  printLine(console);
  selectRole(console, ColourRole::Prompt);
  printLine(console, message::RECHECK_INPUTS);
  selectRole(console, ColourRole::Regular);
  printLine(console);
  for (std::string_view line : message::CALCULATION_ERROR_CAUSES) printLine(console, line);
  keyWaitPrompt(console);
}
