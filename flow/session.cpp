#include "flow/session.h"

#include "console/input_sequence.h"
#include "files/configuration.h"
#include "flow/main_menu.h"
#include "flow/startup.h"
#include "help/colour_schemes.h"

int runSession(Program& program) {
  // The plan and the engine values start at zero in Program itself.
  readConfiguration(program);
  if (program.errors.configReadFailed != 0) applyFirstRunScheme(program);
  if (startUp(program) == StartChoice::DataEntry) runInputScreens(program, 1);
  return mainMenu(program);
}
