#pragma once
// The help topics. Each fills the screen in the Help role, waits for a key and returns on a
// screen cleared in the Regular colours; the caller then draws its own screen again.

#include "console/console.h"

enum class HelpTopic {
  T1,               // length of loan
  T2,               // loan principal
  T3,               // loan interest rate, first year
  T4,               // variable interest rate schedule (two screens)
  T5,               // income tax bracket, first year
  T6,               // income tax bracket schedule
  T7,               // origination loan points
  T8,               // refinance loan points
  T9,               // direct costs
  T10,              // inflation, first value
  T11,              // inflation schedule
  T12,              // main menu (two screens)
  T13,              // directory and path screen
  T14SaveTag,       // PLAN A / PLAN B tag question after a save; ends with keyWaitPrompt
  T14AnalysisMenu,  // analysis menu
  T15,              // OFFSET year
  T16,              // choice of comparison output
  T17,              // caution before the analyzer when inputs are unsaved
  T18,              // use the remaining principal of PLAN A
  T19,              // plan that controls tax and inflation
};

void showHelp(Console& console, HelpTopic topic);
