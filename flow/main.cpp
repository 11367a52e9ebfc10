#include "flow/run_program.h"

int main() {
  return runProgram();
}
