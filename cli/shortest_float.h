#pragma once
// Figures for scripts and spreadsheets: a stored single as the shortest decimal text that reads
// back to the same single ("0.1", "9627.863", "1e+07"), so no digit is invented or lost.

#include <string>

// Appends the shortest round-trip text of `value` (finite, as every computed figure is).
void appendShortestText(std::string& out, float value);
std::string shortestText(float value);
