#pragma once
// The per-year schedules as the input screens prepare and finish them: a completed schedule
// (interest rate, tax bracket, inflation) carries each typed value forward over the years that
// were left out; a one-time schedule (points, direct costs) is 0 where nothing was typed.

#include "engine/loan_plan.h"

// Elements 0..60 become NOT_ENTERED, before a completed schedule's screen stores what is typed.
void resetCarriedSchedule(YearSchedule& schedule);
// Elements 0..60 become 0, before a one-time schedule's screen stores what is typed.
void resetOneTimeSchedule(YearSchedule& schedule);
// For years 2..60 in increasing order, a year still NOT_ENTERED takes the year before's value,
// so each gap takes the nearest typed year below it. Elements 0 and 1 are left as they are.
void completeSchedule(YearSchedule& schedule);
