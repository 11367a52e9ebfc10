#include "flow/session.h"

#include "console/input_sequence.h"
#include "files/configuration.h"
#include "flow/main_menu.h"
#include "flow/startup.h"
#include "help/colour_schemes.h"

int runSession(Program& program) {
  // The plan, the flags and the engine values start at zero in Program itself.
  readConfiguration(program);
  if (program.errors.configReadFailed != 0) applyFirstRunScheme(program);
  Console& console = program.console;
  showOpeningBanner(console);
  program.flags.returnToMenu = false;
  if (welcomeScreen(program) == StartChoice::DataEntry) {
    introductionScreen(console);
    runInputScreens(program, 1);
  }
  return mainMenu(program);
}
