#pragma once
// The comparison analyzer's menu: the choice of the PLAN A and PLAN B files and of the OFFSET
// year, and the start of a comparison run.

#include "state/program.h"

// The analysis menu, after the caution screen when the inputs in memory are unsaved. Returns
// BackToMenu when a calculation error abandoned the analyzer, Completed otherwise.
Outcome analysisMenu(Program& program);
