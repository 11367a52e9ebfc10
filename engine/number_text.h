#pragma once
// Number texts: the plain rendering of singles and integers, the format masks of the reports and
// input displays, and 14-column print zones. Every decision is made on the stored value's
// 16-significant-digit decimal expansion, rounded by our own digit arithmetic (ties upward).

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

constexpr int ZONE_WIDTH = 14;

// " 30", "-2.75", " .5", " 1.234568E+07": sign place, at most 7 significant digits.
std::string plainText(float value);
// " 31", "-5".
std::string plainText(std::int16_t value);

// The single that plainText(value) stands for, read as a number (the single nearest to its
// decimal, as numberValue reads it), found without the text: for 0 and for magnitudes from 1 up
// to below 10^7 that keep seven digits; false elsewhere, where the text is to be read.
bool plainValueQuickly(float value, float& plainValue);

// The mask's text with the value in its numeric field, e.g. maskedText(-1234.5f, "$$###,###.##")
// gives "  -$1,234.50"; a value too wide for the field gets a leading "%". Up to four characters
// over, the full layout follows the "%"; further over, exponent notation as wide as the field
// (positions, point and decimals) with its sign and dollar: "%$1.23457E+12" in "$$###,###.##".
std::string maskedText(float value, std::string_view mask);

// A mask taken apart: the literal text before and after its numeric field and the field's layout.
struct NumberMask {
  std::string_view before;
  std::string_view after;
  int positions = 0;  // field characters left of the point, "$$" and commas included
  int decimals = 0;   // "#" after the point
  bool hasPoint = false;
  bool dollar = false;    // a leading "$$"
  bool grouping = false;  // a "," left of the point
};

constexpr NumberMask numberMask(std::string_view mask) {
  NumberMask m;
  std::size_t start = 0;
  while (start < mask.size() && mask[start] != '$' && mask[start] != '#') ++start;
  m.before = mask.substr(0, start);
  m.dollar = mask.substr(start).starts_with("$$");
  std::size_t end = start;
  for (; end < mask.size(); ++end) {
    char c = mask[end];
    if (m.hasPoint) {
      if (c != '#') break;
      ++m.decimals;
    } else if (c == '.') {
      m.hasPoint = true;
    } else if (c == '#' || c == '$' || c == ',') {
      ++m.positions;
      m.grouping = m.grouping || c == ',';
    } else {
      break;
    }
  }
  m.after = mask.substr(end);
  return m;
}

// "$$###,###.##"_mask: a mask taken apart when the program is compiled.
consteval NumberMask operator""_mask(const char* mask, std::size_t length) {
  return numberMask(std::string_view(mask, length));
}

// maskedText appended to `text`, for lines built from several fields.
void appendMaskedText(std::string& text, float value, const NumberMask& mask);

// Room that maskedText needs with this mask, whatever the value: the literal text, a field of
// up to 39 digits with commas, sign, dollar and "%", and the decimals.
constexpr std::size_t maskedTextCapacity(const NumberMask& mask) {
  return mask.before.size() + mask.after.size() + static_cast<std::size_t>(mask.positions) +
         static_cast<std::size_t>(mask.decimals) + 64;
}
// Writes maskedText at `out`, which has room for maskedTextCapacity(mask); returns its end.
char* writeMaskedText(char* out, float value, const NumberMask& mask);

// 10^0 to 10^19.
inline constexpr std::array<std::uint64_t, 20> POWERS_OF_TEN = [] {
  std::array<std::uint64_t, 20> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}();

// "00" to "99", for writing two digits at a time.
inline constexpr std::array<char, 200> DIGIT_PAIRS = [] {
  std::array<char, 200> pairs{};
  for (std::size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// The count of decimal digits of `value`, 0 for 0: 1233 / 4096 is just above log10 2, which
// gives the count or one less.
inline int decimalDigitCount(std::uint64_t value) {
  int guess = ((64 - std::countl_zero(value | 1)) * 1233) >> 12;
  return guess + (value >= POWERS_OF_TEN[static_cast<std::size_t>(guess)] ? 1 : 0);
}

inline constexpr std::array<double, 8> DOUBLE_POWERS_OF_TEN = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7};
inline constexpr int MOST_QUICK_DECIMALS = 6;

// roundedUnits' usual case, inline for the figure writers: the magnitude rounded to units of
// 10^-decimals as the 16-digit expansion would round it, without the expansion, for a magnitude
// below 10^(13 - decimals): the magnitude times 10^decimals is exact as a double (24 bits by at
// most 20), and so are its whole part and fraction. The expansion's rounding to 16 digits cannot
// change the result there: it falls below the last decimal, every tie has at most 16 digits, and a
// single m * 2^-k (m below 2^24) lies at least 1 / (2 * 10^decimals * 2^k) from a tie it is not,
// more than the expansion's half unit of the 16th digit for up to 7 decimals. False where the
// general way is needed.
inline bool roundUnitsQuickly(float magnitude, int decimals, std::uint64_t& units) {
  if (decimals < 0 || decimals > MOST_QUICK_DECIMALS) return false;
  double scale = DOUBLE_POWERS_OF_TEN[static_cast<std::size_t>(decimals)];
  if (!(magnitude < 1e13 / scale)) return false;
  double scaled = double{magnitude} * scale;
  // Below 10^13: the signed conversions, which take one instruction each way.
  auto whole = static_cast<std::int64_t>(scaled);
  double fraction = scaled - static_cast<double>(whole);
  units = static_cast<std::uint64_t>(whole) + (fraction >= 0.5 ? 1 : 0);
  return true;
}

// |value| rounded to units of 10^-decimals (0 to 6 of them) as the masks round it: 1234.565f
// (stored as 1234.56494...) to two decimals is 123456. Nullopt from 10^13 up and for
// non-finite values.
std::optional<std::uint64_t> roundedUnits(float value, int decimals);

// Spaces a zone separator adds when the item ended at `column` (counted from 0). With a line
// width (the screen's 80), nullopt means a new line must be started instead; 0 means no limit.
std::optional<int> zoneSeparator(int column, int lineWidth = 0);

// A line of print items for a file (no line width): numbers in plain text with their trailing
// blank, texts as they stand, zones to the next 14-column boundary.
struct PrintLine {
  std::string text;
};
void printText(PrintLine& line, std::string_view text);
void printNumber(PrintLine& line, float value);
void printNumber(PrintLine& line, std::int16_t value);
void printZone(PrintLine& line);
