#include "present/wrapped_text.h"

std::string wrapped(std::string_view text, std::string_view indent) {
  std::string out;
  std::size_t column = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view word = text.substr(start, end - start);
    if (column > 0 && column + 1 + word.size() > LINE_WIDTH) {
      out += '\n';
      out += indent;
      column = indent.size();
    } else if (column > 0) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    start = end + 1;
  }
  return out + "\n";
}

std::string wrappedLines(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    std::size_t blanks = line.find_first_not_of(' ');
    if (blanks == std::string_view::npos) {
      out += line;
      out += '\n';
    } else {
      std::string indent(blanks + 2, ' ');
      out += line.substr(0, blanks);
      out += wrapped(line.substr(blanks), indent);
    }
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return out;
}
