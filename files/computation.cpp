#include "files/computation.h"

#include "engine/loan_cost.h"

bool runComputation(Program& program) {
  Console& console = program.console;
  selectRole(console, ColourRole::Prompt);
  printLine(console, " Please wait . . . ");
  // Chosen before the computation, so that success also leaves the regular colours in force.
  selectRole(console, ColourRole::Regular);
  if (computeLoanCost(program.plan, program.adjustments)) return true;
  showCalculationError(console);
  return false;
}

void showCalculationError(Console& console) {
  clearScreen(console);
  printTopMargin(console);
  bellLine(console);
  printLine(console, " An ERROR has occurred in the calculations section.");
  printLine(console);
  selectRole(console, ColourRole::Prompt);
  printLine(console, " Please recheck your inputs");
  selectRole(console, ColourRole::Regular);
  printLine(console);
  printLine(console, " Possible problems to look for:  No input data loaded into memory; interest");
  printLine(console, " rate is zero; input files used for analysis were either not LENDAXIS");
  printLine(console,
            " input files or otherwise contained bad data; you have exitted the automatic");
  printLine(console, " analysis module and tried to run an analysis without reloading inputs.");
  keyWaitPrompt(console);
}
