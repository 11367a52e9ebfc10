/*
 * Queues the keys on an in-memory console, runs the program's startup and input screens over them,
 * and returns the resulting plan as plan file bytes.
 */
#include "testing/typed_plan.h"

#include "entry/input_sequence.h"
#include "file_screens/plan_file.h"
#include "files/real_file_system.h"
#include "files/real_processes.h"
#include "flow/startup.h"
#include "testing/memory_console.h"

std::string typedPlanBytes(const std::string& keys) {
  MemoryConsole screen;
  Console console{screen};
  Program program{console, realFileSystem(), realProcesses()};
  screen.type(keys);
  // The input screens run only when startup ends in data entry.
  if (startUp(program) == StartChoice::DataEntry) runInputScreens(program, 1);
  return planFileBytes(program.plan);
}
