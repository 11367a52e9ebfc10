/*
 * Cuts a typed line down to its one field, reads that field as text or as a number, and checks
 * years and tax brackets. Both line readers go through answerField, so quotes, commas and blanks
 * count alike for them. From the readers nullopt means a refused line, but from yearRefusal it
 * means the year is accepted.
 */
#include "analysis/answer_rules.h"

#include <cmath>

#include "engine/loan_plan.h"
#include "engine/number_syntax.h"
#include "engine/number_text.h"

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

// The field rules of a typed answer; nullopt when something other than the line end follows the
// one field.
std::optional<std::string> answerField(std::string_view line) {
  std::size_t at = 0;
  while (at < line.size() && isBlank(line[at])) ++at;
  if (at < line.size() && line[at] == '"') {
    std::size_t close = line.find('"', at + 1);
    // An unclosed quote takes the rest of the line as it stands, commas and trailing blanks
    // included.
    if (close == std::string_view::npos) return std::string(line.substr(at + 1));
    std::size_t rest = close + 1;
    while (rest < line.size() && isBlank(line[rest])) ++rest;
    if (rest != line.size()) return std::nullopt;
    return std::string(line.substr(at + 1, close - at - 1));
  }
  std::string_view field = line.substr(at);
  // Only an unquoted field gets here, so a comma means a second field: 60,000 is refused, not read
  // as 60.
  if (field.find(',') != std::string_view::npos) return std::nullopt;
  while (!field.empty() && isBlank(field.back())) field.remove_suffix(1);
  return std::string(field);
}

// The number at the start of a field, skipping blanks; nullopt when it is beyond the single range.
std::optional<float> leadingNumber(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && isBlank(text[at])) ++at;
  std::size_t length = numberPrefixLength(text.substr(at));
  if (length == 0) return 0.0f;
  return numberValue(text.substr(at, length));
}

// The limit as a printed number item: sign place, digits, one trailing blank.
std::string limitItem() {
  return plainText(MAX_LOAN_YEARS) + " ";
}

}  // namespace

std::optional<std::string> lineAnswerOf(std::string_view line) {
  std::optional<std::string> field = answerField(line);
  // Tests whether leadingNumber gave a value, not whether that value is nonzero: HELP yields 0 and
  // passes, while 1e99 yields nullopt and is refused.
  if (field && leadingNumber(*field)) return field;
  return std::nullopt;
}

std::optional<float> numberAnswerOf(std::string_view line) {
  std::optional<std::string> field = answerField(line);
  if (!field) return std::nullopt;
  std::string_view text = *field;
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  if (text.empty()) return 0.0f;
  if (numberPrefixLength(text) != text.size()) return std::nullopt;
  return numberValue(text);
}

bool isLetterAnswer(std::string_view answer, char upperCaseLetter) {
  // The letter passed in must be a capital for the shift to work: 'H' - 'A' + 'a' is 'h'.
  return answer.size() == 1 &&
         (answer[0] == upperCaseLetter || answer[0] == upperCaseLetter - 'A' + 'a');
}

float answerValue(std::string_view answer) {
  return leadingNumber(answer).value_or(0.0f);
}

bool isFractionalBracket(float bracketPercent) {
  return bracketPercent < 1 && bracketPercent != 0;
}

bool isPositiveWholeNumber(float value) {
  return value > 0 && value == std::floor(value);
}

std::optional<std::string> yearRefusal(float year, std::string_view notWholeLine,
                                       LimitWording wording) {
  // Checked before the limit, so 61.5 gets the not-whole line and 61 the limit message.
  if (!isPositiveWholeNumber(year)) return std::string(notWholeLine);
  if (year > MAX_LOAN_YEARS) {
    return wording == LimitWording::Entry ? answer_message::maximumEntryLine()
                                          : answer_message::maximumValueLine();
  }
  return std::nullopt;
}

namespace answer_message {

std::string maximumEntryLine() {
  // The item brings its own blanks around 60, so five blanks stand before RE-ENTER: one from the
  // item and four from here.
  return "MAXIMUM ENTRY =" + limitItem() + "    RE-ENTER";
}

std::string maximumValueLine() {
  return "MAXIMUM VALUE =    " + limitItem() + "RE-ENTER";
}

}  // namespace answer_message
