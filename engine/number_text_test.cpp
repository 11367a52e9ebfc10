#include "engine/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

struct PlainCase {
  float value;
  const char* text;
};

// The plain rendering table of the number text rules, plus the rounding traps of the 16-digit
// expansion (ties go upward, unlike printf's round-half-even).
TEST(PlainText, RendersSinglesWithSevenSignificantDigits) {
  const PlainCase cases[] = {
      {0.0f, " 0"},
      {30.0f, " 30"},
      {4.5f, " 4.5"},
      {0.1f, " .1"},
      {-0.25f, "-.25"},
      {100000.0f, " 100000"},
      {123456.78f, " 123456.8"},
      {9999999.0f, " 9999999"},
      {10000000.0f, " 1E+07"},
      {12345678.0f, " 1.234568E+07"},
      {0.0001234f, " .0001234"},
      {1.5e-8f, " 1.5E-08"},
      {-2.75f, "-2.75"},
      {0.5f, " .5"},
      {-0.5f, "-.5"},
      {0.001f, " .001"},
      {0.0000001f, " .0000001"},
      {1.5e-7f, " 1.5E-07"},
      {1500.0f, " 1500"},
      {1234567.8f, " 1234568"},
      {12345685.0f, " 1.234569E+07"},  // tie in the eighth digit rounds up
      {9999999.5f, " 1E+07"},          // the carry lengthens the number past seven digits
      {-0.0f, " 0"},
      {3.4e38f, " 3.4E+38"},
      {-1.0e-30f, "-1E-30"},
      {60000.0f, " 60000"},
  };
  for (const PlainCase& c : cases) EXPECT_EQ(plainText(c.value), c.text) << c.value;
}

TEST(PlainText, RendersIntegersWithSignPlace) {
  EXPECT_EQ(plainText(std::int16_t{31}), " 31");
  EXPECT_EQ(plainText(std::int16_t{-5}), "-5");
  EXPECT_EQ(plainText(std::int16_t{0}), " 0");
  EXPECT_EQ(plainText(std::int16_t{-32768}), "-32768");
}

TEST(PlainText, NonFiniteValuesStillGiveText) {
  EXPECT_EQ(plainText(std::numeric_limits<float>::infinity()), " inf");
  EXPECT_EQ(maskedText(-std::numeric_limits<float>::infinity(), "$$#,###.##"), "%-inf");
}

struct MaskCase {
  float value;
  const char* mask;
  const char* text;
};

// The masked rendering table of the number text rules, every mask of the program, and the
// boundaries of the overflow and zero-integer rules.
TEST(MaskedText, RendersEveryMask) {
  const MaskCase cases[] = {
      {0.0f, "$$###,###.##", "       $0.00"},
      {60000.0f, "$$###,###.##", "  $60,000.00"},
      {123456.785f, "$$###,###.##", " $123,456.78"},
      {-1234.5f, "$$###,###.##", "  -$1,234.50"},
      {1234567.89f, "$$###,###.##", "%$1,234,567.88"},
      {60000.0f, "$$#,###.##", "$60,000.00"},
      {-60000.0f, "$$#,###.##", "%-$60,000.00"},
      {98765.4f, "$$##,###,###", "     $98,765"},
      {12.5f, "###", " 13"},
      {0.5f, "###", "  1"},
      {123.0f, "##", "%123"},
      {9.125f, "  ##.###", "   9.125"},
      {4.5f, "    ##.##", "     4.50"},
      {28.0f, " ##.## ", " 28.00 "},
      {28.0f, "##.#         ", "28.0         "},
      {450.0f, "#####        ", "  450        "},
      {7.0f, " ##     ", "  7     "},
      {-0.004f, "##.##        ", "-0.00        "},
      {-0.004f, "$$###,###.##", "      -$0.00"},
      {999.995f, "$$###,###.##", "     $999.99"},  // stored just below the tie
      {0.125f, "$$#,###.##", "     $0.13"},        // an exact tie rounds up
      {0.5f, "##.##        ", " 0.50        "},
      {-0.0f, "$$###,###.##", "       $0.00"},
      {-0.0f, "###", "  0"},
      {0.996f, "$$#,###.##", "     $1.00"},  // the carry reaches the integer part
      {0.004f, "  ##.###", "   0.004"},
      {100000.0f, "$$###,###,###.##", "     $100,000.00"},
      {877.5716f, "$$###,###,###.##", "         $877.57"},
      {60000.0f, "  $$###,###,###.## ", "        $60,000.00 "},
      {1234.5f, "$$#,###,###.## ", "     $1,234.50 "},
      {-3.25f, "$$##,###,###.##", "         -$3.25"},
      {1234567.0f, "$$#,###,###.##", " $1,234,567.00"},
      {-98765.4f, "$$##,###,### ", "    -$98,765 "},
      {10.0f, "##.###       ", "10.000       "},
      {100.0f, "##.##        ", "%100.00        "},
      {-5.0f, "##", "-5"},
      {-0.3f, "##", "-0"},  // the zero takes the last free position
      {-0.6f, "##", "-1"},  // rounds away from zero in magnitude
      {60000.0f, "###", "%60000"},
      {100000.0f, "##", "%100000"},  // four characters over: still the full layout
  };
  for (const MaskCase& c : cases) {
    EXPECT_EQ(maskedText(c.value, c.mask), c.text) << c.value << " in \"" << c.mask << '"';
  }
}

// More than four characters over the field: "%" and exponent notation in the field's width.
TEST(MaskedText, FarOverflowUsesExponentNotation) {
  const MaskCase cases[] = {
      {1000000.0f, "##", "%1E+06"},
      {123456789.0f, "###", "%1E+08"},
      {1.2345678e12f, "$$###,###.##", "%$1.23457E+12"},
      {-1.2345678e12f, "$$###,###.##", "%-$1.2346E+12"},
      {9.9999999e12f, "$$#,###.##", "%$1E+13"},
      {-1.5e10f, "  $$###,###,###.## ", "  %-$15,000,000,512.00 "},
      {-2.5e15f, "  $$###,###,###.## ", "  %-$2.50000007E+15 "},
  };
  for (const MaskCase& c : cases) {
    EXPECT_EQ(maskedText(c.value, c.mask), c.text) << c.value << " in \"" << c.mask << '"';
  }
}

// The rounding rule worked out from the library's 16-digit scientific text with plain decimal
// digits: |value| to 16 significant digits (the library rounds the exact value once), then to
// `decimals` places, ties upward; the units of 10^-decimals as digits.
std::string referenceUnits(float value, int decimals) {
  char text[40];
  std::to_chars_result end = std::to_chars(text, text + sizeof text, std::fabs(double{value}),
                                           std::chars_format::scientific, 15);
  std::string digits = std::string(1, text[0]) + std::string(text + 2, 15);
  int exponent = std::stoi(std::string(text + 18, end.ptr));
  // Digit k of the result has power `top - k`, down to the power -decimals.
  int top = std::max(exponent, 0);
  std::string units;
  for (int power = top; power >= -decimals; --power) {
    int at = exponent - power;
    units += at >= 0 && at < 16 ? digits[static_cast<std::size_t>(at)] : '0';
  }
  int next = exponent + decimals + 1;
  if (next >= 0 && next < 16 && digits[static_cast<std::size_t>(next)] >= '5') {
    std::size_t i = units.size();
    while (i > 0 && units[i - 1] == '9') units[--i] = '0';
    if (i == 0) {
      units.insert(units.begin(), '1');
    } else {
      ++units[i - 1];
    }
  }
  std::size_t first = units.find_first_not_of('0');
  return first == std::string::npos ? "0" : units.substr(first);
}

// Every mask's rounding, and a mask's digits, against the rule worked out digit by digit:
// amounts of every size, and values a few steps either side of the ties, where a rounding to
// 16 digits first can move a value onto the tie.
TEST(RoundedUnits, MatchTheSixteenDigitRuleAroundEveryTie) {
  std::mt19937 random(20240611);
  std::vector<float> values = {0.0f,        -0.0f,
                               0.004999f,   0.005f,
                               -0.005f,     999.995f,
                               1234.565f,   0.125f,
                               2.5f,        1e12f,
                               9.99999e12f, 1e13f,
                               3.4e38f,     std::numeric_limits<float>::denorm_min()};
  for (int i = 0; i < 20000; ++i) {
    // A magnitude from 10^-4 to 10^13, its digits at random.
    float exponent = std::uniform_real_distribution<float>(-4.0f, 13.0f)(random);
    values.push_back(std::pow(10.0f, exponent) * (i % 2 == 0 ? 1.0f : -1.0f));
    // A tie of one to three decimals, and its neighbours.
    auto whole = static_cast<std::uint32_t>(random() % 100000000u);
    int places = 1 + i % 3;
    float tie = static_cast<float>((whole + 0.5) / std::pow(10.0, places));
    for (int step = -2; step <= 2; ++step) {
      float near = tie;
      for (int k = 0; k < std::abs(step); ++k) {
        near = std::nextafter(near, step < 0 ? 0.0f : std::numeric_limits<float>::infinity());
      }
      values.push_back(near);
    }
  }
  for (float value : values) {
    for (int decimals = 0; decimals <= 6; ++decimals) {
      std::optional<std::uint64_t> units = roundedUnits(value, decimals);
      if (!(std::fabs(double{value}) < 1e13)) {
        EXPECT_FALSE(units) << value;
        continue;
      }
      ASSERT_TRUE(units) << value;
      EXPECT_EQ(std::to_string(*units), referenceUnits(value, decimals))
          << value << " to " << decimals << " decimals";
    }
    if (!(std::fabs(double{value}) < 1e13)) continue;
    // The masks' own digits, written from the same rounding.
    std::string text = maskedText(value, "################.##"), digits;
    for (char c : text) {
      if (c >= '0' && c <= '9') digits += c;
    }
    std::size_t first = digits.find_first_not_of('0');
    EXPECT_EQ(first == std::string::npos ? "0" : digits.substr(first), referenceUnits(value, 2))
        << value;
    EXPECT_EQ(text.find('-') != std::string::npos, value < 0) << value;
  }
  EXPECT_FALSE(roundedUnits(std::numeric_limits<float>::quiet_NaN(), 2));
  EXPECT_FALSE(roundedUnits(-std::numeric_limits<float>::infinity(), 2));
}

// The plain text worked out from the library's 16-digit scientific text: 7 significant digits,
// ties upward, without trailing zeros, in fixed form; empty where it takes the exponent form.
std::string referencePlain(float value) {
  char text[40];
  std::to_chars_result end = std::to_chars(text, text + sizeof text, std::fabs(double{value}),
                                           std::chars_format::scientific, 15);
  std::string digits = std::string(1, text[0]) + std::string(text + 2, 6);
  int exponent = std::stoi(std::string(text + 18, end.ptr));
  if (text[8] >= '5') {
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
      digits = "1000000";
      ++exponent;
    } else {
      ++digits[i - 1];
    }
  }
  digits.erase(digits.find_last_not_of('0') + 1);
  int n = static_cast<int>(digits.size());
  int last = exponent - (n - 1);  // power of the last digit
  if (last < -7 || n + last > 7) return "";
  std::string sign = value < 0 ? "-" : " ";
  if (n + last <= 0)
    return sign + "." + std::string(static_cast<std::size_t>(-(n + last)), '0') + digits;
  if (last >= 0) return sign + digits + std::string(static_cast<std::size_t>(last), '0');
  return sign + digits.substr(0, static_cast<std::size_t>(n + last)) + "." +
         digits.substr(static_cast<std::size_t>(n + last));
}

// Plain texts from 10^-3 to 10^7, amounts of every size and values a few steps either side of
// their eighth digit's ties, against the rule worked out digit by digit; printNumber adds its
// blank to the same text.
TEST(PlainText, MatchesTheSixteenDigitRuleAroundEveryTie) {
  std::mt19937 random(99);
  std::vector<float> values = {1.0f, -1.0f, 9999999.0f, 9999999.5f, 999999.95f, 0.5f, 1234567.5f};
  for (int i = 0; i < 20000; ++i) {
    float magnitude = std::pow(10.0f, std::uniform_real_distribution<float>(-3.0f, 7.0f)(random));
    if (magnitude >= 1e7f) continue;
    values.push_back(i % 2 == 0 ? magnitude : -magnitude);
    // A tie of the eighth digit, and its neighbours.
    int top = static_cast<int>(random() % 7);
    double eight = 10000000.0 + static_cast<double>(random() % 90000000u);
    auto tie = static_cast<float>((eight + 0.5) * std::pow(10.0, top - 7));
    for (int step = -2; step <= 2; ++step) {
      float near = tie;
      for (int k = 0; k < std::abs(step); ++k) {
        near = std::nextafter(near, step < 0 ? 0.0f : std::numeric_limits<float>::infinity());
      }
      if (near < 1e7f) values.push_back(near);
    }
  }
  for (float value : values) {
    std::string expected = referencePlain(value);
    if (expected.empty()) continue;
    EXPECT_EQ(plainText(value), expected) << value;
    PrintLine line;
    printNumber(line, value);
    EXPECT_EQ(line.text, expected + " ") << value;
  }
}

TEST(PrintLine, NumbersCarryTheirTrailingBlankAndZonesAlign) {
  PrintLine line;
  printNumber(line, 30.0f);
  EXPECT_EQ(line.text, " 30 ");
  printZone(line);
  EXPECT_EQ(line.text.size(), 14u);
  printNumber(line, 12345678.0f);  // " 1.234568E+07 " is a whole zone wide
  printZone(line);
  EXPECT_EQ(line.text.size(), 42u);
  printNumber(line, std::int16_t{-5});
  printText(line, "x");
  EXPECT_EQ(line.text.substr(42), "-5 x");

  PrintLine onlyValue;
  printNumber(onlyValue, 28.0f);
  EXPECT_EQ(onlyValue.text, " 28 ");
}

TEST(PrintLine, ZoneSeparatorOnALimitedLine) {
  EXPECT_EQ(zoneSeparator(24, 80), 4);  // "Writing results to file " then the name at column 28
  EXPECT_EQ(zoneSeparator(14, 80), 14);
  EXPECT_EQ(zoneSeparator(55, 80), 1);
  EXPECT_EQ(zoneSeparator(56, 80), std::nullopt);  // a zone start: 14 + 14 do not fit in 24
  EXPECT_EQ(zoneSeparator(200), 10);
}

}  // namespace
