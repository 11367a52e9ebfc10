#pragma once
// JSON text (RFC 8259) appended to a string, members and items one per line unless a container
// is written inline; numbers in the writer's precision (present/shortest_float.h).

#include <string>
#include <string_view>
#include <vector>

#include "present/shortest_float.h"

struct JsonWriter {
  explicit JsonWriter(std::string& target, Precision numbers = Precision::Readable)
      : out(target), precision(numbers) {}
  std::string& out;
  Precision precision;
  struct Level {
    char closing;  // '}' or ']'
    bool inlined;
    bool empty;
  };
  std::vector<Level> levels;
  bool afterKey = false;
};

// A member's name inside an object; its value follows with one of the calls below.
void jsonKey(JsonWriter& json, std::string_view key);
// A name written often, escaped once: jsonKeyText's text of it, given to jsonKeyOf.
std::string jsonKeyText(std::string_view key);
void jsonKeyOf(JsonWriter& json, std::string_view keyText);
// A value whose JSON text the caller has made (or adds to `out` after it): `text` as it is.
void jsonValueText(JsonWriter& json, std::string_view text);
// Containers; an inlined one keeps its members on the current line.
void jsonBeginObject(JsonWriter& json, bool inlined = false);
void jsonBeginArray(JsonWriter& json, bool inlined = false);
void jsonEnd(JsonWriter& json);

// Control characters are escaped; bytes that are not UTF-8 become U+FFFD.
void jsonString(JsonWriter& json, std::string_view text);
// A rate or factor, and dollars.
void jsonNumber(JsonWriter& json, float value);
void jsonMoney(JsonWriter& json, float value);
void jsonInteger(JsonWriter& json, long value);
// A rate computed in double, its shortest form reading back to the same double.
void jsonDouble(JsonWriter& json, double value);
void jsonBoolean(JsonWriter& json, bool value);
void jsonNull(JsonWriter& json);

// Ends the document with a line end.
void jsonFinish(JsonWriter& json);
