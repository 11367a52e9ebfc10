#pragma once
// A comparison as it is set up: the two plan files chosen, their titles and lengths as verified,
// the OFFSET and the choices the run is made with. The analysis menu fills it in and the
// program keeps it between runs (Program::comparison); the command line makes one of its own.

#include <cstdint>
#include <optional>
#include <string>

#include "analysis/plan_letter.h"

struct ComparisonSetup {
  std::string planAFileName;
  std::string planATitle;
  std::int16_t planALength = 0;  // years
  std::string planBFileName;
  std::string planBTitle;
  std::int16_t planBLength = 0;
  std::int16_t offsetYear = 0;  // 0 plain comparison, above 0 refinance after that many years
  std::optional<PlanLetter> taxControlPlan;  // none until chosen; remembered between runs
  std::int16_t outputChoice = 0;  // 0 until the output screen is first shown, then 1 or 2
  // Fixed at the start of each run.
  PlanLetter controlPlan = PlanLetter::B;
  std::int16_t comparisonLength = 0;
  bool useRemainingPrincipal = false;
  // From the start of a run until its output screen has deleted them: the result files stand in
  // defaultPath, so an end by a signal removes them.
  bool resultFilesOnDisk = false;
};
