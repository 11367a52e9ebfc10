#include "present/shortest_float.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/number_text.h"

namespace {

float readBack(const std::string& text) {
  float value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Values of worked example 1 of the cost computation and the edges of the single range.
TEST(ShortestText, FewestDigitsThatReadBackToTheSameSingle) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {0.0f, "0"},
      {-0.0f, "-0"},
      {30.0f, "30"},
      {0.1f, "0.1"},
      {877.5716f, "877.5716"},
      {9974.984375f, "9974.984"},
      {257356.53125f, "257356.53"},
      {1.04f, "1.04"},
      {10000000.0f, "1e+07"},
      {-1234.5f, "-1234.5"},
      {std::numeric_limits<float>::max(), "3.4028235e+38"},
      {std::numeric_limits<float>::denorm_min(), "1e-45"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shortestText(c.value), c.text) << c.text;
    EXPECT_EQ(readBack(c.text), c.value) << c.text;
  }
}

// Every text reads back to its single: a sweep over many magnitudes, with the neighbours of
// each value.
TEST(ShortestText, RoundTripsAcrossTheRange) {
  for (float value = 1e-6f; value < 1e9f; value *= 1.37f) {
    for (float probe : {value, std::nextafter(value, 0.0f), std::nextafter(value, 1e10f)}) {
      std::string text = shortestText(probe);
      ASSERT_EQ(readBack(text), probe) << text;
      ASSERT_EQ(readBack(shortestText(-probe)), -probe) << text;
    }
  }
}

}  // namespace

namespace {

// Whole numbers take a shorter way to the same text.
TEST(ShortestText, WholeNumbersAsTheFloatConversionWritesThem) {
  for (int whole = -200000; whole <= 200000; ++whole) {
    auto value = static_cast<float>(whole);
    char buffer[32];
    std::string expected(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
    ASSERT_EQ(shortestText(value), expected) << whole;
  }
}

}  // namespace

namespace {

// Readable figures: money to the cent as the report's masks round it (ties upward, on the
// stored value), rates and factors as the shortest decimal, neither ever with an exponent.
TEST(ReadableText, MoneyToTheCentAndRatesWithoutAnExponent) {
  struct Case {
    float value;
    const char* money;
    const char* decimal;
  } cases[] = {
      {761228.125f, "761228.13", "761228.1"},  // a stored tie: the report rounds it up
      {400000.0f, "400000", "400000"},
      {1516.5f, "1516.5", "1516.5"},
      {999.995f, "999.99", "999.995"},  // stored just below the tie
      {-0.15f, "-0.15", "-0.15"},
      {-0.004f, "0", "-0.004"},  // a cent's rounding to zero has no sign
      {-0.0f, "0", "0"},
      {0.0001f, "0", "0.0001"},
      {1e7f, "10000000", "10000000"},
      {2.4272628f, "2.43", "2.4272628"},
      {1.5e10f, "15000000512", "15000000512"},  // fixed form: the whole stored value
      // Beyond the width of the usual amounts: the same rounding in a wider field.
      {1e11f, "99999997952", "99999997952"},
      {-1e11f, "-99999997952", "-99999997952"},
      {-3.4e11f, "-340000014336", "-340000014336"},
      {1e20f, "100000002004087700000", "100000002004087734272"},  // 16 digits, as the report
  };
  for (const Case& c : cases) {
    std::string money, decimal, exactMoney, exactDecimal;
    appendMoneyText(money, c.value, Precision::Readable);
    appendDecimalText(decimal, c.value, Precision::Readable);
    EXPECT_EQ(money, c.money) << c.value;
    EXPECT_EQ(decimal, c.decimal) << c.value;
    appendMoneyText(exactMoney, c.value, Precision::Exact);
    appendDecimalText(exactDecimal, c.value, Precision::Exact);
    EXPECT_EQ(exactMoney, shortestText(c.value));
    EXPECT_EQ(exactDecimal, shortestText(c.value));
  }
  std::string rate;
  appendDecimalText(rate, 1e-7, Precision::Readable);
  EXPECT_EQ(rate, "0.0000001");
}

// The shortest fixed form still reads back to its single across the range.
TEST(ReadableText, DecimalsRoundTripAcrossTheRange) {
  for (float value = 1e-6f; value < 1e9f; value *= 1.37f) {
    std::string text;
    appendDecimalText(text, value, Precision::Readable);
    ASSERT_EQ(text.find('e'), std::string::npos) << text;
    ASSERT_EQ(readBack(text), value) << text;
  }
}

}  // namespace

namespace {

// The report's own text of the amount in a field wide enough for any of them, without the
// blanks before it, the zeros after the point, and the point before no decimals.
std::string maskedMoney(float value) {
  std::string text = maskedText(value, "########################################.##");
  text.erase(0, text.find_first_not_of(' '));
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text == "-0" ? "0" : text;
}

// Money written straight from the cents is the masks' text: a sweep over every count of digits
// with each value's neighbours, the cents on both sides of 2^32 among them.
TEST(ReadableText, MoneyFromTheCentsAsTheMaskWritesIt) {
  std::vector<float> values = {42949672.0f, 42949676.0f, 9.995f, 99.995f, 999999.94f};
  for (float value = 1e-3f; value < 1e12f; value *= 1.0013f) values.push_back(value);
  for (float value : values) {
    for (float probe : {value, std::nextafter(value, 0.0f), std::nextafter(value, 1e13f)}) {
      for (float sign : {1.0f, -1.0f}) {
        std::string money;
        appendMoneyText(money, sign * probe, Precision::Readable);
        ASSERT_EQ(money, maskedMoney(sign * probe)) << sign * probe;
      }
    }
  }
}

}  // namespace

namespace {

// The library's shortest fixed form, "-0" as "0": what Readable rates and factors have always
// been.
std::string libraryFixed(float value) {
  char buffer[FIGURE_TEXT_ROOM];
  std::string text(
      buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr);
  return text == "-0" ? "0" : text;
}

std::string readableDecimal(float value) {
  std::string text;
  appendDecimalText(text, value, Precision::Readable);
  return text;
}

// Where Readable rates and factors are found by our own search: every binade's first and last
// singles, a stride through all of them, and the singles nearest short decimals (ties of the
// digit after the last among them), on both sides of zero.
TEST(ReadableText, DecimalsAsTheLibraryWritesTheirShortestFixedForm) {
  std::vector<float> values;
  for (float edge = 0x1p-5f; edge <= 0x1p24f; edge *= 2) {
    values.insert(values.end(), {edge, std::nextafter(edge, 0.0f), std::nextafter(edge, 1e30f)});
  }
  for (auto bits = std::bit_cast<std::uint32_t>(0x1p-5f);
       bits < std::bit_cast<std::uint32_t>(0x1p24f); bits += 997) {
    values.push_back(std::bit_cast<float>(bits));
  }
  for (int thousandths = 1; thousandths < 200000; thousandths += 7) {
    float value = static_cast<float>(thousandths) / 1000.0f;
    values.insert(values.end(), {value, std::nextafter(value, 0.0f), std::nextafter(value, 1e30f)});
  }
  for (float value : values) {
    ASSERT_EQ(readableDecimal(value), libraryFixed(value)) << value;
    ASSERT_EQ(readableDecimal(-value), libraryFixed(-value)) << -value;
  }
}

// Amounts written straight from the cents, at random over the usual range: every digit of every
// place against the masks' text.
TEST(ReadableText, RandomAmountsFromTheCentsAsTheMaskWritesThem) {
  std::mt19937 random(20261226);
  std::uniform_real_distribution<float> dollars(0.0f, 2e7f);
  for (int i = 0; i < 200000; ++i) {
    float value = i % 2 == 0 ? dollars(random) : dollars(random) / 1e4f;
    for (float sign : {1.0f, -1.0f}) {
      std::string money;
      appendMoneyText(money, sign * value, Precision::Readable);
      ASSERT_EQ(money, maskedMoney(sign * value)) << sign * value;
    }
  }
}

// LENDAXIS_EVERY_SINGLE=1: every single of the ranges that take the quick ways, against the
// library's shortest fixed form and the masks' text (some minutes).
TEST(ReadableText, EverySingleOfTheQuickRanges) {
  if (std::getenv("LENDAXIS_EVERY_SINGLE") == nullptr) GTEST_SKIP() << "LENDAXIS_EVERY_SINGLE";
  for (auto bits = std::bit_cast<std::uint32_t>(0x1p-5f);
       bits < std::bit_cast<std::uint32_t>(0x1p24f); ++bits) {
    float value = std::bit_cast<float>(bits);
    ASSERT_EQ(readableDecimal(value), libraryFixed(value)) << value;
  }
  for (auto bits = std::bit_cast<std::uint32_t>(0x1p-11f);
       bits < std::bit_cast<std::uint32_t>(0x1p25f); ++bits) {
    float value = std::bit_cast<float>(bits);
    std::string money;
    appendMoneyText(money, value, Precision::Readable);
    ASSERT_EQ(money, maskedMoney(value)) << value;
  }
}

}  // namespace
