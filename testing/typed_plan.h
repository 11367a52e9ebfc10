#pragma once
// The plan that the end-to-end tests type through the banner and the eight input screens, and
// the plan file that S writes for keys typed so, made by the program's own screens.

#include <string>

// The banner, G at the welcome screen, the introduction, then the eight input screens: 30 years,
// $100,000, 8.5 % changing to 9.25 % in year 5, a 28 % bracket, 2 points in year 1, no refinance
// points, $450 of direct costs in year 1, 4 % inflation.
inline constexpr const char* PLAN_KEYS_TEXT =
    "kGk30\r100000\r8.5\r5\r9.25\rQ\r28\rQ\r1\r2\rQ\rQ\r1\r450\rQ\r4\rQ\r";
inline const std::string PLAN_KEYS = PLAN_KEYS_TEXT;

// What S writes for the plan typed with `keys` (from the banner through the eight input
// screens): the same keys through the program on the in-memory console.
std::string typedPlanBytes(const std::string& keys = PLAN_KEYS);
