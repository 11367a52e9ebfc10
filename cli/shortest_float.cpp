#include "cli/shortest_float.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/number_text.h"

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

namespace {

// Room for the 39 digits of the largest single, a sign, the point and its decimals.
constexpr NumberMask CENTS = "########################################.##"_mask;
// Room for the amounts of every plan; a wider one is tried where it overflows ("%"), which
// rounds alike: the field's width changes only its blanks.
constexpr NumberMask USUAL_CENTS = "###########.##"_mask;

void appendFixed(std::string& out, auto value) {
  // A double's largest fixed form has 309 digits before the point.
  char buffer[400];
  std::to_chars_result end =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  std::string_view text(buffer, static_cast<std::size_t>(end.ptr - buffer));
  out += text == "-0" ? "0" : text;
}

}  // namespace

void appendDecimalText(std::string& out, float value, Precision precision) {
  if (precision == Precision::Exact) {
    appendShortestText(out, value);
  } else {
    appendFixed(out, value);
  }
}

void appendDecimalText(std::string& out, double value, Precision precision) {
  if (precision == Precision::Exact) {
    char buffer[32];
    std::to_chars_result end = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, end.ptr);
  } else {
    appendFixed(out, value);
  }
}

void appendMoneyText(std::string& out, float value, Precision precision) {
  if (precision == Precision::Exact) {
    appendShortestText(out, value);
    return;
  }
  if (std::optional<std::uint64_t> cents = roundedUnits(value, 2)) {
    // The report's own rounding, written straight from the cents.
    char buffer[32];
    char* end = buffer;
    if (value < 0 && *cents != 0) *end++ = '-';
    end = std::to_chars(end, buffer + sizeof buffer, *cents / 100).ptr;
    if (unsigned fraction = static_cast<unsigned>(*cents % 100); fraction != 0) {
      *end++ = '.';
      *end++ = static_cast<char>('0' + fraction / 10);
      if (fraction % 10 != 0) *end++ = static_cast<char>('0' + fraction % 10);
    }
    out.append(buffer, end);
    return;
  }
  char buffer[maskedTextCapacity(CENTS)];
  std::string_view text(
      buffer, static_cast<std::size_t>(writeMaskedText(buffer, value, USUAL_CENTS) - buffer));
  // The overflow mark stands first, as the mask puts nothing before the field.
  if (text.front() == '%') {
    text = {buffer, static_cast<std::size_t>(writeMaskedText(buffer, value, CENTS) - buffer)};
  }
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  // "12.50" is 12.5, "400000.00" is 400000.
  while (text.back() == '0') text.remove_suffix(1);
  if (text.back() == '.') text.remove_suffix(1);
  out += text == "-0" ? "0" : text;
}
