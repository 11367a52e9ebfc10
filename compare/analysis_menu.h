#pragma once
// The comparison analyzer's front: the analysis menu and everything reached from it.

#include "flow/program.h"

// Runs until the user quits to the main menu; BackToMenu when a calculation error ended it.
Outcome analysisMenu(Program& program);
