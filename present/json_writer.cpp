/*
 * Writes JSON piece by piece to the writer's out string, with no tree in between. Keys and values
 * alike pass through beginValue, which uses the stack of open levels and the afterKey flag to
 * place commas, line ends and indents. The caller keeps the structure right: one value after each
 * key, and one jsonEnd for each container begun.
 */
#include "present/json_writer.h"

#include <charconv>

#include "present/shortest_float.h"
#include "text/utf8_text.h"

namespace {

void newLine(JsonWriter& json) {
  json.out += '\n';
  json.out.append(2 * json.levels.size(), ' ');
}

// What comes before a value: nothing after a key, else the separator of an array item.
void beginValue(JsonWriter& json) {
  // The key has already written the comma and indent for the pair, so its value follows on the
  // same line.
  if (json.afterKey) {
    json.afterKey = false;
    return;
  }
  // A value outside any container has no separator.
  if (json.levels.empty()) return;
  JsonWriter::Level& level = json.levels.back();
  // Items 1 and 2 give "[1, 2]" inlined; otherwise each stands on its own indented line, with the
  // comma ending the line before.
  if (!level.empty) json.out += level.inlined ? ", " : ",";
  if (!level.inlined) newLine(json);
  level.empty = false;
}

void begin(JsonWriter& json, char opening, char closing, bool inlined) {
  // Has to run before the push, since the separator belongs to the enclosing level.
  beginValue(json);
  json.out += opening;
  // Inside an inlined container everything stays on the line.
  bool outerInlined = !json.levels.empty() && json.levels.back().inlined;
  json.levels.push_back({closing, inlined || outerInlined, true});
}

// Takes an unsigned char so that bytes from 0x80 up compare as large, not negative, and fall to
// the UTF-8 branch.
bool plainByte(unsigned char c) {
  return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
}

void appendEscaped(std::string& out, std::string_view text) {
  static constexpr char HEX[] = "0123456789abcdef";
  out += '"';
  for (std::size_t i = 0; i < text.size();) {
    // A run of printable ASCII, most text, at once.
    std::size_t plain = i;
    while (plain < text.size() && plainByte(static_cast<unsigned char>(text[plain]))) ++plain;
    if (plain > i) {
      out.append(text, i, plain - i);
      i = plain;
      continue;
    }
    auto c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      out += "\\u00";
      out += HEX[c >> 4];
      out += HEX[c & 0xF];
    } else if (std::size_t length = utf8SequenceLength(text, i); length > 0) {
      out.append(text.substr(i, length));
      i += length;
      continue;
    } else {
      // No valid sequence starts here, so this one byte is replaced and the scan resumes at the
      // next.
      out += REPLACEMENT_CHARACTER;
    }
    ++i;
  }
  out += '"';
}

}  // namespace

void jsonKey(JsonWriter& json, std::string_view key) {
  beginValue(json);
  appendEscaped(json.out, key);
  json.out += ": ";
  json.afterKey = true;
}

// Escapes a key once, for repeated use with jsonKeyOf.
std::string jsonKeyText(std::string_view key) {
  std::string text;
  appendEscaped(text, key);
  return text + ": ";
}

// keyText is written unchanged, so it must already be quoted, escaped and end in ": ", as
// jsonKeyText returns it.
void jsonKeyOf(JsonWriter& json, std::string_view keyText) {
  beginValue(json);
  json.out += keyText;
  json.afterKey = true;
}

// The text goes in unescaped and has to be valid JSON itself.
void jsonValueText(JsonWriter& json, std::string_view text) {
  beginValue(json);
  json.out += text;
}

void jsonBeginObject(JsonWriter& json, bool inlined) {
  begin(json, '{', '}', inlined);
}

void jsonBeginArray(JsonWriter& json, bool inlined) {
  begin(json, '[', ']', inlined);
}

// Needs an open level. The level is popped before the line break so that the closing bracket lines
// up with the outer indent; an empty container stays "{}" or "[]".
void jsonEnd(JsonWriter& json) {
  JsonWriter::Level level = json.levels.back();
  json.levels.pop_back();
  if (!level.inlined && !level.empty) newLine(json);
  json.out += level.closing;
}

void jsonString(JsonWriter& json, std::string_view text) {
  beginValue(json);
  appendEscaped(json.out, text);
}

void jsonNumber(JsonWriter& json, float value) {
  beginValue(json);
  appendDecimalText(json.out, value, json.precision);
}

void jsonMoney(JsonWriter& json, float value) {
  beginValue(json);
  appendMoneyText(json.out, value, json.precision);
}

void jsonDouble(JsonWriter& json, double value) {
  beginValue(json);
  appendDecimalText(json.out, value, json.precision);
}

void jsonInteger(JsonWriter& json, long value) {
  beginValue(json);
  // Ample for a 64-bit long, at most 20 characters with its sign, so the conversion cannot run out
  // of room.
  char digits[24];
  json.out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void jsonBoolean(JsonWriter& json, bool value) {
  beginValue(json);
  json.out += value ? "true" : "false";
}

void jsonNull(JsonWriter& json) {
  beginValue(json);
  json.out += "null";
}

// Adds the final line end only; containers still open are not closed.
void jsonFinish(JsonWriter& json) {
  json.out += '\n';
}
