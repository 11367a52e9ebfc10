/*
 * Reads JSON by recursive descent: value() looks at the next character and hands over to the
 * object, array, string or number rules, which advance one shared position and answer false at the
 * first breach. A failed rule may leave the position moved and its result half filled, so callers
 * give up at once and do not try another rule. parseJson starts at depth 0 and accepts the result
 * only if nothing but white space follows.
 */
#include "testing/json_reader.h"

#include <cstdint>

namespace {

struct Parser {
  std::string_view text;
  std::size_t at = 0;

  bool atEnd() const { return at >= text.size(); }
  char peek() const { return atEnd() ? '\0' : text[at]; }
  void skipSpace() {
    while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) ++at;
  }
  // peek() gives a null character at the end of the text as well, so the end is checked
  // separately.
  bool take(char c) {
    if (peek() != c || atEnd()) return false;
    ++at;
    return true;
  }
  // What follows the word is not looked at: in "trues" the word is taken, and the caller then
  // refuses the "s".
  bool takeWord(std::string_view word) {
    if (text.substr(at, word.size()) != word) return false;
    at += word.size();
    return true;
  }
  bool digits() {
    std::size_t start = at;
    while (!atEnd() && peek() >= '0' && peek() <= '9') ++at;
    return at > start;
  }

  bool number(JsonValue& value) {
    std::size_t start = at;
    take('-');
    // After a 0 no further digits are taken, so "01" leaves the 1 behind and is refused by whoever
    // expects a comma, a bracket or the end.
    if (take('0')) {
      // no leading zeros
    } else if (!(peek() >= '1' && peek() <= '9') || !digits()) {
      return false;
    }
    if (take('.') && !digits()) return false;
    if (take('e') || take('E')) {
      if (!take('+')) take('-');
      if (!digits()) return false;
    }
    value.kind = JsonValue::Kind::Number;
    // The number stays as text, so tests can check how it was written: 1e+07 is not turned into
    // 10000000.
    value.text = std::string(text.substr(start, at - start));
    return true;
  }

  bool hex4(std::uint32_t& code) {
    code = 0;
    for (int i = 0; i < 4; ++i) {
      char c = peek();
      int digit = c >= '0' && c <= '9'   ? c - '0'
                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                  : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                         : -1;
      if (digit < 0 || atEnd()) return false;
      code = code * 16 + static_cast<std::uint32_t>(digit);
      ++at;
    }
    return true;
  }

  // Writes one to four bytes, the first telling the length and the others carrying six bits each.
  // For 0xE9 that is 0xC0 | 3 and 0x80 | 0x29, giving C3 A9.
  static void appendUtf8(std::string& out, std::uint32_t code) {
    auto put = [&](std::uint32_t byte) { out += static_cast<char>(byte); };
    if (code < 0x80) {
      put(code);
    } else if (code < 0x800) {
      put(0xC0 | (code >> 6));
      put(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      put(0xE0 | (code >> 12));
      put(0x80 | ((code >> 6) & 0x3F));
      put(0x80 | (code & 0x3F));
    } else {
      put(0xF0 | (code >> 18));
      put(0x80 | ((code >> 12) & 0x3F));
      put(0x80 | ((code >> 6) & 0x3F));
      put(0x80 | (code & 0x3F));
    }
  }

  bool string(std::string& out) {
    if (!take('"')) return false;
    for (;;) {
      if (atEnd()) return false;
      char c = text[at++];
      if (c == '"') return true;
      // Control characters must be escaped. The cast keeps UTF-8 bytes from 0x80 up from looking
      // negative and being refused here.
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        out += c;
        continue;
      }
      char escape = atEnd() ? '\0' : text[at++];
      switch (escape) {
        case '"':
        case '\\':
        case '/':
          out += escape;
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          std::uint32_t code = 0;
          if (!hex4(code)) return false;
          // A character above 0xFFFF is written as two halves, the high one first. D83D DE00 gives
          // 0x10000 + 0xF400 + 0x200 = 0x1F600. A half without its partner is refused.
          if (code >= 0xD800 && code < 0xDC00) {
            std::uint32_t low = 0;
            if (!takeWord("\\u") || !hex4(low) || low < 0xDC00 || low >= 0xE000) return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          } else if (code >= 0xDC00 && code < 0xE000) {
            return false;
          }
          appendUtf8(out, code);
          break;
        }
        default:
          return false;
      }
    }
  }

  bool value(JsonValue& result, int depth) {
    // Bounds the recursion, so deeply nested text is refused before it can exhaust the stack.
    if (depth > 64) return false;
    skipSpace();
    char c = peek();
    bool ok = false;
    if (c == '{') {
      ++at;
      result.kind = JsonValue::Kind::Object;
      skipSpace();
      // The empty object is settled here, because the loop below demands a member first and after
      // each comma. That is also what refuses {"a":1,}.
      if (take('}')) return true;
      do {
        skipSpace();
        std::pair<std::string, JsonValue> member;
        if (!string(member.first)) return false;
        skipSpace();
        if (!take(':') || !value(member.second, depth + 1)) return false;
        // Repeated names are all kept, and a lookup by name finds the first.
        result.members.push_back(std::move(member));
        skipSpace();
      } while (take(','));
      ok = take('}');
    } else if (c == '[') {
      ++at;
      result.kind = JsonValue::Kind::Array;
      skipSpace();
      if (take(']')) return true;
      do {
        JsonValue item;
        if (!value(item, depth + 1)) return false;
        result.items.push_back(std::move(item));
        skipSpace();
      } while (take(','));
      ok = take(']');
    } else if (c == '"') {
      result.kind = JsonValue::Kind::String;
      ok = string(result.text);
    } else if (takeWord("true") || takeWord("false")) {
      result.kind = JsonValue::Kind::Boolean;
      // Both words end in "e"; the letter before it is "u" only in "true".
      result.boolean = text[at - 1] == 'e' && text[at - 2] == 'u';
      ok = true;
    } else if (takeWord("null")) {
      // The kind is already Null, as value() is given a fresh JsonValue.
      ok = true;
    } else {
      ok = number(result);
    }
    return ok;
  }
};

// Gives operator[] something lasting to refer to when a name is missing. Lookups can therefore be
// chained by name through absent members without a check at each step.
const JsonValue NULL_VALUE{};

}  // namespace

const JsonValue& JsonValue::operator[](std::string_view key) const {
  for (const auto& [name, member] : members) {
    if (name == key) return member;
  }
  return NULL_VALUE;
}

// Tells a member that is null from one that is absent, which operator[] does not.
bool JsonValue::has(std::string_view key) const {
  for (const auto& member : members) {
    if (member.first == key) return true;
  }
  return false;
}

std::optional<JsonValue> parseJson(std::string_view text) {
  Parser parser{text};
  JsonValue result;
  if (!parser.value(result, 0)) return std::nullopt;
  parser.skipSpace();
  if (!parser.atEnd()) return std::nullopt;
  return result;
}
