/*
 * Makes fixed-rate loan plans, stores them as plan files in a scratch directory and points a
 * program's comparison setup at them. For the check afterwards, zoneLine composes an expected line
 * and fileLines cuts written bytes into lines to hold against it. The setup holds only file names,
 * titles and lengths, so it has to agree with the files saved beside it.
 */
#include "testing/comparison_fixture.h"

#include <cmath>
#include <utility>

#include "file_screens/plan_file.h"
#include "testing/plan_builder.h"

PlanBuilder fixedRateLoan(std::string title, float years, float principal, float interestRate,
                          float taxBracket, float inflationRate) {
  PlanBuilder plan(std::move(title));
  plan.years(years)
      .principal(principal)
      .rate(interestRate)
      .taxBracket(taxBracket)
      .inflation(inflationRate);
  return plan;
}

LoanPlan fixedRatePlan(std::string title, float years, float principal, float interestRate,
                       float taxBracket, float inflationRate) {
  return fixedRateLoan(std::move(title), years, principal, interestRate, taxBracket, inflationRate)
      .plan();
}

std::string zoneLine(std::initializer_list<std::string> items) {
  std::string line;
  for (const std::string& item : items) {
    // Adds 1 to 14 blanks: after "360 " (4 characters) come 10, but a line already 14 long gets a
    // whole empty zone of 14.
    if (!line.empty()) line.append(14 - line.size() % 14, ' ');
    line += item + " ";
  }
  return line;
}

std::vector<std::string> fileLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  // Added even when empty, so "a\r\n" gives "a" and "", and empty bytes give one empty line.
  lines.push_back(bytes.substr(start));
  return lines;
}

void ComparisonTest::savePlan(std::string_view fileName, const LoanPlan& plan) const {
  directory.write(fileName, planFileBytes(plan));
}

void ComparisonTest::choosePlans(const LoanPlan& planA, const LoanPlan& planB) {
  choosePlanFiles(program, directory, planA, planB);
}

void choosePlanFiles(Program& program, const ScratchDirectory& directory, const LoanPlan& planA,
                     const LoanPlan& planB) {
  directory.write("A.INP", planFileBytes(planA));
  directory.write("B.INP", planFileBytes(planB));
  ComparisonSetup& setup = program.comparison;
  setup.planAFileName = "A.INP";
  setup.planATitle = planA.planTitle;
  // The setup holds whole years: 29.5 becomes 30, halves going away from zero.
  setup.planALength = static_cast<std::int16_t>(std::lround(planA.loanYears));
  setup.planBFileName = "B.INP";
  setup.planBTitle = planB.planTitle;
  setup.planBLength = static_cast<std::int16_t>(std::lround(planB.loanYears));
}
