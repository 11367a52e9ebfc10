#include "flow/session.h"

#include "entry/input_sequence.h"
#include "files/configuration.h"
#include "flow/main_menu.h"
#include "flow/startup.h"

int runSession(Program& program) {
  // The plan and the engine values start at zero in Program itself.
  loadConfigurationAtStartUp(program);
  if (startUp(program) == StartChoice::DataEntry) runInputScreens(program, 1);
  return mainMenu(program);
}
