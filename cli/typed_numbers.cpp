/*
 * typedNumber strips a typed text step by step: the blanks, the percent or dollar sign its form
 * allows, then the thousands commas; what remains must be a number from end to end and within the
 * float range. A refusal yields nullopt and a cause. commaItems splits a list into views of the
 * caller's text, which must outlive them.
 */
#include "cli/typed_numbers.h"

#include <algorithm>

#include "analysis/answer_rules.h"
#include "engine/number_syntax.h"
#include "help/messages.h"

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

// "380,000" as "380000": an optional sign, one to three digits, then groups of a comma and three
// digits, and whatever follows the whole digits (".50"); nullopt where the commas do not group
// thousands.
std::optional<std::string> withoutThousandsCommas(std::string_view text) {
  std::size_t start = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
  std::size_t end = text.find_first_not_of("0123456789,", start);
  std::string_view whole = text.substr(start, end - start);
  std::size_t first = whole.find(',');
  // The comma may stand only after the whole digits, as in "5.1,2"; `first` is then npos, which is
  // above 3 and so refused too.
  if (first == 0 || first > 3) return std::nullopt;
  std::string digits(text.substr(0, start));
  digits += whole.substr(0, first);
  // Each step passes a comma and its three digits: in "-1,234,567.25" the groups begin at 1 and 5
  // of "1,234,567", and the result is "-1234567.25". In "38,0000" the second step lands on a
  // digit, which refuses it.
  for (std::size_t at = first; at < whole.size(); at += 4) {
    std::string_view group = whole.substr(at + 1, 3);
    if (whole[at] != ',' || group.size() != 3 || !allDigits(group)) return std::nullopt;
    digits += group;
  }
  if (end != std::string_view::npos) digits += text.substr(end);
  return digits;
}

}  // namespace

std::string_view trimmedText(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool allDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<TypedNumber> typedNumber(std::string_view text, NumberForm form, std::string& cause) {
  TypedNumber number;
  std::string_view rest = trimmedText(text);
  if (form == NumberForm::Percent && rest.ends_with('%')) {
    number.percentSign = true;
    rest = trimmedText(rest.substr(0, rest.size() - 1));
  }
  if ((form == NumberForm::Dollars || form == NumberForm::Money) && rest.starts_with('$')) {
    rest.remove_prefix(1);
  }
  number.text = std::string(rest);
  if (form == NumberForm::Money && rest.find(',') != std::string_view::npos) {
    std::optional<std::string> digits = withoutThousandsCommas(rest);
    // Bad grouping becomes the empty text, so the check below refuses it with the same cause.
    number.text = digits.value_or("");
  }
  if (number.text.size() > MAX_ANSWER_LENGTH || number.text.empty() ||
      numberPrefixLength(number.text) != number.text.size()) {
    cause = message::NOT_A_NUMBER;
    return std::nullopt;
  }
  std::optional<float> value = numberValue(number.text);
  if (!value) {
    cause = message::NUMBER_TOO_LARGE;
    return std::nullopt;
  }
  number.value = *value;
  return number;
}

std::vector<std::string_view> commaItems(std::string_view text) {
  std::vector<std::string_view> items;
  for (std::size_t start = 0;;) {
    std::size_t comma = text.find(',', start);
    // At the last piece `comma` is npos and the length runs past the end, which substr cuts; an
    // empty text gives one empty piece.
    items.push_back(text.substr(start, comma - start));
    if (comma == std::string_view::npos) return items;
    start = comma + 1;
  }
}
