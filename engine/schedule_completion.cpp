/*
 * Prepares a schedule before typing and afterwards fills its gaps in one ascending pass, each
 * filled year feeding the next.
 */
#include "engine/schedule_completion.h"

void resetCarriedSchedule(YearSchedule& schedule) {
  schedule.fill(NOT_ENTERED);
}

void resetOneTimeSchedule(YearSchedule& schedule) {
  schedule.fill(0.0f);
}

void completeSchedule(YearSchedule& schedule) {
  for (std::size_t year = 2; year <= MAX_LOAN_YEARS; ++year) {
    if (schedule[year] == NOT_ENTERED) schedule[year] = schedule[year - 1];
  }
}
