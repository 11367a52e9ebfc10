#include "cli/typed_numbers.h"

#include <gtest/gtest.h>

#include "help/messages.h"

namespace {

// Each form takes the number with what a person writes beside it, and nothing else: the number
// alone is what the screens read, or the cause why there is none.
TEST(TypedNumber, TakesTheNumberAndWhatItsFormAllowsBesideIt) {
  struct Case {
    std::string_view text;
    NumberForm form;
    std::string_view number;  // empty: refused
    bool percentSign = false;
  };
  using enum NumberForm;
  const Case cases[] = {
      {" 1.5E5 ", Plain, "1.5E5"},
      {"1D3", Plain, "1D3"},
      {"-.5", Plain, "-.5"},
      {"12 years", Plain, ""},
      {"", Plain, ""},
      {"6.5%", Plain, ""},
      {"6.5 % ", Percent, "6.5", true},
      {"%", Percent, ""},
      {"6.5%%", Percent, ""},
      {"$4200", Dollars, "4200"},
      {"4,200", Dollars, ""},
      {"$380,000", Money, "380000"},
      {"-1,234,567.25", Money, "-1234567.25"},
      {"380,000E1", Money, "380000E1"},
      {"38,0000", Money, ""},
      {",380", Money, ""},
      {"3800,00", Money, ""},
      {"1,000,00", Money, ""},
      {"$", Money, ""},
      {"$$5", Money, ""},
      {"5$", Money, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    std::string cause;
    std::optional<TypedNumber> number = typedNumber(c.text, c.form, cause);
    if (c.number.empty()) {
      EXPECT_FALSE(number);
      EXPECT_EQ(cause, message::NOT_A_NUMBER);
      continue;
    }
    ASSERT_TRUE(number) << cause;
    EXPECT_EQ(number->text, c.number);
    EXPECT_EQ(number->percentSign, c.percentSign);
  }
  std::string cause;
  EXPECT_FALSE(typedNumber("1e39", Plain, cause));
  EXPECT_EQ(cause, message::NUMBER_TOO_LARGE);
  EXPECT_FALSE(typedNumber(std::string(300, '1'), Plain, cause));
}

}  // namespace
