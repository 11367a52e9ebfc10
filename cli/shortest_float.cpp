#include "cli/shortest_float.h"

#include <charconv>

void appendShortestText(std::string& out, float value) {
  // The longest shortest form of a single, "-1.17549435e-38", has 15 characters.
  char buffer[32];
  std::to_chars_result end = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, end.ptr);
}

std::string shortestText(float value) {
  std::string text;
  appendShortestText(text, value);
  return text;
}
