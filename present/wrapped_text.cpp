/*
 * Fills lines word by word, with `column` holding how much of the current output line is taken.
 * wrappedLines cuts a text at its line ends and hands each line, without its leading blanks, to
 * wrapped. A line of blanks alone is copied as it is.
 */
#include "present/wrapped_text.h"

std::string wrapped(std::string_view text, std::string_view indent) {
  std::string out;
  std::size_t column = 0;
  auto newLine = [&] {
    out += '\n';
    out += indent;
    column = indent.size();
  };
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view word = text.substr(start, end - start);
    start = end + 1;
    // A word longer than a line of its own fills the line it starts on, and those after it, a
    // character kept whole; its end then starts a line.
    bool lineStart = false;
    while (indent.size() + word.size() > LINE_WIDTH) {
      bool fresh = lineStart || column == 0;
      std::size_t used = fresh ? column : column + 1;
      std::size_t room = used < LINE_WIDTH ? LINE_WIDTH - used : 0;
      // With column at 10, a 100-byte word gets 80 - 11 = 69 bytes here and its other 31 start the
      // next line.
      if (room >= word.size()) break;
      while (room > 0 && (static_cast<unsigned char>(word[room]) & 0xC0) == 0x80) --room;
      // At column 75 just 4 bytes would fit after the blank, so the word moves to a new line
      // rather than leave a stub.
      if (room < 8 && !fresh) {
        newLine();
        lineStart = true;
        continue;
      }
      // An indent of 80 or more leaves no room even on a fresh line; without this exit the loop
      // would never end.
      if (room == 0) break;
      if (!fresh) out += ' ';
      out += word.substr(0, room);
      word.remove_prefix(room);
      newLine();
      lineStart = true;
    }
    if (!lineStart && column > 0 && column + 1 + word.size() > LINE_WIDTH) {
      newLine();
    } else if (!lineStart && column > 0) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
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
