#pragma once
// A number as the command line takes it for a plan's input: the whole text, blanks around it
// aside, must be a number of the screens' syntax, so that what a screen would read as a leading
// number with text after it, or as 0, is refused here. A percentage may end in "%", dollars may
// begin with "$", and the principal may group its thousands with commas ("$380,000"). Pure.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class NumberForm {
  Plain,    // a year or the loan's length
  Percent,  // a rate, a tax bracket, inflation or points: "6.5" or "6.5%"
  Dollars,  // a year's direct costs: "4200" or "$4200"
  Money,    // the principal: "380000", "380,000" or "$380,000"
};

struct TypedNumber {
  std::string text;  // the number alone, which the screens read as `value`: "380000"
  float value = 0;
  bool percentSign = false;  // "%" was written after it
};

// The text without the blanks around it.
std::string_view trimmedText(std::string_view text);

// The text's pieces between commas, as a list option gives them: "1,,2" is "1", "" and "2".
std::vector<std::string_view> commaItems(std::string_view text);

// The number `text` is in `form`; nullopt, with `cause` set to the catalogue's words for why,
// when it is not wholly one, or is beyond the single range.
std::optional<TypedNumber> typedNumber(std::string_view text, NumberForm form, std::string& cause);

// True when the text is digits alone, at least one.
bool allDigits(std::string_view text);
