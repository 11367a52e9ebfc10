/*
 * Drives the writer through a string it appends to, then holds the result against exact text and
 * against what a JSON parser reads back. The first test pins the layout of nested, inlined and
 * empty containers; the second pins how arbitrary bytes are escaped or replaced.
 */
#include "present/json_writer.h"

#include <gtest/gtest.h>

#include "testing/json_reader.h"

namespace {

TEST(JsonWriter, NestedContainersOneMemberALineAndInlinedRows) {
  std::string out;
  JsonWriter json{out};
  jsonBeginObject(json);
  jsonKey(json, "title");
  jsonString(json, "30 YEARS");
  jsonKey(json, "years");
  jsonBeginArray(json);
  for (int year = 1; year <= 2; ++year) {
    jsonBeginObject(json, true);
    jsonKey(json, "year");
    jsonInteger(json, year);
    jsonKey(json, "rates");
    // This array does not ask to be inlined, yet the expected text keeps it on the row's line: a
    // container begun inside an inlined one stays on that line too.
    jsonBeginArray(json);
    jsonNumber(json, 9.5f);
    jsonNumber(json, 0.1f);
    jsonEnd(json);
    jsonEnd(json);
  }
  jsonEnd(json);
  jsonKey(json, "empty");
  // An array closed with no items is expected as [] with no line break between the brackets.
  jsonBeginArray(json);
  jsonEnd(json);
  jsonKey(json, "none");
  jsonNull(json);
  jsonEnd(json);
  jsonFinish(json);
  EXPECT_EQ(out,
            "{\n"
            "  \"title\": \"30 YEARS\",\n"
            "  \"years\": [\n"
            "    {\"year\": 1, \"rates\": [9.5, 0.1]},\n"
            "    {\"year\": 2, \"rates\": [9.5, 0.1]}\n"
            "  ],\n"
            "  \"empty\": [],\n"
            "  \"none\": null\n"
            "}\n");
  EXPECT_TRUE(parseJson(out).has_value());
}

// Titles are bytes from plan files: whatever they hold, the text stays valid JSON and gives
// back every character that JSON can carry.
TEST(JsonWriter, StringsOfAnyBytesStayValid) {
  // Malformed input costs one U+FFFD for each bad byte, not one for each broken sequence: the cut
  // E2 82 reads back as two, the surrogate ED A0 80 as three.
  struct Case {
    std::string bytes;
    std::string readBack;
  } cases[] = {
      {"plain", "plain"},
      {"quote \" and \\ back", "quote \" and \\ back"},
      {"line\r\nend\ttab", "line\r\nend\ttab"},
      {"\x1B]2;title\x07", "\x1B]2;title\x07"},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8F\xA0", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8F\xA0"},
      {"cp437 \x82t\xE9", "cp437 \xEF\xBF\xBDt\xEF\xBF\xBD"},
      {"cut \xE2\x82", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
      {"overlong \xC0\xAF surrogate \xED\xA0\x80",
       "overlong \xEF\xBF\xBD\xEF\xBF\xBD surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    std::string out;
    JsonWriter json{out};
    jsonString(json, c.bytes);
    std::optional<JsonValue> value = parseJson(out);
    ASSERT_TRUE(value) << out;
    EXPECT_EQ(value->text, c.readBack) << out;
  }
}

}  // namespace
