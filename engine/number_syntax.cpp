#include "engine/number_syntax.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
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

namespace {

// 10^0 to 10^10, each exactly a single (5^10 is below 2^24).
constexpr float SINGLE_POWERS_OF_TEN[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                          1e6f, 1e7f, 1e8f, 1e9f, 1e10f};

// The usual plan file number, "-5.25", "240000", ".5": a sign, digits and a point, whose digits
// read as a whole number are at most 2^24 and which has at most ten decimals. Both that number
// and the power of ten are singles exactly, so their quotient, rounded once as every division
// is, is the nearest single to the text. False for any other text.
bool quickValue(std::string_view text, float& value) {
  std::size_t at = 0;
  bool negative = !text.empty() && text[0] == '-';
  at += !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  std::uint32_t digits = 0;
  std::size_t count = 0, decimals = 0;
  bool point = false;
  for (; at < text.size(); ++at) {
    char c = text[at];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (!isDigit(c) || ++count > 9) return false;
    digits = digits * 10 + static_cast<std::uint32_t>(c - '0');
    decimals += point ? 1 : 0;
  }
  if (digits > (std::uint32_t{1} << 24) || decimals >= std::size(SINGLE_POWERS_OF_TEN)) {
    return false;
  }
  value = static_cast<float>(digits) / SINGLE_POWERS_OF_TEN[decimals];
  if (negative) value = -value;
  return true;
}

}  // namespace

std::optional<float> numberValue(std::string_view numberText) {
  if (float value = 0; quickValue(numberText, value)) return value;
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
