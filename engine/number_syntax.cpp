#include "engine/number_syntax.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

std::size_t digitsFrom(std::string_view text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && isDigit(text[end])) ++end;
  return end - at;
}
}  // namespace

std::size_t numberPrefixLength(std::string_view text) {
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  std::size_t intDigits = digitsFrom(text, at);
  at += intDigits;
  std::size_t fracDigits = 0;
  if (at < text.size() && text[at] == '.') {
    fracDigits = digitsFrom(text, at + 1);
    if (intDigits > 0 || fracDigits > 0) at += 1 + fracDigits;
  }
  if (intDigits == 0 && fracDigits == 0) return 0;
  if (at < text.size() &&
      (text[at] == 'E' || text[at] == 'e' || text[at] == 'D' || text[at] == 'd')) {
    std::size_t exp = at + 1;
    if (exp < text.size() && (text[exp] == '+' || text[exp] == '-')) ++exp;
    std::size_t expDigits = digitsFrom(text, exp);
    if (expDigits > 0) at = exp + expDigits;
  }
  return at;
}

std::optional<float> numberValue(std::string_view numberText) {
  // from_chars rounds as strtof does, straight to the nearest single, and much faster; it takes
  // no "+" and no "D" exponent, and a value beyond the single range is left to strtof below.
  std::string_view plain = numberText.substr(numberText.starts_with('+') ? 1 : 0);
  bool exponentD = false;
  for (char c : plain) exponentD = exponentD || c == 'D' || c == 'd';
  if (!exponentD) {
    float value = 0;
    std::from_chars_result read = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (read.ec == std::errc{} && read.ptr == plain.data() + plain.size()) return value;
  }
  std::string text(numberText);
  for (char& c : text) {
    if (c == 'D' || c == 'd') c = 'E';
  }
  errno = 0;
  // strtof rounds the decimal text straight to the nearest single (no double rounding).
  float value = std::strtof(text.c_str(), nullptr);
  if (std::isinf(value)) return std::nullopt;
  return value;
}
