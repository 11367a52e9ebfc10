#pragma once
// The year/value loop shared by the six schedule screens: a year, then that year's value, until
// Q at the year prompt. Each screen passes the parameters of its own instance.

#include <functional>
#include <string>
#include <string_view>

#include "analysis/answer_rules.h"
#include "console/console.h"
#include "engine/loan_plan.h"
#include "help/help_topics.h"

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

// Runs the loop until Q; values go straight into the schedule at the year typed (1..60).
// Returns with the Regular role in force.
void runYearValueEntry(Console& console, const YearValueEntry& entry);
