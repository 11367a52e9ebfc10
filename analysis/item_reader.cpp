#include "analysis/item_reader.h"

#include <algorithm>
#include <cmath>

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

void skipSpaces(ItemReader& reader) {
  while (!atEnd(reader) && current(reader) == ' ') ++reader.position;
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

// The text of a number item: up to the first space, comma or line end.
std::optional<std::string_view> numberItemText(ItemReader& reader) {
  if (!startItem(reader)) return std::nullopt;
  std::size_t start = reader.position;
  while (!atEnd(reader)) {
    char c = current(reader);
    if (c == ' ' || c == ',' || isLineEnd(c)) break;
    ++reader.position;
  }
  std::string_view text = std::string_view(reader.bytes).substr(start, reader.position - start);
  finishItem(reader);
  return text;
}

// The number at the start of the item; 0 when it does not start with one.
std::optional<float> leadingValue(std::string_view text) {
  std::size_t length = numberPrefixLength(text);
  if (length == 0) return 0.0f;
  return numberValue(text.substr(0, length));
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
  std::optional<std::string_view> text = numberItemText(reader);
  if (!text) return std::nullopt;
  std::optional<float> value = leadingValue(*text);
  if (!value) recordFault(reader, ItemFault::OutOfRange);
  return value;
}

std::optional<std::int16_t> readIntegerItem(ItemReader& reader) {
  std::optional<std::string_view> text = numberItemText(reader);
  if (!text) return std::nullopt;
  std::optional<float> value = leadingValue(*text);
  if (value) {
    float rounded = std::nearbyint(*value);
    if (rounded >= -32768.0f && rounded <= 32767.0f) return static_cast<std::int16_t>(rounded);
  }
  recordFault(reader, ItemFault::OutOfRange);
  return std::nullopt;
}
