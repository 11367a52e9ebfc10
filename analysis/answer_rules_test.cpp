/*
 * Runs the answer rules over tables of typed lines, years and brackets and compares the results
 * with exact values. The first table puts the same line through lineAnswerOf and numberAnswerOf,
 * so a row shows where the two part ways, as with a word that is a good text answer but no number.
 */
#include "analysis/answer_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// A line typed in full -> the text answer and the number answer it gives (nullopt: "Redo from
// start").
struct TypedLine {
  const char* typed;
  std::optional<std::string> line;
  std::optional<float> number;
};

TEST(AnswerRules, FieldAndNumberOfATypedLine) {
  using std::nullopt;
  // In 1.5D2 the D marks an exponent, 1.5 times 10 squared being 150. An unquoted comma and a
  // number out of range make both readers refuse.
  const TypedLine cases[] = {
      {"", "", 0.0f},
      {" H ", "H", nullopt},
      {"\tHELP", "HELP", nullopt},
      {"  -2.75 ", "-2.75", -2.75f},
      {".5", ".5", 0.5f},
      {"1.5D2", "1.5D2", 150.0f},
      {"60,000", nullopt, nullopt},
      {"\"a,b\"", "a,b", nullopt},
      {"  \"42\"  ", "42", 42.0f},
      {"\"unclosed, text", "unclosed, text", nullopt},
      {"\"a\"b", nullopt, nullopt},
      {"\" 7\"", " 7", 7.0f},
      {"1e99", nullopt, nullopt},
      {"30 years", "30 years", nullopt},
      {"-", "-", nullopt},
  };
  for (const TypedLine& c : cases) {
    SCOPED_TRACE(c.typed);
    // A nullopt equals only another nullopt, so the empty text of an empty line cannot pass for a
    // refusal.
    EXPECT_EQ(lineAnswerOf(c.typed), c.line);
    EXPECT_EQ(numberAnswerOf(c.typed), c.number);
  }
}

TEST(AnswerRules, LettersAndLeadingNumbersOfAnAnswer) {
  EXPECT_EQ(answerValue("HELP"), 0.0f);
  EXPECT_EQ(answerValue("30 years"), 30.0f);
  EXPECT_EQ(answerValue("4.5"), 4.5f);
  EXPECT_EQ(answerValue("-3"), -3.0f);
  // The same 0 as for HELP: answerValue alone does not tell a missing number from a typed 0.
  EXPECT_EQ(answerValue(""), 0.0f);
  EXPECT_TRUE(isLetterAnswer("h", 'H'));
  EXPECT_TRUE(isLetterAnswer("H", 'H'));
  EXPECT_FALSE(isLetterAnswer("HELP", 'H'));
  EXPECT_FALSE(isLetterAnswer("q", 'H'));
}

struct YearCase {
  float year;
  LimitWording wording;
  std::optional<std::string> refusal;
};

TEST(AnswerRules, YearsAreWholeFromOneToSixty) {
  const std::string NOT_WHOLE = "not whole";
  // 61.5 breaks both rules and expects the not-whole text, which pins the order of the checks in
  // yearRefusal.
  const YearCase cases[] = {
      {1, LimitWording::Entry, std::nullopt},
      {60, LimitWording::Value, std::nullopt},
      {0, LimitWording::Entry, NOT_WHOLE},
      {-3, LimitWording::Value, NOT_WHOLE},
      {4.5f, LimitWording::Entry, NOT_WHOLE},
      {61.5f, LimitWording::Entry, NOT_WHOLE},
      {61, LimitWording::Entry, "MAXIMUM ENTRY = 60     RE-ENTER"},
      {61, LimitWording::Value, "MAXIMUM VALUE =     60 RE-ENTER"},
  };
  for (const YearCase& c : cases) {
    SCOPED_TRACE(c.year);
    EXPECT_EQ(yearRefusal(c.year, NOT_WHOLE, c.wording), c.refusal);
  }
}

TEST(AnswerRules, ABracketBelowOnePercentIsAFraction) {
  // Size does not matter below zero: -40 counts as a fraction just as -0.5 does.
  for (float fraction : {0.28f, 0.999f, -0.5f, -40.0f}) EXPECT_TRUE(isFractionalBracket(fraction));
  for (float percent : {0.0f, 1.0f, 28.0f}) EXPECT_FALSE(isFractionalBracket(percent));
}

}  // namespace
