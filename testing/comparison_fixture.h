#pragma once
// A program whose defaultPath is a scratch directory, with plan files written into it, for the
// tests of the comparison analyzer.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loan_plan.h"
#include "testing/plan_builder.h"
#include "testing/program_fixture.h"
#include "testing/scratch_directory.h"

// A fixed-rate plan with the same tax bracket and inflation in all 60 years and no points or
// direct costs; fixedRateLoan is its builder, for a plan that adds a few inputs to it.
PlanBuilder fixedRateLoan(std::string title, float years, float principal, float interestRate,
                          float taxBracket, float inflationRate);
LoanPlan fixedRatePlan(std::string title, float years, float principal, float interestRate,
                       float taxBracket, float inflationRate);

// A line of a result or plan file: the items (plain number texts without their trailing blank)
// each followed by its blank and padded to the next 14-column zone, the last one not padded.
std::string zoneLine(std::initializer_list<std::string> items);

// The lines of a file's bytes, split at CR LF; the last element is what follows the last one.
std::vector<std::string> fileLines(const std::string& bytes);

// Writes both plans as A.INP and B.INP in the directory and chooses them for PLAN A and PLAN B
// as the analysis menu would.
void choosePlanFiles(Program& program, const ScratchDirectory& directory, const LoanPlan& planA,
                     const LoanPlan& planB);

class ComparisonTest : public ProgramTest {
 protected:
  ComparisonTest() { program.directories.defaultPath = directory.path(); }

  // Writes the plan as a plan file in the scratch directory.
  void savePlan(std::string_view fileName, const LoanPlan& plan) const;
  // Saves both plans and chooses them for PLAN A and PLAN B as the analysis menu would.
  void choosePlans(const LoanPlan& planA, const LoanPlan& planB);
  std::vector<std::string> resultLines(std::string_view name) const {
    return fileLines(directory.read(name));
  }

  ScratchDirectory directory;
};
