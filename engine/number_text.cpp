#include "engine/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {

constexpr int EXPANSION_DIGITS = 16;
constexpr int PLAIN_DIGITS = 7;

// The magnitude of a stored single as 16 significant decimal digits; digits[0] has the power of
// ten `exponent`. Zero is all zeros with exponent 0.
struct Expansion {
  std::array<char, EXPANSION_DIGITS> digits{};
  int exponent = 0;
  bool negative = false;  // -0.0 is not negative
};

Expansion expand(float value) {
  Expansion x;
  x.digits.fill('0');
  x.negative = value < 0;
  if (value == 0) return x;
  // "d.ddddddddddddddde+XX": the exact binary value rounded once to 16 digits.
  char text[40];
  std::to_chars_result end = std::to_chars(text, text + sizeof text, std::fabs(double(value)),
                                           std::chars_format::scientific, EXPANSION_DIGITS - 1);
  x.digits[0] = text[0];
  std::copy(text + 2, text + 1 + EXPANSION_DIGITS, x.digits.begin() + 1);
  const char* exponentText = text + 2 + EXPANSION_DIGITS;
  if (*exponentText == '+') ++exponentText;
  std::from_chars(exponentText, end.ptr, x.exponent);
  return x;
}

char digitAt(const Expansion& x, int power) {
  int index = x.exponent - power;
  return index >= 0 && index < EXPANSION_DIGITS ? x.digits[static_cast<std::size_t>(index)] : '0';
}

// The magnitude rounded to the digit of power `lowest`, ties upward: the digits from power
// `top` (the leading digit, or `lowest` when the value is smaller) down to `lowest`.
struct Rounded {
  std::string digits;
  int top = 0;
};

Rounded roundAt(const Expansion& x, int lowest) {
  Rounded r;
  r.top = std::max(x.exponent, lowest);
  for (int power = r.top; power >= lowest; --power) r.digits += digitAt(x, power);
  if (digitAt(x, lowest - 1) >= '5') {
    std::size_t i = r.digits.size();
    while (i > 0 && r.digits[i - 1] == '9') r.digits[--i] = '0';
    if (i > 0) {
      ++r.digits[i - 1];
    } else {
      r.digits.insert(r.digits.begin(), '1');
      ++r.top;
    }
  }
  return r;
}

std::string twoDigitExponent(int exponent) {
  std::string text(1, exponent < 0 ? '-' : '+');
  int magnitude = std::abs(exponent);
  if (magnitude < 10) text += '0';
  return text + std::to_string(magnitude);
}

// Mantissa with `digitCount` significant digits and exponent: "1.234568E+07", "1E+07".
std::string exponentForm(const Expansion& x, int digitCount) {
  Rounded r = roundAt(x, x.exponent - (digitCount - 1));
  std::string mantissa = r.digits.substr(0, static_cast<std::size_t>(digitCount));
  while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
  std::string text(1, mantissa[0]);
  if (mantissa.size() > 1) text += "." + mantissa.substr(1);
  return text + "E" + twoDigitExponent(r.top);
}

std::string nonFiniteText(float value) {
  if (std::isnan(value)) return " nan";
  return value < 0 ? "-inf" : " inf";
}

// The numeric field of a mask and the literal text around it.
struct Mask {
  std::string_view before;
  std::string_view after;
  int positions = 0;  // field characters left of the point, "$$" and commas included
  int decimals = 0;
  bool hasPoint = false;
  bool dollar = false;
  bool grouping = false;
};

Mask parseMask(std::string_view mask) {
  Mask m;
  std::size_t start = std::min(mask.find_first_of("$#"), mask.size());
  std::size_t end = std::min(mask.find_first_not_of("$#,.", start), mask.size());
  m.before = mask.substr(0, start);
  m.after = mask.substr(end);
  std::string_view field = mask.substr(start, end - start);
  m.dollar = field.starts_with("$$");
  std::size_t point = field.find('.');
  m.hasPoint = point != std::string_view::npos;
  std::string_view left = field.substr(0, std::min(point, field.size()));
  m.positions = static_cast<int>(left.size());
  m.grouping = left.find(',') != std::string_view::npos;
  if (m.hasPoint) {
    std::string_view right = field.substr(point + 1);
    m.decimals = static_cast<int>(std::count(right.begin(), right.end(), '#'));
  }
  return m;
}

std::string grouped(std::string_view digits) {
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

// Rule for more than 4 characters over: "%" and exponent notation in the field's own width
// (positions, point and decimals), keeping sign and dollar; at least one mantissa digit.
std::string overflowExponentForm(const Expansion& x, const Mask& m) {
  int width = m.positions + (m.hasPoint ? 1 + m.decimals : 0);
  int prefix = (x.negative ? 1 : 0) + (m.dollar ? 1 : 0);
  int mantissaWidth = width - prefix - 4;  // "E+07" takes four
  int digitCount = mantissaWidth >= 3 ? mantissaWidth - 1 : 1;
  return std::string("%") + (x.negative ? "-" : "") + (m.dollar ? "$" : "") +
         exponentForm(x, digitCount);
}

std::string fieldText(float value, const Mask& m) {
  if (!std::isfinite(value)) return "%" + nonFiniteText(value);
  Expansion x = expand(value);
  Rounded r = roundAt(x, -m.decimals);
  // Split at the point; a value below 10^-1 needs zeros between the point and its digits.
  std::string integerDigits;
  std::string fraction;
  if (r.top >= 0) {
    integerDigits = r.digits.substr(0, static_cast<std::size_t>(r.top + 1));
    fraction = r.digits.substr(static_cast<std::size_t>(r.top + 1));
  } else {
    fraction = std::string(static_cast<std::size_t>(-1 - r.top), '0') + r.digits;
  }
  integerDigits.erase(0, std::min(integerDigits.find_first_not_of('0'), integerDigits.size()));

  int d = static_cast<int>(integerDigits.size());
  int count = d + (x.negative ? 1 : 0) + (m.dollar ? 1 : 0);
  if (m.grouping && d > 0) count += (d - 1) / 3;

  int spaces = m.positions - count;
  if (spaces < -4) return overflowExponentForm(x, m);
  if (d == 0 && spaces >= 1) {
    integerDigits = "0";
    --spaces;
  }
  std::string text = spaces < 0 ? "%" : std::string(static_cast<std::size_t>(spaces), ' ');
  if (x.negative) text += '-';
  if (m.dollar) text += '$';
  text += m.grouping ? grouped(integerDigits) : integerDigits;
  if (m.hasPoint) text += "." + fraction;
  return text;
}

}  // namespace

std::string plainText(float value) {
  if (!std::isfinite(value)) return nonFiniteText(value);
  Expansion x = expand(value);
  std::string sign = x.negative ? "-" : " ";
  if (value == 0) return sign + "0";
  Rounded r = roundAt(x, x.exponent - (PLAIN_DIGITS - 1));
  std::string digits = r.digits.substr(0, PLAIN_DIGITS);
  while (digits.back() == '0') digits.pop_back();
  int n = static_cast<int>(digits.size());
  int e = r.top - (n - 1);  // power of ten of the last digit
  if (e < -PLAIN_DIGITS || n + e > PLAIN_DIGITS) return sign + exponentForm(x, PLAIN_DIGITS);
  if (n + e <= 0) return sign + "." + std::string(static_cast<std::size_t>(-(n + e)), '0') + digits;
  if (e >= 0) return sign + digits + std::string(static_cast<std::size_t>(e), '0');
  std::size_t integerCount = static_cast<std::size_t>(n + e);
  return sign + digits.substr(0, integerCount) + "." + digits.substr(integerCount);
}

std::string plainText(std::int16_t value) {
  return (value < 0 ? "-" : " ") + std::to_string(std::abs(int{value}));
}

std::string maskedText(float value, std::string_view mask) {
  Mask m = parseMask(mask);
  std::string text(m.before);
  text += fieldText(value, m);
  text += m.after;
  return text;
}

void printNumber(PrintLine& line, float value) {
  line.text += plainText(value);
  line.text += ' ';
}

void printNumber(PrintLine& line, std::int16_t value) {
  line.text += plainText(value);
  line.text += ' ';
}
