#pragma once
// The screens of the start: the opening banner, the welcome screen and the introduction.

#include "console/console.h"
#include "state/program.h"

// The banner with the program's name and purpose, closed by keyWaitPrompt (screen cleared).
void showOpeningBanner(Console& console);

enum class StartChoice { DataEntry, MainMenu };

// Asks whether to go through the data entry screens (G, which marks the inputs unsaved) or
// straight to the main menu (ENTER); other keys are ignored. Ends on a cleared screen.
StartChoice welcomeScreen(Program& program);

// The introduction shown before the first input screen, closed by keyWaitPrompt.
void introductionScreen(Console& console);

// The start from the run's flags to the first screen after the welcome: the flags, the banner,
// the welcome and, for DataEntry, the introduction. The caller then starts the input sequence or
// enters the main menu. The colours and directory settings must be in place before.
StartChoice startUp(Program& program);
