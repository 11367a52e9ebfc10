#include "engine/number_syntax.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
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
  if (at < text.size() && std::strchr("EeDd", text[at]) != nullptr) {
    std::size_t exp = at + 1;
    if (exp < text.size() && (text[exp] == '+' || text[exp] == '-')) ++exp;
    std::size_t expDigits = digitsFrom(text, exp);
    if (expDigits > 0) at = exp + expDigits;
  }
  return at;
}

std::optional<float> numberValue(std::string_view numberText) {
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
