/*
 * Works on plain text without a full parser: one function cuts the target out of an include line,
 * the other overwrites comments and literals with blanks in a copy of the text.
 */
#include "testing/source_text.h"

std::optional<std::pair<std::string, bool>> includeTarget(std::string_view line) {
  auto skipBlanks = [&line] {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  };
  skipBlanks();
  if (!line.starts_with('#')) return std::nullopt;
  line.remove_prefix(1);
  skipBlanks();
  if (!line.starts_with("include")) return std::nullopt;
  line.remove_prefix(7);
  skipBlanks();
  if (line.empty() || (line.front() != '"' && line.front() != '<')) return std::nullopt;
  const char close = line.front() == '"' ? '"' : '>';
  const std::size_t end = line.find(close, 1);
  // Nothing for a name left unclosed, or for an empty one, whose closing mark stands at 1.
  if (end == std::string_view::npos || end == 1) return std::nullopt;
  return std::pair{std::string(line.substr(1, end - 1)), close == '"'};
}

std::string codeOnly(std::string_view text) {
  std::string code(text);
  for (std::size_t i = 0; i < code.size(); ++i) {
    // Leaves i on the last blanked character, because the outer loop's ++i follows; npos blanks to
    // the end.
    auto blankUntil = [&](std::size_t end) {
      for (; i < end && i < code.size(); ++i) {
        if (code[i] != '\n') code[i] = ' ';
      }
      --i;
    };
    if (code.compare(i, 2, "//") == 0) {
      blankUntil(code.find('\n', i));
    } else if (code.compare(i, 2, "/*") == 0) {
      std::size_t end = code.find("*/", i + 2);
      blankUntil(end == std::string::npos ? end : end + 2);
    } else if (code[i] == '"' || code[i] == '\'') {
      std::size_t end = i + 1;
      // A backslash steps over two characters, so an escaped quote does not close the literal.
      while (end < code.size() && code[end] != code[i] && code[end] != '\n') {
        end += code[end] == '\\' ? 2 : 1;
      }
      blankUntil(end + 1);
    }
  }
  return code;
}
