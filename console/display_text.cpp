#include "console/display_text.h"

namespace {

// What stands at a position of a text: a valid UTF-8 character (or ASCII byte) of `length`
// bytes, a byte that begins no valid character, or the valid beginning of a character that the
// text ends before completing.
struct Character {
  enum class Kind { Valid, Invalid, Unfinished } kind;
  std::size_t length;
};

// The range the second byte of a sequence must fall in after its first byte; the later bytes
// are always 80..BF. This excludes overlong forms, the surrogates and anything past U+10FFFF.
struct LeadByte {
  std::size_t length;
  unsigned char secondLow;
  unsigned char secondHigh;
};

LeadByte leadByte(unsigned char first) {
  if (first < 0x80) return {1, 0, 0};
  if (first >= 0xC2 && first <= 0xDF) return {2, 0x80, 0xBF};
  if (first == 0xE0) return {3, 0xA0, 0xBF};
  if (first == 0xED) return {3, 0x80, 0x9F};
  if (first >= 0xE1 && first <= 0xEF) return {3, 0x80, 0xBF};
  if (first == 0xF0) return {4, 0x90, 0xBF};
  if (first >= 0xF1 && first <= 0xF3) return {4, 0x80, 0xBF};
  if (first == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};  // continuation bytes, C0, C1, F5..FF
}

Character characterAt(std::string_view text, std::size_t at) {
  using Kind = Character::Kind;
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  LeadByte lead = leadByte(byte(at));
  if (lead.length == 0) return {Kind::Invalid, 1};
  for (std::size_t i = 1; i < lead.length; ++i) {
    if (at + i == text.size()) return {Kind::Unfinished, i};
    unsigned char low = i == 1 ? lead.secondLow : 0x80;
    unsigned char high = i == 1 ? lead.secondHigh : 0xBF;
    if (byte(at + i) < low || byte(at + i) > high) return {Kind::Invalid, 1};
  }
  return {Kind::Valid, lead.length};
}

bool isBidirectionalControl(std::string_view character) {
  if (character == "\u061C" || character == "\u200E" || character == "\u200F") return true;
  return (character >= "\u202A" && character <= "\u202E") ||
         (character >= "\u2066" && character <= "\u2069");
}

bool isControl(std::string_view character, bool lineEndKept) {
  auto first = static_cast<unsigned char>(character[0]);
  if (character.size() == 1) {
    return (first < 0x20 && !(first == '\n' && lineEndKept)) || first == 0x7F;
  }
  if (character.size() == 3) return isBidirectionalControl(character);
  return (first == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0) ||
         isBidirectionalControl(character);
}

std::string shownText(std::string_view text, bool lineEndKept) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    Character c = characterAt(text, at);
    if (c.kind != Character::Kind::Valid) {
      shown.push_back('?');
      ++at;
      continue;
    }
    std::string_view character = text.substr(at, c.length);
    if (isControl(character, lineEndKept)) {
      shown.push_back('?');
    } else {
      shown.append(character);
    }
    at += c.length;
  }
  return shown;
}

}  // namespace

std::size_t utf8SequenceLength(std::string_view text, std::size_t at) {
  Character c = characterAt(text, at);
  return c.kind == Character::Kind::Valid ? c.length : 0;
}

std::string displayText(std::string_view text) {
  return shownText(text, true);
}

std::string displayLine(std::string_view text) {
  return shownText(text, false);
}

std::size_t wholeCharactersLength(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    Character c = characterAt(text, at);
    if (c.kind == Character::Kind::Unfinished) break;
    at += c.length;
  }
  return at;
}

std::size_t lastCharacterLength(std::string_view text) {
  std::size_t last = 0;
  for (std::size_t at = 0; at < text.size(); at += last) {
    Character c = characterAt(text, at);
    last = c.kind == Character::Kind::Valid ? c.length : 1;
  }
  return last;
}
