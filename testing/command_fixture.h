#pragma once
// The real program's report and compare commands run in a scratch directory, with plan files
// written there by the S command's own writer, and the interactive program beside them on the
// in-memory console for the bytes to compare with.

#include <string>
#include <vector>

#include "engine/loan_plan.h"
#include "testing/command_run.h"
#include "testing/program_fixture.h"
#include "testing/scratch_directory.h"

// Plans of 1, 15 and 60 years with rate changes, points, direct costs and changing tax brackets.
LoanPlan oneYearPlan();
LoanPlan fifteenYearPlan();
LoanPlan sixtyYearPlan();

// The plan's inputs read back from its file bytes and computed as the F command computes them.
LoanPlan computedFromFile(const std::string& planFileBytes);

// The file's lines as a stream shows them: LF for CR LF, and no 1A after the last.
std::string streamForm(const std::string& fileBytes);

class CommandTest : public ProgramTest {
 protected:
  CommandTest() { program.directories.defaultPath = directory.path(); }

  // Saves the plan as the S command would.
  void savePlan(const std::string& fileName, const LoanPlan& plan) const;
  // Copies one of the sample plans of examples/.
  void copySample(const std::string& fileName) const;
  // `lendaxis ARGUMENTS...` with the scratch directory as the working directory.
  CommandResult lendaxis(std::vector<std::string> arguments) const;
  // The names in the scratch directory, sorted.
  std::vector<std::string> filesHere() const;

  ScratchDirectory directory;
};
