#include "analysis/item_reader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/number_syntax.h"

namespace {

bool isLineEnd(char c) {
  return c == '\r' || c == '\n';
}

bool atEnd(const ItemReader& reader) {
  return reader.position >= reader.bytes.size();
}

char current(const ItemReader& reader) {
  return reader.bytes[reader.position];
}

// The columns of the program's files are mostly blanks: they are skipped eight bytes at a time,
// the first byte that is not a blank found from the bits of the word that differ from blanks.
void skipSpaces(ItemReader& reader) {
  constexpr std::uint64_t BLANKS = 0x2020202020202020;
  const char* const end = reader.bytes.data() + reader.bytes.size();
  const char* at = reader.bytes.data() + reader.position;
  while (end - at >= 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    const std::uint64_t differing = word ^ BLANKS;
    if (differing != 0) {
      const int bit = std::endian::native == std::endian::little ? std::countr_zero(differing)
                                                                 : std::countl_zero(differing);
      at += bit / 8;
      reader.position = static_cast<std::size_t>(at - reader.bytes.data());
      return;
    }
    at += 8;
  }
  while (at != end && *at == ' ') ++at;
  reader.position = static_cast<std::size_t>(at - reader.bytes.data());
}

void recordFault(ItemReader& reader, ItemFault fault) {
  if (reader.fault == ItemFault::None) reader.fault = fault;
}

// Spaces, then one comma or one line end (CR with an optional LF, or a lone LF).
void finishItem(ItemReader& reader) {
  skipSpaces(reader);
  if (atEnd(reader)) return;
  char c = current(reader);
  if (c == ',' || c == '\n') {
    ++reader.position;
  } else if (c == '\r') {
    ++reader.position;
    if (!atEnd(reader) && current(reader) == '\n') ++reader.position;
  }
}

// Skips the spaces before an item; false, with the fault recorded, when no item is left.
bool startItem(ItemReader& reader) {
  skipSpaces(reader);
  if (!atEnd(reader)) return true;
  recordFault(reader, ItemFault::PastEnd);
  return false;
}

// A number item, which reaches to the first space, comma or line end: the number at its start, 0
// when it does not start with one; nullopt, with the fault recorded, past the end or beyond the
// single range. No byte of a number is one of those ends, so the number is found in the bytes
// left and the rest of the item is passed over after it.
std::optional<float> numberItem(ItemReader& reader) {
  if (!startItem(reader)) return std::nullopt;
  std::string_view rest = std::string_view(reader.bytes).substr(reader.position);
  const std::size_t length = numberPrefixLength(rest);
  std::size_t end = length;
  while (end < rest.size() && rest[end] != ' ' && rest[end] != ',' && !isLineEnd(rest[end])) ++end;
  reader.position += end;
  std::optional<float> value = length == 0 ? 0.0f : numberValue(rest.substr(0, length));
  if (!value) recordFault(reader, ItemFault::OutOfRange);
  finishItem(reader);
  return value;
}

}  // namespace

ItemReader itemReaderFor(std::string_view fileBytes) {
  ItemReader reader;
  reader.bytes = std::string(fileBytes.substr(0, fileBytes.find(END_OF_FILE_BYTE)));
  return reader;
}

std::optional<std::string> readTextItem(ItemReader& reader) {
  if (!startItem(reader)) return std::nullopt;
  std::string_view rest = std::string_view(reader.bytes).substr(reader.position);
  std::string text;
  if (rest.front() == '"') {
    std::size_t close = rest.find('"', 1);
    if (close == std::string_view::npos) close = rest.size();
    text = rest.substr(1, close - 1);
    reader.position += std::min(close + 1, rest.size());
  } else {
    std::size_t end = 0;
    while (end < rest.size() && rest[end] != ',' && !isLineEnd(rest[end])) ++end;
    text = rest.substr(0, end);
    reader.position += end;
  }
  finishItem(reader);
  return text;
}

std::optional<float> readSingleItem(ItemReader& reader) {
  return numberItem(reader);
}

std::optional<std::int16_t> readIntegerItem(ItemReader& reader) {
  std::optional<float> value = numberItem(reader);
  if (!value) return std::nullopt;
  float rounded = std::nearbyint(*value);
  if (rounded >= -32768.0f && rounded <= 32767.0f) return static_cast<std::int16_t>(rounded);
  recordFault(reader, ItemFault::OutOfRange);
  return std::nullopt;
}
