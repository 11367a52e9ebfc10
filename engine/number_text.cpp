#include "engine/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int EXPANSION_DIGITS = 16;
constexpr int PLAIN_DIGITS = 7;

std::uint64_t tenTo(int power) {
  return POWERS_OF_TEN[static_cast<std::size_t>(power)];
}

// floor(log10 2^e) for |e| < 1650 (78913 / 2^18 is log10 2 close enough there); never an integer
// for e != 0, which the negative side relies on.
int floorLog10OfPowerOfTwo(int e) {
  return e >= 0 ? (e * 78913) >> 18 : -((-e * 78913) >> 18) - 1;
}

// A stored single's magnitude expanded to 16 significant decimal digits: significand holds them
// without the trailing zeros of an exact value (`digits` of them, the first nonzero) and
// `exponent` is the power of ten of the first. Zero is the single digit 0 with exponent 0.
struct Expansion {
  std::uint64_t significand = 0;
  int digits = 1;
  int exponent = 0;
  bool negative = false;  // -0.0 is not negative
};

// The common case without a general conversion: a single whose exact value is a whole number
// below 2^64 once multiplied by 10^k, k <= 17 (nearly every amount and rate of a loan). Its
// exact digits are rounded to 16 as the general conversion does (half to even). Inline, like
// roundAt: both lie on the path of every report field.
inline bool expandExactly(float magnitude, Expansion& x) {
  std::uint32_t bits = std::bit_cast<std::uint32_t>(magnitude);
  std::uint64_t mantissa = bits & 0x7FFFFFu;
  int biased = static_cast<int>(bits >> 23);
  if (biased == 0) return false;  // subnormal: far below anything handled here
  mantissa |= 0x800000u;
  int binaryExponent = biased - 150;
  if (binaryExponent < 0) {
    int shift = std::min(std::countr_zero(mantissa), -binaryExponent);
    mantissa >>= shift;
    binaryExponent += shift;
  }
  std::uint64_t scaled = 0;  // the value times 10^fractionDigits, exactly
  int fractionDigits = 0;
  if (binaryExponent >= 0) {
    if (binaryExponent > 39) return false;
    scaled = mantissa << binaryExponent;
  } else {
    fractionDigits = -binaryExponent;
    if (fractionDigits > 17) return false;
    // mantissa / 2^k = mantissa * 5^k / 10^k, and 5^k = 10^k / 2^k
    scaled = mantissa * (tenTo(fractionDigits) >> fractionDigits);
  }
  // The value lies in [2^(biased-127), 2^(biased-126)): its decimal digit count is known to
  // within one before a single comparison settles it.
  int candidate = floorLog10OfPowerOfTwo(biased - 127) + fractionDigits + 1;
  int count = candidate >= 20 ? 20 : candidate + (scaled >= tenTo(candidate) ? 1 : 0);
  x.exponent = count - 1 - fractionDigits;
  if (count <= EXPANSION_DIGITS) {
    x.significand = scaled;
    x.digits = count;
    return true;
  }
  std::uint64_t unit = tenTo(count - EXPANSION_DIGITS);
  std::uint64_t kept = scaled / unit;
  std::uint64_t dropped = scaled - kept * unit;
  if (dropped > unit / 2 || (dropped == unit / 2 && (kept & 1) != 0)) ++kept;
  if (kept == tenTo(EXPANSION_DIGITS)) {
    kept /= 10;
    ++x.exponent;
  }
  x.significand = kept;
  x.digits = EXPANSION_DIGITS;
  return true;
}

// Any other single, through the library's conversion: "d.ddddddddddddddde+XX" is the exact
// binary value rounded once to 16 digits.
void expandByConversion(float magnitude, Expansion& x) {
  char text[40];
  std::to_chars_result end = std::to_chars(text, text + sizeof text, double(magnitude),
                                           std::chars_format::scientific, EXPANSION_DIGITS - 1);
  x.significand = static_cast<std::uint64_t>(text[0] - '0');
  for (const char* c = text + 2; c < text + 1 + EXPANSION_DIGITS; ++c) {
    x.significand = x.significand * 10 + static_cast<std::uint64_t>(*c - '0');
  }
  const char* exponentText = text + 2 + EXPANSION_DIGITS;
  if (*exponentText == '+') ++exponentText;
  std::from_chars(exponentText, end.ptr, x.exponent);
  x.digits = EXPANSION_DIGITS;
}

Expansion expand(float value) {
  Expansion x;
  x.negative = value < 0;
  if (value != 0 && !expandExactly(std::fabs(value), x)) expandByConversion(std::fabs(value), x);
  return x;
}

// The magnitude rounded to the digit of power `lowest`, ties upward: the digits of `kept`
// followed by `zeros` zeros, the last of them of power `lowest`. Zero is the single digit 0.
struct Rounded {
  std::uint64_t kept = 0;
  int keptDigits = 1;
  int zeros = 0;
  int top = 0;  // power of the first digit
};

inline Rounded roundAt(const Expansion& x, int lowest) {
  int lastPower = x.exponent - (x.digits - 1);
  Rounded r;
  r.kept = x.significand;
  if (lowest <= lastPower) {
    r.zeros = lastPower - lowest;
  } else if (int drop = lowest - lastPower; drop <= 17) {
    r.kept = (r.kept + 5 * tenTo(drop - 1)) / tenTo(drop);
  } else {
    r.kept = 0;
  }
  // The digits left after the rounding; a carry adds one.
  int left = std::clamp(x.digits - std::max(lowest - lastPower, 0), 0, x.digits);
  r.keptDigits = r.kept == 0 ? 1 : left + (r.kept == tenTo(left) ? 1 : 0);
  r.top = lowest + r.keptDigits + r.zeros - 1;
  return r;
}

inline bool roundQuickly(float magnitude, int decimals, Rounded& r) {
  if (!roundUnitsQuickly(magnitude, decimals, r.kept)) return false;
  r.zeros = 0;
  r.keptDigits = std::max(decimalDigitCount(r.kept), 1);
  r.top = r.keptDigits - 1 - decimals;
  return true;
}

void appendExponent(std::string& text, int exponent) {
  text += exponent < 0 ? '-' : '+';
  int magnitude = std::abs(exponent);
  text += static_cast<char>('0' + magnitude / 10);
  text += static_cast<char>('0' + magnitude % 10);
}

// Mantissa with at most `digitCount` significant digits and exponent: "1.234568E+07", "1E+07".
void appendExponentForm(std::string& text, const Expansion& x, int digitCount) {
  Rounded r = roundAt(x, x.exponent - (digitCount - 1));
  int n = std::min(digitCount, r.keptDigits);  // any further digits are zeros
  std::uint64_t kept = r.kept / tenTo(r.keptDigits - n);
  while (n > 1 && kept % 10 == 0) {
    kept /= 10;
    --n;
  }
  std::string digits = std::to_string(kept);
  text += digits[0];
  if (n > 1) {
    text += '.';
    text.append(digits, 1);
  }
  text += 'E';
  appendExponent(text, r.top);
}

std::string_view nonFiniteText(float value) {
  if (std::isnan(value)) return " nan";
  return value < 0 ? "-inf" : " inf";
}

// Rule for more than 4 characters over: "%" and exponent notation in the field's own width
// (positions, point and decimals), keeping sign and dollar; at least one mantissa digit.
void appendOverflowExponentForm(std::string& text, const Expansion& x, const NumberMask& m) {
  int width = m.positions + (m.hasPoint ? 1 + m.decimals : 0);
  int prefix = (x.negative ? 1 : 0) + (m.dollar ? 1 : 0);
  int mantissaWidth = width - prefix - 4;  // "E+07" takes four
  text += '%';
  if (x.negative) text += '-';
  if (m.dollar) text += '$';
  appendExponentForm(text, x, mantissaWidth >= 3 ? mantissaWidth - 1 : 1);
}

// Copies text to `out`; returns the end.
char* put(char* out, std::string_view text) {
  return std::copy(text.begin(), text.end(), out);
}

char* writeField(char* out, float value, const NumberMask& m) {
  if (!std::isfinite(value)) {
    *out++ = '%';
    return put(out, nonFiniteText(value));
  }
  bool negative = value < 0;  // -0.0 is not
  Rounded r;
  if (!roundQuickly(std::fabs(value), m.decimals, r)) r = roundAt(expand(value), -m.decimals);
  // The rounded value counts units of 10^-decimals; the integer part has d digits.
  int d = r.kept == 0 ? 0 : std::max(r.keptDigits + r.zeros - m.decimals, 0);
  int commas = m.grouping && d > 0 ? (d - 1) / 3 : 0;
  int count = d + commas + (negative ? 1 : 0) + (m.dollar ? 1 : 0);
  int spaces = m.positions - count;
  if (spaces < -4) {
    std::string overflow;
    appendOverflowExponentForm(overflow, expand(value), m);
    return put(out, overflow);
  }
  bool zeroInteger = d == 0 && spaces >= 1;
  if (zeroInteger) --spaces;

  // The length is known now: the field is written from its last character back.
  int length = std::max(spaces, 0) + (spaces < 0 ? 1 : 0) + (negative ? 1 : 0) +
               (m.dollar ? 1 : 0) + (zeroInteger ? 1 : 0) + d + commas +
               (m.hasPoint ? 1 + m.decimals : 0);
  char* end = out + length;
  out = end;
  // Right to left: the zeros after kept's digits, then kept's digits, then zeros again when
  // the value has fewer digits than the fraction.
  std::uint64_t kept = r.kept;
  int zeros = r.zeros;
  auto nextDigit = [&]() -> char {
    if (zeros > 0) {
      --zeros;
      return '0';
    }
    char digit = static_cast<char>('0' + kept % 10);
    kept /= 10;
    return digit;
  };
  if (m.hasPoint) {
    for (int i = 0; i < m.decimals; ++i) *--out = nextDigit();
    *--out = '.';
  }
  for (int i = 0, group = 0; i < d; ++i, ++group) {
    if (m.grouping && group == 3) {
      *--out = ',';
      group = 0;
    }
    *--out = nextDigit();
  }
  if (zeroInteger) *--out = '0';
  if (m.dollar) *--out = '$';
  if (negative) *--out = '-';
  if (spaces < 0) {
    *--out = '%';
  } else {
    std::fill_n(out - spaces, spaces, ' ');
  }
  return end;
}

// The seven digits of the plain text of a magnitude from 1 to 10^7, without the expansion: the
// magnitude times 10^(6 - top) is exact as a double, and, as for roundUnitsQuickly, no single
// there lies within the expansion's half unit of a tie of its eighth digit. `lowest` is the power
// of ten of the last of them. False where the general way is needed (below 1, from 10^7 up, and
// where the rounding carries into an eighth digit).
inline bool plainDigitsQuickly(float magnitude, std::uint32_t& digits, int& lowest) {
  if (!(magnitude >= 1.0f && magnitude < 1e7f)) return false;
  // The power of the first digit, from the power of two: that power's or the next.
  int top =
      floorLog10OfPowerOfTwo(static_cast<int>(std::bit_cast<std::uint32_t>(magnitude) >> 23) - 127);
  if (magnitude >= DOUBLE_POWERS_OF_TEN[static_cast<std::size_t>(top) + 1]) ++top;
  lowest = top - (PLAIN_DIGITS - 1);
  double scaled = double{magnitude} * DOUBLE_POWERS_OF_TEN[static_cast<std::size_t>(-lowest)];
  digits = static_cast<std::uint32_t>(scaled);
  if (scaled - static_cast<double>(digits) >= 0.5) ++digits;
  return digits < tenTo(PLAIN_DIGITS);
}

// The plain text of a value from 1 to 10^7 as plainText writes it, from its seven digits. Returns
// the end, or nullptr where the general way is needed.
char* writePlainQuickly(char* out, float value) {
  std::uint32_t digits = 0;
  int lowest = 0;
  if (!plainDigitsQuickly(std::fabs(value), digits, lowest)) return nullptr;
  // Two digits at a time, then the first.
  char shown[PLAIN_DIGITS];
  for (int i = PLAIN_DIGITS - 2; i > 0; i -= 2, digits /= 100) {
    std::copy_n(&DIGIT_PAIRS[std::size_t{2} * (digits % 100)], 2, &shown[i]);
  }
  shown[0] = static_cast<char>('0' + digits);
  int n = PLAIN_DIGITS;
  for (; shown[n - 1] == '0'; --n) ++lowest;  // the first digit is not 0
  // The digits, then zeros up to the point or the point within them.
  *out++ = value < 0 ? '-' : ' ';
  if (lowest >= 0) {
    out = std::copy_n(shown, n, out);
    return std::fill_n(out, lowest, '0');
  }
  int integerDigits = n + lowest;
  out = std::copy_n(shown, integerDigits, out);
  *out++ = '.';
  return std::copy(shown + integerDigits, shown + n, out);
}

}  // namespace

std::string plainText(float value) {
  if (!std::isfinite(value)) return std::string(nonFiniteText(value));
  char quick[2 + PLAIN_DIGITS];
  if (char* end = writePlainQuickly(quick, value)) return std::string(quick, end);
  Expansion x = expand(value);
  std::string text(1, x.negative ? '-' : ' ');
  if (value == 0) return text + "0";
  Rounded r = roundAt(x, x.exponent - (PLAIN_DIGITS - 1));
  int n = std::min(PLAIN_DIGITS, r.keptDigits);  // 10^7 after a carry keeps its first seven
  std::uint64_t digits = r.kept / tenTo(r.keptDigits - n);
  while (digits % 10 == 0) {
    digits /= 10;
    --n;
  }
  int e = r.top - (n - 1);  // power of ten of the last digit
  if (e < -PLAIN_DIGITS || n + e > PLAIN_DIGITS) {
    appendExponentForm(text, x, PLAIN_DIGITS);
    return text;
  }
  std::string shown = std::to_string(digits);
  if (n + e <= 0) {
    text += '.';
    text.append(static_cast<std::size_t>(-(n + e)), '0');
    text += shown;
  } else if (e >= 0) {
    text += shown;
    text.append(static_cast<std::size_t>(e), '0');
  } else {
    const int integerDigits = n + e;
    const auto integerCount = static_cast<std::size_t>(integerDigits);
    text.append(shown, 0, integerCount);
    text += '.';
    text.append(shown, integerCount);
  }
  return text;
}

bool plainValueQuickly(float value, float& plainValue) {
  if (value == 0) {
    plainValue = 0;  // -0 too: its text is " 0"
    return true;
  }
  std::uint32_t digits = 0;
  int lowest = 0;
  if (!plainDigitsQuickly(std::fabs(value), digits, lowest)) return false;
  // The digits and 10^-lowest are both singles exactly, so their quotient, rounded once, is the
  // single nearest to the text's decimal, however many of its trailing zeros the text leaves out.
  float magnitude = static_cast<float>(digits) / static_cast<float>(tenTo(-lowest));
  plainValue = value < 0 ? -magnitude : magnitude;
  return true;
}

std::string plainText(std::int16_t value) {
  return (value < 0 ? "-" : " ") + std::to_string(std::abs(int{value}));
}

char* writeMaskedText(char* out, float value, const NumberMask& mask) {
  out = put(out, mask.before);
  out = writeField(out, value, mask);
  return put(out, mask.after);
}

void appendMaskedText(std::string& text, float value, const NumberMask& mask) {
  std::size_t at = text.size();
  text.resize(at + maskedTextCapacity(mask));
  char* end = writeMaskedText(text.data() + at, value, mask);
  text.resize(static_cast<std::size_t>(end - text.data()));
}

std::optional<std::uint64_t> roundedUnits(float value, int decimals) {
  std::uint64_t units = 0;
  float magnitude = std::fabs(value);
  if (roundUnitsQuickly(magnitude, decimals, units)) return units;
  if (!(double{magnitude} < 1e13) || decimals < 0 || decimals > 6) return std::nullopt;
  Rounded r = roundAt(expand(magnitude), -decimals);
  return r.kept * tenTo(r.zeros);
}

std::string maskedText(float value, std::string_view mask) {
  std::string text;
  appendMaskedText(text, value, numberMask(mask));
  return text;
}

std::optional<int> zoneSeparator(int column, int lineWidth) {
  int spaces = ZONE_WIDTH - column % ZONE_WIDTH;
  if (lineWidth > 0 && spaces + ZONE_WIDTH > lineWidth - column) return std::nullopt;
  return spaces;
}

void printText(PrintLine& line, std::string_view text) {
  line.text += text;
}

void printZone(PrintLine& line) {
  line.text.append(static_cast<std::size_t>(*zoneSeparator(static_cast<int>(line.text.size()))),
                   ' ');
}

void printNumber(PrintLine& line, float value) {
  char quick[3 + PLAIN_DIGITS];
  char* end = value == 0 ? std::copy_n(" 0", 2, quick) : writePlainQuickly(quick, value);
  if (end) {
    *end++ = ' ';
    line.text.append(quick, end);
    return;
  }
  line.text += plainText(value);
  line.text += ' ';
}

void printNumber(PrintLine& line, std::int16_t value) {
  line.text += plainText(value);
  line.text += ' ';
}
