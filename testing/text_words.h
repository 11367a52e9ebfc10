#pragma once
// Text compared by its words: every run of blanks, tabs and line ends made one blank, none at
// either end, so that a text quoted over several lines, wrapped or indented, still reads as the
// words it is.

#include <string>
#include <string_view>

inline std::string words(std::string_view text) {
  std::string out;
  for (char c : text) {
    bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
    if (!blank) {
      out += c;
    } else if (!out.empty() && out.back() != ' ') {
      out += ' ';
    }
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}
