#pragma once
// A strict reader of JSON text (RFC 8259), for tests of the program's JSON output: anything that
// is not valid JSON, trailing text included, is refused.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct JsonValue {
  enum class Kind { Null, Boolean, Number, String, Array, Object };
  Kind kind = Kind::Null;
  bool boolean = false;
  std::string text;  // a string's value, or a number exactly as written
  std::vector<JsonValue> items;
  std::vector<std::pair<std::string, JsonValue>> members;  // in document order

  // The member of that name; a Null value when there is none.
  const JsonValue& operator[](std::string_view key) const;
  const JsonValue& operator[](std::size_t index) const { return items.at(index); }
  bool has(std::string_view key) const;
};

std::optional<JsonValue> parseJson(std::string_view text);
