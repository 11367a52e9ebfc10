#pragma once
// A comparison run: both plans are loaded in turn into the one plan in memory, computed under
// the controlling plan's tax bracket and inflation and written to their result files; then the
// difference file is written and the output screen follows.

#include <cstdint>
#include <span>
#include <string_view>

#include "analysis/comparison.h"
#include "state/program.h"

// The years a comparison covers: the longer plan, PLAN A counted after its OFFSET years.
std::int16_t comparisonLength(const ComparisonSetup& setup);

enum class RunResult {
  ResultsWritten,    // the three result files are ready for the output screen
  Stopped,           // the OFFSET refusal, or a file that could not be read or written, was shown
  CalculationError,  // the calculation error screen was shown
};

// The run of the setup's files (a refinance comparison when offsetYear is above 0), with
// controlPlan and useRemainingPrincipal fixed, up to the difference file. The plans' titles,
// lengths and comparisonLength are taken again from the files as the run reads them.
// The computation adjustments are 0 afterwards, whatever the result.
RunResult writeComparisonResults(Program& program);

// A refusal of the analysis menu: bell, the lines on a cleared screen, the key wait.
void showRunRefusal(Console& console, std::span<const std::string_view> lines);

// The run, then the output screen until it is left, while the result files' names are held
// (ResultFilesHold); where they cannot be held (another comparison holds them, the path cannot
// be read or locked) the refusal says why and nothing is run. Returns BackToMenu after the
// calculation error screen; Completed when the analysis menu follows.
Outcome runComparison(Program& program);
