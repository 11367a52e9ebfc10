#include "engine/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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
