#include "flow/run_program.h"

// Placeholder until the terminal and the start-up screens land.
int runProgram() {
  return 0;
}
