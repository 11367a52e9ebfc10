/*
 * Asks for a year and then for that year's value, over and over, writing each value straight into
 * the caller's schedule. The letters H and Q are tested before the answer is read as a number, and
 * a refused year goes back to the year prompt, so readYearValue only gets years that yearRefusal
 * let through. The one way out is Q, which carries values forward if the instance asks for it.
 */
#include "entry/year_value_entry.h"

#include <optional>
#include <string>

#include "engine/schedule_completion.h"
#include "help/messages.h"

namespace {

// Reads the value of `year` until it passes the instance's check.
void readYearValue(Console& console, const YearValueEntry& entry, int year) {
  for (;;) {
    selectRole(console, ColourRole::Prompt);
    print(console, entry.valuePrompt);
    selectRole(console, ColourRole::Selection);
    // A reference into the schedule, so an answer is stored before it is checked; a fractional
    // bracket stays there until the next answer overwrites it.
    float& value = entry.schedule[static_cast<std::size_t>(year)];
    value = readNumberAnswer(console);
    selectRole(console, ColourRole::Regular);
    if (!entry.rejectsFractionalBracket || !isFractionalBracket(value)) return;
    printLine(console, message::NON_DECIMAL);
  }
}

}  // namespace

void runYearValueEntry(Console& console, const YearValueEntry& entry) {
  for (;;) {
    printPieces(console, {{ColourRole::Prompt, " YEAR--> "}});
    selectRole(console, ColourRole::Selection);
    std::string answer = readLineAnswer(console);
    selectRole(console, entry.roleAfterYear);

    if (isLetterAnswer(answer, 'H')) {
      showHelp(console, entry.helpTopic);
      entry.redrawBlock();
      continue;
    }
    if (isLetterAnswer(answer, 'Q')) {
      for (int i = 0; i < entry.blankLinesOnQuit; ++i) printLine(console);
      if (entry.carryForwardOnQuit) completeSchedule(entry.schedule);
      // The interest instance still has Prompt in force here; the next screen clears in Regular.
      selectRole(console, ColourRole::Regular);
      return;
    }
    float year = answerValue(answer);
    if (std::optional<std::string> refusal =
            yearRefusal(year, message::YEAR_RETRY, entry.limitWording)) {
      printLine(console, *refusal);
      continue;
    }
    readYearValue(console, entry, static_cast<int>(year));
    if (entry.firstEntryMade != nullptr) *entry.firstEntryMade = true;
  }
}
