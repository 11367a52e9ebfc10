#pragma once
// Figures for scripts and spreadsheets. Read as people read them by default: money to the cent as
// the report rounds it ("761228.13", "400000"), rates and factors as the shortest decimal that
// reads back to the same single ("6.5", "2.4272625"), never with an exponent. Exact: every stored
// single as its shortest round-trip text ("9627.863", "1e+07"), so no digit is invented or lost.

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/number_text.h"

enum class Precision { Readable, Exact };

// Room for any single's figure text below: the fixed form of the smallest subnormal takes 48.
constexpr std::size_t FIGURE_TEXT_ROOM = 64;

// Appends the shortest round-trip text of `value` (finite, as every computed figure is).
void appendShortestText(std::string& out, float value);
std::string shortestText(float value);

// A rate or factor: Readable is the shortest round-trip decimal without an exponent.
void appendDecimalText(std::string& out, float value, Precision precision);
void appendDecimalText(std::string& out, double value, Precision precision);
// Dollars: Readable rounds to the cent as the report's masks do and drops trailing zeros after
// the point, and the point itself for whole dollars; a value that rounds to zero is "0".
void appendMoneyText(std::string& out, float value, Precision precision);

// The same texts written at `out`, which has FIGURE_TEXT_ROOM; each returns the text's end.
char* writeShortestText(char* out, float value);
char* writeDecimalText(char* out, float value, Precision precision);
inline char* writeMoneyText(char* out, float value, Precision precision);
// writeMoneyText for any value, where its inline part leaves an amount.
char* writeMoneyTextGenerally(char* out, float value, Precision precision);

// The eight decimal digits of n < 10^8 as numbers 0 to 9, the first in the lowest byte, found
// for all of them at once: the two halves of four digits in the two 32-bit lanes, split into
// two-digit numbers in 16-bit lanes and these into digits in bytes. (x * 10486) >> 20 is x / 100
// below 10^4 and (x * 103) >> 10 is x / 10 below 100; no lane's product reaches the next.
inline std::uint64_t eightDigits(std::uint32_t n) {
  std::uint64_t halves = (n / 10000) | (std::uint64_t{n % 10000} << 32);
  std::uint64_t hundreds = ((halves * 10486) >> 20) & 0x0000007F0000007Fu;
  std::uint64_t pairs = hundreds | ((halves - hundreds * 100) << 16);
  std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000Fu;
  return tens | ((pairs - tens * 10) << 8);
}

// n < 10^8 without leading zeros ("0" for 0) at `out`, which has 8 characters of room whatever
// the length; returns the end.
inline char* writeSmallWholeNumber(char* out, std::uint32_t n) {
  auto count = static_cast<std::size_t>(std::max(decimalDigitCount(n), 1));
  std::uint64_t text = (eightDigits(n) + 0x3030303030303030u) >> (8 * (8 - count));
  std::memcpy(out, &text, sizeof text);
  return out + count;
}

// Characters of the cents after the whole dollars: none, ".5" or ".05".
inline constexpr std::array<std::uint8_t, 100> CENTS_LENGTHS = [] {
  std::array<std::uint8_t, 100> lengths{};
  for (std::size_t i = 1; i < 100; ++i) lengths[i] = i % 10 == 0 ? 2 : 3;
  return lengths;
}();

// Inline for the figure writers, which write hundreds of amounts a plan: Readable amounts from
// 2^-10 to 2^24 dollars, m * 2^-k with m below 2^24, rounded to the cent in integers as
// roundUnitsQuickly rounds them: (100 m + 2^(k-1)) / 2^k, ties upward. Written straight from the
// cents; everything else out of line.
inline char* writeMoneyText(char* out, float value, Precision precision) {
  auto bits = std::bit_cast<std::uint32_t>(value);
  std::uint32_t biased = (bits >> 23) & 0xFFu;
  if (precision != Precision::Readable || biased - 117 > 150 - 117) {
    return writeMoneyTextGenerally(out, value, precision);
  }
  std::uint32_t k = 150 - biased;  // 0 to 33
  std::uint64_t mantissa = (bits & 0x7FFFFFu) | 0x800000u;
  auto cents = static_cast<std::uint32_t>((mantissa * 100 + ((std::uint64_t{1} << k) >> 1)) >> k);
  *out = '-';
  out += (bits >> 31) != 0 && cents != 0 ? 1 : 0;
  out = writeSmallWholeNumber(out, cents / 100);
  std::uint32_t fraction = cents % 100;
  out[0] = '.';
  std::memcpy(out + 1, &DIGIT_PAIRS[2 * std::size_t{fraction}], 2);
  return out + CENTS_LENGTHS[fraction];
}
