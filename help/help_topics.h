#pragma once
// The help topics. Each fills the screen in the Help role, waits for a key and returns on a
// screen cleared in the Regular colours; the caller then draws its own screen again.

#include "console/console.h"

enum class HelpTopic {
  LoanLength,
  LoanPrincipal,
  FirstInterestRate,   // the loan interest rate of the first year
  InterestSchedule,    // variable interest rate schedule (two screens)
  FirstTaxBracket,     // the income tax bracket of the first year
  TaxBracketSchedule,  // income tax bracket schedule
  OriginationPoints,
  RefinancePoints,
  DirectCosts,
  FirstInflationRate,  // the inflation rate of the first year
  InflationSchedule,   // inflation schedule
  MainMenu,            // main menu (two screens)
  Directories,         // directory and path screen
  PlanTagAfterSave,    // PLAN A / PLAN B tag question after a save; ends with keyWaitPrompt
  AnalysisMenu,
  OffsetYear,
  ComparisonOutput,      // choice of comparison output
  UnsavedInputsCaution,  // caution before the analyzer when inputs are unsaved
  RemainingPrincipal,    // use the remaining principal of PLAN A
  TaxControlPlan,        // plan that controls tax and inflation
};

void showHelp(Console& console, HelpTopic topic);
