/*
 * Drives the reset, store and complete steps in the order an input screen uses and checks the
 * resulting schedule. enterCarried plays the screen for carried schedules; the one-time case calls
 * its reset directly, since no completion follows it.
 */
#include "engine/schedule_completion.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Entries = std::vector<std::pair<std::size_t, float>>;

// A completed schedule's screen: reset, store what is typed in order, complete.
YearSchedule enterCarried(const Entries& entries) {
  YearSchedule schedule;
  schedule.fill(-1.0f);
  resetCarriedSchedule(schedule);
  for (const auto& [year, value] : entries) schedule[year] = value;
  completeSchedule(schedule);
  return schedule;
}

TEST(ScheduleCompletion, OneValueFillsEveryYear) {
  YearSchedule schedule = enterCarried({{1, 10.0f}});
  EXPECT_EQ(schedule[0], NOT_ENTERED);
  for (std::size_t year = 1; year <= 60; ++year) EXPECT_EQ(schedule[year], 10.0f) << year;
}

TEST(ScheduleCompletion, EachGapTakesTheNearestTypedYearBelow) {
  // Year 9 is typed before year 4, yet years 4 to 8 get 13.0, because gaps are filled only after
  // the entries are stored.
  YearSchedule schedule = enterCarried({{1, 11.5f}, {9, 9.0f}, {4, 13.0f}, {60, 7.0f}});
  for (std::size_t year = 1; year <= 60; ++year) {
    float expected = year < 4 ? 11.5f : year < 9 ? 13.0f : year < 60 ? 9.0f : 7.0f;
    EXPECT_EQ(schedule[year], expected) << year;
  }
  EXPECT_EQ(schedule, enterCarried({{1, 11.5f}, {4, 13.0f}, {9, 9.0f}, {60, 7.0f}}));
}

TEST(ScheduleCompletion, TheMarkerValueTypedLaterCountsAsEmpty) {
  YearSchedule schedule = enterCarried({{1, 8.0f}, {5, NOT_ENTERED}, {7, 6.0f}});
  EXPECT_EQ(schedule[5], 8.0f);
  EXPECT_EQ(schedule[7], 6.0f);

  // With year 1 itself empty there is nothing to carry, so year 2 stays empty and 5.0 starts at
  // year 3.
  YearSchedule first = enterCarried({{1, NOT_ENTERED}, {3, 5.0f}});
  EXPECT_EQ(first[2], NOT_ENTERED);
  EXPECT_EQ(first[60], 5.0f);
}

TEST(ScheduleCompletion, OneTimeScheduleIsZeroWhereNothingWasTyped) {
  YearSchedule schedule;
  // Non-zero contents show that the reset itself writes the zeros.
  schedule.fill(3.0f);
  resetOneTimeSchedule(schedule);
  schedule[1] = 2.0f;
  YearSchedule expected{};
  expected[1] = 2.0f;
  EXPECT_EQ(schedule, expected);
}

}  // namespace
