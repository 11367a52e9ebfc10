#include "text/display_text.h"

#include <utf8proc.h>

#include <algorithm>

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

// Calls `shownCharacter(sourceBytes, shown)` for each character of the text as shown, in order.
template <typename Visit>
void visitShownCharacters(std::string_view text, bool lineEndKept, CharacterSet characters,
                          Visit shownCharacter) {
  for (std::size_t at = 0; at < text.size();) {
    if (characters == CharacterSet::AsciiOnly) {
      auto byte = static_cast<unsigned char>(text[at]);
      bool control = (byte < 0x20 && !(byte == '\n' && lineEndKept)) || byte >= 0x7F;
      shownCharacter(std::size_t{1}, control ? std::string_view("?") : text.substr(at, 1));
      ++at;
      continue;
    }
    Character c = characterAt(text, at);
    if (c.kind != Character::Kind::Valid) {
      shownCharacter(std::size_t{1}, std::string_view("?"));
      ++at;
      continue;
    }
    std::string_view character = text.substr(at, c.length);
    shownCharacter(c.length, isControl(character, lineEndKept) ? "?" : character);
    at += c.length;
  }
}

std::string shownText(std::string_view text, bool lineEndKept, CharacterSet characters) {
  std::string shown;
  shown.reserve(text.size());
  visitShownCharacters(text, lineEndKept, characters,
                       [&](std::size_t, std::string_view character) { shown.append(character); });
  return shown;
}

utf8proc_int32_t codePointOf(std::string_view character) {
  utf8proc_int32_t codePoint = 0;
  utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(character.data()),
                   static_cast<utf8proc_ssize_t>(character.size()), &codePoint);
  return codePoint;
}

// The columns a shown character takes where terminals measure text: by code point (wcwidth),
// 2 for a wide one, 0 for a mark or a joiner.
int columnsOf(utf8proc_int32_t codePoint) {
  if (codePoint < 0) return 1;  // a byte that is no character
  return std::max(utf8proc_charwidth(codePoint), 0);
}

// Tells for each shown character whether it begins a new cluster or joins the last one.
class ClusterBreaks {
 public:
  bool begins(utf8proc_int32_t codePoint) {
    bool breaks = previous_ < 0 || utf8proc_grapheme_break_stateful(previous_, codePoint, &state_);
    previous_ = codePoint;
    return breaks;
  }

 private:
  utf8proc_int32_t previous_ = -1;
  utf8proc_int32_t state_ = 0;
};

}  // namespace

std::size_t utf8SequenceLength(std::string_view text, std::size_t at) {
  Character c = characterAt(text, at);
  return c.kind == Character::Kind::Valid ? c.length : 0;
}

std::string displayText(std::string_view text, CharacterSet characters) {
  return shownText(text, true, characters);
}

std::string displayLine(std::string_view text, CharacterSet characters) {
  return shownText(text, false, characters);
}

std::size_t wholeCharactersLength(std::string_view text, CharacterSet characters) {
  if (characters == CharacterSet::AsciiOnly) return text.size();
  std::size_t at = 0;
  while (at < text.size()) {
    Character c = characterAt(text, at);
    if (c.kind == Character::Kind::Unfinished) break;
    at += c.length;
  }
  return at;
}

std::vector<ShownCluster> shownClusters(std::string_view text, CharacterSet characters) {
  std::vector<ShownCluster> clusters;
  ClusterBreaks breaks;
  visitShownCharacters(text, false, characters, [&](std::size_t bytes, std::string_view character) {
    utf8proc_int32_t codePoint = codePointOf(character);
    if (breaks.begins(codePoint) || clusters.empty()) {
      clusters.push_back({bytes, std::string(character), columnsOf(codePoint)});
    } else {
      clusters.back().bytes += bytes;
      clusters.back().shown.append(character);
      clusters.back().columns += columnsOf(codePoint);
    }
  });
  return clusters;
}

int displayColumns(std::string_view shown, int column, int rowWidth) {
  bool ascii = true;
  for (char c : shown) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii) return static_cast<int>(shown.size());
  int reached = column;
  for (std::size_t at = 0; at < shown.size();) {
    std::size_t length = std::max<std::size_t>(utf8SequenceLength(shown, at), 1);
    int columns = columnsOf(codePointOf(shown.substr(at, length)));
    if (columns == 2 && rowWidth > 0 && reached % rowWidth == rowWidth - 1) ++reached;
    reached += columns;
    at += length;
  }
  return reached - column;
}
