#include "present/shortest_float.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/number_text.h"

char* writeShortestText(char* out, float value) {
  // Whole numbers of up to five digits, the years, rates and many amounts, read back from their
  // digits, and no exponent form is shorter; the integer conversion is several times faster.
  // (100000 is "1e+05"; -0 keeps its sign below.)
  if (value == std::trunc(value) && std::fabs(value) < 100000 &&
      !(value == 0 && std::signbit(value))) {
    return std::to_chars(out, out + FIGURE_TEXT_ROOM, static_cast<int>(value)).ptr;
  }
  return std::to_chars(out, out + FIGURE_TEXT_ROOM, value).ptr;
}

void appendShortestText(std::string& out, float value) {
  char buffer[FIGURE_TEXT_ROOM];
  out.append(buffer, writeShortestText(buffer, value));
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

// The fixed form, "-0" as "0".
char* writeFixed(char* out, auto value, std::size_t room) {
  char* end = std::to_chars(out, out + room, value, std::chars_format::fixed).ptr;
  if (end - out == 2 && out[0] == '-' && out[1] == '0') {
    out[0] = '0';
    return out + 1;
  }
  return end;
}

void appendFixed(std::string& out, double value) {
  // A double's largest fixed form has 309 digits before the point.
  char buffer[400];
  out.append(buffer, writeFixed(buffer, value, sizeof buffer));
}

}  // namespace

namespace {

// The decimal digits of `n`, written from the last pair back; 32 bits where the amount allows,
// as their division by 100 is cheaper.
template <typename Unsigned>
char* writeWholeNumber(char* out, Unsigned n) {
  char* end = out + std::max(decimalDigitCount(n), 1);
  char* at = end;
  for (; n >= 100; n /= 100) {
    at -= 2;
    std::copy_n(&DIGIT_PAIRS[2 * static_cast<std::size_t>(n % 100)], 2, at);
  }
  if (n >= 10) {
    std::copy_n(&DIGIT_PAIRS[2 * static_cast<std::size_t>(n)], 2, at - 2);
  } else {
    at[-1] = static_cast<char>('0' + n);
  }
  return end;
}

// Decimals after which a multiple of 10^-p lies strictly between the ends of an interval of
// 3 * 2^-shift: 10^p > 2^shift / 3.
constexpr std::array<std::uint8_t, 30> ENOUGH_DECIMALS = [] {
  std::array<std::uint8_t, 30> decimals{};
  for (std::size_t shift = 0; shift < decimals.size(); ++shift) {
    while (POWERS_OF_TEN[decimals[shift]] * 3 <= std::uint64_t{1} << shift) ++decimals[shift];
  }
  return decimals;
}();

// The fixed form that writeFixed gives, found exactly for 2^-4 <= |value| < 2^23, where the
// rates and factors of a plan lie; nullptr elsewhere. A single m * 2^-k that is no whole number
// reads back from every decimal strictly inside the half units on either side of it, and from
// those at their ends as well when m is even. With everything counted in units of 2^-(k+2), the
// fewest decimals p with a multiple of 10^-p there give the shortest text, and of those the
// multiple nearest the value, the even one of two as near. The search goes down from a count of
// decimals that has such a multiple (at most nine, so every product stays below 2^56): those
// with one decimal less are the multiples of 10 among them.
char* writeFixedQuickly(char* out, float value) {
  std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
  int biased = static_cast<int>((bits >> 23) & 0xFFu);
  if (biased < 123 || biased >= 150) return nullptr;
  if (bits >> 31 != 0) *out++ = '-';
  std::uint64_t mantissa = (bits & 0x7FFFFFu) | 0x800000u;
  int k = 150 - biased;  // 1 to 27
  if ((mantissa & ((std::uint64_t{1} << k) - 1)) == 0) {
    return writeSmallWholeNumber(out, static_cast<std::uint32_t>(mantissa >> k));
  }
  int shift = k + 2;
  std::uint64_t exact = mantissa << 2;
  std::uint64_t upper = exact + 2;
  std::uint64_t lower = exact - (mantissa == 0x800000u ? 1 : 2);  // the gap below 2^n is half
  bool ends = (mantissa & 1) == 0;
  std::uint64_t mask = (std::uint64_t{1} << shift) - 1;
  std::size_t p = ENOUGH_DECIMALS[static_cast<std::size_t>(shift)];
  std::uint64_t scaledLower = lower * POWERS_OF_TEN[p], scaledUpper = upper * POWERS_OF_TEN[p];
  // The first and last multiple of 10^-p that reads back to the value, in units of 10^-p.
  std::uint64_t first = (scaledLower >> shift) + ((scaledLower & mask) != 0 || !ends ? 1 : 0);
  std::uint64_t last = (scaledUpper >> shift) - ((scaledUpper & mask) == 0 && !ends ? 1 : 0);
  for (; p > 1 && (first + 9) / 10 <= last / 10; --p) {
    first = (first + 9) / 10;
    last /= 10;
  }
  std::uint64_t scale = POWERS_OF_TEN[p];
  std::uint64_t scaledExact = exact * scale;
  std::uint64_t nearest = scaledExact >> shift;
  std::uint64_t rest = scaledExact & mask, half = std::uint64_t{1} << (shift - 1);
  if (rest > half || (rest == half && (nearest & 1) != 0)) ++nearest;
  nearest = std::clamp(nearest, first, last);
  // The whole part is the value's own: were the interval to reach past a whole number, that
  // number would be the shortest text.
  std::uint64_t whole = mantissa >> k;
  out = writeSmallWholeNumber(out, static_cast<std::uint32_t>(whole));
  *out++ = '.';
  auto decimals = static_cast<std::uint32_t>(nearest - whole * scale);
  if (p == 9) {
    *out++ = static_cast<char>('0' + decimals / 100000000);
    decimals %= 100000000;
    p = 8;
  }
  // The last p of eight digits.
  std::uint64_t text = (eightDigits(decimals) + 0x3030303030303030u) >> (8 * (8 - p));
  std::memcpy(out, &text, sizeof text);
  return out + p;
}

}  // namespace

char* writeDecimalText(char* out, float value, Precision precision) {
  if (precision == Precision::Exact) return writeShortestText(out, value);
  if (char* end = writeFixedQuickly(out, value)) return end;
  return writeFixed(out, value, FIGURE_TEXT_ROOM);
}

void appendDecimalText(std::string& out, float value, Precision precision) {
  char buffer[FIGURE_TEXT_ROOM];
  out.append(buffer, writeDecimalText(buffer, value, precision));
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

namespace {

// Whole dollars and the cents that are not zeros: "12", "12.5", "12.05". The point and two
// decimals are written always and kept as far as they are needed.
template <typename Unsigned>
char* writeCents(char* out, Unsigned cents) {
  out = writeWholeNumber(out, static_cast<Unsigned>(cents / 100));
  auto fraction = static_cast<std::size_t>(cents % 100);
  out[0] = '.';
  std::copy_n(&DIGIT_PAIRS[2 * fraction], 2, out + 1);
  return out + (fraction == 0 ? 0 : fraction % 10 == 0 ? 2 : 3);
}

}  // namespace

char* writeMoneyTextGenerally(char* out, float value, Precision precision) {
  if (precision == Precision::Exact) return writeShortestText(out, value);
  std::uint64_t cents = 0;
  std::optional<std::uint64_t> rounded;
  if (roundUnitsQuickly(std::fabs(value), 2, cents) || (rounded = roundedUnits(value, 2))) {
    if (rounded) cents = *rounded;
    // The report's own rounding, written straight from the cents.
    *out = '-';
    out += value < 0 && cents != 0 ? 1 : 0;
    return cents <= UINT32_MAX ? writeCents(out, static_cast<std::uint32_t>(cents))
                               : writeCents(out, cents);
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
  if (text == "-0") text = "0";
  return std::copy(text.begin(), text.end(), out);
}

void appendMoneyText(std::string& out, float value, Precision precision) {
  char buffer[FIGURE_TEXT_ROOM];
  out.append(buffer, writeMoneyText(buffer, value, precision));
}
