/*
 * Keeps a table of sample plans as the text typed for them, and replays one through the input
 * screens, the title entry and the save command. Each stage first queues its keys on the in-memory
 * screen and then runs the program code that reads them, because a wait with no key left throws
 * instead of blocking. The answers are strings, not numbers, so that they pass through the same
 * parsing as a user's. The order of the keys must match the order of the prompts exactly.
 */
#include "testing/sample_plans.h"

#include <gtest/gtest.h>

#include <string_view>

#include "entry/input_review.h"
#include "entry/input_sequence.h"
#include "file_screens/save_load.h"

namespace {

// The worked examples of the cost computation (inputs the examples leave open are skipped), then
// plans to compare: two fixed loans of different lengths, an adjustable-rate loan with a changing
// tax bracket, and a current loan with its refinance offer (OFFSET 5).
const SamplePlan SAMPLE_PLANS[] = {
    {.fileName = "EXAMPLE1.INP",
     .title = "Worked example 1: $100,000 for 30 years at 10%, 2 points",
     .loanYears = "30",
     .principal = "100000",
     .interestRate = "10",
     .taxBracket = "28",
     .originationPoints = {{"1", "2"}},
     .directCosts = {{"1", "450"}},
     .inflationRate = "4"},
    {.fileName = "EXAMPLE2.INP",
     .title = "Worked example 2: $60,000 for 30 years, 11.5% then 13% from year 4",
     .loanYears = "30",
     .principal = "60000",
     .interestRate = "11.5",
     .interestChanges = {{"4", "13"}}},
    {.fileName = "EXAMPLE3.INP",
     .title = "Worked example 3: $100,000 for 15 years at 8%, 2 refinance points",
     .loanYears = "15",
     .principal = "100000",
     .interestRate = "8",
     .refinancePoints = {{"1", "2"}}},
    {.fileName = "FIXED30.INP",
     .title = "30-year fixed at 6.5%: $240,000, 1 point, $3,500 closing costs",
     .loanYears = "30",
     .principal = "240000",
     .interestRate = "6.5",
     .taxBracket = "22",
     .originationPoints = {{"1", "1"}},
     .directCosts = {{"1", "3500"}},
     .inflationRate = "3"},
    {.fileName = "FIXED15.INP",
     .title = "15-year fixed at 5.75%: $240,000, 1 point, $3,500 closing costs",
     .loanYears = "15",
     .principal = "240000",
     .interestRate = "5.75",
     .taxBracket = "22",
     .originationPoints = {{"1", "1"}},
     .directCosts = {{"1", "3500"}},
     .inflationRate = "3"},
    {.fileName = "ARM.INP",
     .title = "5/1 ARM: $240,000 at 5.25% for 5 years, then up to 7.75%; retiring in year 21",
     .loanYears = "30",
     .principal = "240000",
     .interestRate = "5.25",
     .interestChanges = {{"6", "6.25"}, {"7", "7.25"}, {"8", "7.75"}},
     .taxBracket = "22",
     .taxChanges = {{"4", "24"}, {"21", "12"}},
     .originationPoints = {{"1", ".5"}},
     .directCosts = {{"1", "3000"}},
     .inflationRate = "3"},
    {.fileName = "CURRENT.INP",
     .title = "Current loan: $200,000 for 30 years at 7.25%, taken 5 years ago",
     .loanYears = "30",
     .principal = "200000",
     .interestRate = "7.25",
     .taxBracket = "22",
     .refinancePoints = {{"1", "1.5"}},
     .directCosts = {{"1", "2500"}},
     .inflationRate = "3"},
    {.fileName = "REFI.INP",
     .title = "Refinance offer: $189,000 for 25 years at 5.5%, 2 refinance points",
     .loanYears = "25",
     .principal = "189000",
     .interestRate = "5.5",
     .taxBracket = "22",
     .refinancePoints = {{"1", "2"}},
     .directCosts = {{"1", "2800"}},
     .inflationRate = "3"},
};

// Q in either case at the first prompt skips the screen's schedule.
bool skips(std::string_view firstAnswer) {
  return firstAnswer == "Q" || firstAnswer == "q";
}

void typeChanges(MemoryConsole& screen, const Changes& changes) {
  // Each change answers two prompts, the year and its value, and the Q after the loop leaves the
  // schedule. An empty list therefore types Q alone, which leaves the schedule without a change.
  for (const Typed& typed : changes) {
    screen.typeLine(typed.year);
    screen.typeLine(typed.value);
  }
  screen.typeLine("Q");
}

void typeInputs(MemoryConsole& screen, const SamplePlan& sample) {
  // For EXAMPLE2.INP the lines are 30, 60000, 11.5, then 4, 13, Q for the rate change, Q to skip
  // the tax bracket, three times Q for the two points schedules and the direct costs, and Q to
  // skip inflation.
  screen.typeLine(sample.loanYears);
  screen.typeLine(sample.principal);
  screen.typeLine(sample.interestRate);
  typeChanges(screen, sample.interestChanges);
  screen.typeLine(sample.taxBracket);
  // A skipped screen never asks for changes, so the closing Q of typeChanges must not be typed
  // either: the next screen would take it as its own answer and all later keys would be off by
  // one.
  if (!skips(sample.taxBracket)) typeChanges(screen, sample.taxChanges);
  typeChanges(screen, sample.originationPoints);
  typeChanges(screen, sample.refinancePoints);
  typeChanges(screen, sample.directCosts);
  screen.typeLine(sample.inflationRate);
  if (!skips(sample.inflationRate)) typeChanges(screen, sample.inflationChanges);
}

}  // namespace

std::span<const SamplePlan> samplePlans() {
  // The span views a static table, so callers may keep it and its elements until the program ends.
  return SAMPLE_PLANS;
}

std::string typedAndSaved(Program& program, MemoryConsole& screen,
                          const ScratchDirectory& directory, const SamplePlan& sample) {
  typeInputs(screen, sample);
  clearScreen(program.console);
  runInputScreens(program, 1);
  screen.typeLine(sample.title);
  titleEntry(program);
  screen.typeLine(sample.fileName);
  screen.press("\r");  // no tag
  saveCommand(program);
  // A key left over means that the screens asked for fewer answers than were typed, and it would
  // be read as the first answer of the next sample on the same screen. EXPECT is used because a
  // fatal assertion cannot stand in a function that returns a value.
  EXPECT_EQ(screen.keysLeft(), 0u) << sample.fileName;
  return directory.read(sample.fileName);
}
