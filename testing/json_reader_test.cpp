/*
 * Checks the JSON reader from two sides: which texts it takes or refuses, and what a parsed
 * document gives back through lookups by name and index.
 */
#include "testing/json_reader.h"

#include <gtest/gtest.h>

namespace {

// The reader is only as good as what it refuses: examples of RFC 8259's grammar either side.
TEST(JsonReader, AcceptsJsonAndNothingElse) {
  const char* valid[] = {
      "{}",
      "[]",
      "0",
      "-0.5",
      "1e+07",
      "2E-3",
      "\"a\\u00e9\\n\"",
      "[1, 2.5, \"x\", null, true]",
      "{\"a\": {\"b\": [false]}}",
      " \r\n\t{ \"k\" : 1 } \n",
      "\"\\ud83d\\ude00\"",
  };
  for (const char* text : valid) EXPECT_TRUE(parseJson(text).has_value()) << text;
  // Each text breaks the grammar in its own way, such as a trailing comma, a leading zero, a raw
  // line feed in a string, half a surrogate pair or a second value after the first.
  const char* invalid[] = {
      "",    "{",   "[1,]", "{\"a\" 1}", "{'a': 1}",  "01",          "1.",      ".5",         "+1",
      "nan", "inf", "1e",   "\"a\nb\"",  "\"\\x41\"", "\"\\ud83d\"", "[1] [2]", "{\"a\":1,}", "tru",
  };
  for (const char* text : invalid) EXPECT_FALSE(parseJson(text).has_value()) << text;
}

TEST(JsonReader, GivesMembersItemsAndNumbersAsWritten) {
  std::optional<JsonValue> value = parseJson(R"({"n": 877.5716, "s": "\u00e9\"", "a": [1e+07]})");
  ASSERT_TRUE(value);
  EXPECT_EQ((*value)["n"].kind, JsonValue::Kind::Number);
  EXPECT_EQ((*value)["n"].text, "877.5716");
  EXPECT_EQ((*value)["s"].text, "\xC3\xA9\"");
  EXPECT_EQ((*value)["a"][0].text, "1e+07");
  EXPECT_FALSE(value->has("missing"));
  EXPECT_EQ((*value)["missing"].kind, JsonValue::Kind::Null);
}

}  // namespace
