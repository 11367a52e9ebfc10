#pragma once
// The year/value loop shared by the six schedule screens: a year, then that year's value, until
// Q at the year prompt. Each screen passes the parameters of its own instance.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "engine/loan_plan.h"
#include "help/help_topics.h"

// Which of the two wordings the "year above 60" message uses.
enum class LimitWording {
  Entry,  // "MAXIMUM ENTRY = 60     RE-ENTER"
  Value,  // "MAXIMUM VALUE =     60 RE-ENTER"
};

struct YearValueEntry {
  YearSchedule& schedule;
  std::string_view valuePrompt;  // e.g. " INTEREST RATE--> "
  LimitWording limitWording;
  // In force after the year answer, for its messages; Prompt keeps them in the value prompt's role.
  ColourRole roleAfterYear;
  HelpTopic helpTopic;
  // Prints the owning screen's block again after help has cleared the screen.
  std::function<void()> redrawBlock;
  bool rejectsFractionalBracket;   // the tax bracket's check (see isFractionalBracket)
  int blankLinesOnQuit;            // printed before the completion on Q
  bool carryForwardOnQuit;         // complete the schedule by carrying values forward on Q
  bool* firstEntryMade = nullptr;  // set once a year's value is stored, when given
};

// A tax bracket typed as a fraction (0.28 for 28 %): below 1 and not 0, negatives included.
bool isFractionalBracket(float bracketPercent);
// A year or loan length that is a whole number above 0.
bool isPositiveWholeNumber(float value);
// The one-line message a year or loan length is refused with: `notWholeLine` when it is not a
// whole number above 0, the limit message in `wording` above MAX_LOAN_YEARS; nullopt for 1..60.
std::optional<std::string> yearRefusal(float year, std::string_view notWholeLine,
                                       LimitWording wording);

// Runs the loop until Q; values go straight into the schedule at the year typed (1..60).
// Returns with the Regular role in force.
void runYearValueEntry(Console& console, const YearValueEntry& entry);
