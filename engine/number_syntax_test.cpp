#include "engine/number_syntax.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

struct PrefixCase {
  const char* text;
  std::size_t length;
};

TEST(NumberSyntax, PrefixLengths) {
  const PrefixCase cases[] = {
      {"30", 2},      {"-2.75", 5}, {".5", 2},  {"-.25 ", 4}, {"5.", 2},   {"1E+07", 5},
      {"1.5E-08", 7}, {"1e", 1},    {"1e+", 1}, {"2D3", 3},   {"abc", 0},  {"-", 0},
      {".", 0},       {"+7x", 2},   {"", 0},    {" 1", 0},    {"12,5", 2}, {"1.2.3", 3},
  };
  for (const PrefixCase& c : cases) {
    EXPECT_EQ(numberPrefixLength(c.text), c.length) << c.text;
  }
}

TEST(NumberSyntax, ValuesRoundOnceToTheNearestSingle) {
  EXPECT_EQ(numberValue("123456.8"), 123456.8f);
  EXPECT_EQ(numberValue("1.234568E+07"), 12345680.0f);
  EXPECT_EQ(numberValue("-.25"), -0.25f);
  EXPECT_EQ(numberValue("1.5d-8"), 1.5e-8f);
  EXPECT_EQ(numberValue("3.4e38"), 3.4e38f);
  EXPECT_FALSE(numberValue("3.5e38").has_value());
  EXPECT_FALSE(numberValue("-1e99").has_value());
  EXPECT_EQ(numberValue("1e-60"), 0.0f);
}

}  // namespace

namespace {

// The value of every number text is strtof's (with "D" read as "E"), whichever way it is
// computed: signs, missing digits before or after the point, D exponents, values at and beyond
// the ends of the single range, and many significant digits.
TEST(NumberSyntax, ValuesAreStrtofsForEveryFormOfNumber) {
  std::vector<std::string> texts = {
      "0",
      "-0",
      "+0",
      ".5",
      "-.25",
      "1.",
      "+7",
      "1E+07",
      "1.5E-08",
      "1d3",
      "-2.5D-2",
      "3.4028235E38",
      "3.4028236E38",
      "1E39",
      "-1E39",
      "1E-45",
      "7E-46",
      "1E-50",
      "-1E-50",
      "9999999",
      "123456.785",
      "0.1000000000000000055511151231257827",
      "16777217",
      "1.1754943E-38",
      "1.4012984E-45",
      "340282356779733661637539395458142568448",
  };
  for (int exponent = -46; exponent <= 39; exponent += 3) {
    for (const char* mantissa : {"1", "2.5", "9.999999", "1.23456789012", "7.0000005"}) {
      texts.push_back(std::string(mantissa) + "E" + std::to_string(exponent));
    }
  }
  // Plain decimals, the usual plan file items, at random: up to ten digits with the point
  // anywhere, leading zeros, a sign or none, on both sides of 2^24 and of ten decimals.
  std::mt19937 random(1226);
  for (int i = 0; i < 100000; ++i) {
    std::string digits = std::to_string(random() % 100000000000u);
    digits.insert(0, random() % 3, '0');
    std::size_t point = random() % (digits.size() + 2);
    if (point <= digits.size()) digits.insert(point, ".");
    const char* signs[] = {"", "-", "+"};
    texts.push_back(signs[random() % 3] + digits);
  }
  for (const char* edge : {"16777216", "1677721.6", "16777218", ".0000000001", ".00000000001",
                           "0.0000000005", "999999999", "8388607.5", "-0.0"}) {
    texts.emplace_back(edge);
  }
  for (const std::string& text : texts) {
    std::string withE = text;
    for (char& c : withE) {
      if (c == 'D' || c == 'd') c = 'E';
    }
    float expected = std::strtof(withE.c_str(), nullptr);
    std::optional<float> value = numberValue(text);
    if (std::isinf(expected)) {
      EXPECT_FALSE(value) << text;
      continue;
    }
    ASSERT_TRUE(value) << text;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(*value), std::bit_cast<std::uint32_t>(expected)) << text;
  }
}

}  // namespace
