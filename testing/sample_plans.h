#pragma once
// The sample plans of examples/ as a user types them at the eight input screens, and the typing
// and saving of such answers on the in-memory program.

#include <span>
#include <string>
#include <vector>

#include "state/program.h"
#include "testing/memory_console.h"
#include "testing/scratch_directory.h"

// A year and the value typed for it at the YEAR--> prompt of a schedule.
struct Typed {
  const char* year;
  const char* value;
};
using Changes = std::vector<Typed>;

// What a user types at the input screens, in their order. "Q", the first tax bracket and
// inflation answer unless one is given, skips that screen.
struct SamplePlan {
  const char* fileName = "";
  const char* title = "";
  const char* loanYears = "";
  const char* principal = "";
  const char* interestRate = "";
  Changes interestChanges{};
  const char* taxBracket = "Q";
  Changes taxChanges{};
  Changes originationPoints{};
  Changes refinancePoints{};
  Changes directCosts{};
  const char* inflationRate = "Q";
  Changes inflationChanges{};
};

// The sample plans of examples/, each by its file name there.
std::span<const SamplePlan> samplePlans();

// Types the sample's answers, runs the eight input screens from the first, types the title at
// the title entry and saves the plan with the S command as defaultPath + the sample's file name;
// returns the bytes saved there. The program's defaultPath is the directory's path.
std::string typedAndSaved(Program& program, MemoryConsole& screen,
                          const ScratchDirectory& directory, const SamplePlan& sample);
