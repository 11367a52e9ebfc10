#pragma once
// The rules of a typed answer, whoever gives it: the field and number a line typed in full
// holds, the letters and leading numbers the prompts read from the field, and the checks of a
// year and a tax bracket. The screens' line editor and prompts read typed answers by them, and
// the command line takes a plan's inputs given as texts by them too, so both refuse alike.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The most bytes a typed answer holds.
constexpr std::size_t MAX_ANSWER_LENGTH = 255;

// What a text answer and a number answer take from a line typed in full; nullopt where the
// screens say "Redo from start". The text is one field: leading blanks skipped, quotes keep
// commas, trailing blanks dropped; a second field, or a leading number beyond the single range,
// refuses it. The number is the field's whole text as a number; an empty field is 0.
std::optional<std::string> lineAnswerOf(std::string_view line);
std::optional<float> numberAnswerOf(std::string_view line);

// True when the answer is the letter alone, in either case.
bool isLetterAnswer(std::string_view answer, char upperCaseLetter);
// The number at the start of an answer, or 0 when it does not start with one.
float answerValue(std::string_view answer);

// A tax bracket typed as a fraction (0.28 for 28 %): below 1 and not 0, negatives included.
bool isFractionalBracket(float bracketPercent);
// A year or loan length that is a whole number above 0.
bool isPositiveWholeNumber(float value);

// Which of the two wordings the "year above 60" message uses.
enum class LimitWording {
  Entry,  // "MAXIMUM ENTRY = 60     RE-ENTER"
  Value,  // "MAXIMUM VALUE =     60 RE-ENTER"
};

// The one-line message a year or loan length is refused with: `notWholeLine` when it is not a
// whole number above 0, the limit message in `wording` above MAX_LOAN_YEARS; nullopt for 1..60.
std::optional<std::string> yearRefusal(float year, std::string_view notWholeLine,
                                       LimitWording wording);

// The limit messages belong to the program's message catalogue (help/messages.h), which lies
// above this layer and takes them from here.
namespace answer_message {

// "MAXIMUM ENTRY = 60     RE-ENTER": the loan length, a year of the interest rate schedule, the
// OFFSET year.
std::string maximumEntryLine();
// "MAXIMUM VALUE =     60 RE-ENTER": a year of the other schedules.
std::string maximumValueLine();

}  // namespace answer_message
