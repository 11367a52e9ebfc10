#include "cli/shortest_float.h"

#include <charconv>
#include <cmath>

void appendShortestText(std::string& out, float value) {
  // The longest shortest form of a single, "-1.17549435e-38", has 15 characters.
  char buffer[32];
  // Whole numbers of up to five digits, the years, rates and many amounts, read back from their
  // digits, and no exponent form is shorter; the integer conversion is several times faster.
  // (100000 is "1e+05"; -0 keeps its sign below.)
  if (value == std::trunc(value) && std::fabs(value) < 100000 &&
      !(value == 0 && std::signbit(value))) {
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, static_cast<int>(value)).ptr);
    return;
  }
  std::to_chars_result end = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, end.ptr);
}

std::string shortestText(float value) {
  std::string text;
  appendShortestText(text, value);
  return text;
}
