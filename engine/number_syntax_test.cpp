#include "engine/number_syntax.h"

#include <gtest/gtest.h>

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
