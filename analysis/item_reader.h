#pragma once
// The items of the program's text files (plan files, the configuration file, result files),
// read as one stream: line ends separate items like commas, an empty number item is 0, text
// that is not a number gives 0, and the byte 1A ends the file.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The end-of-file byte every text file of the program carries after its last line.
constexpr char END_OF_FILE_BYTE = '\x1A';

enum class ItemFault {
  None,
  PastEnd,     // an item was asked for after the last one
  OutOfRange,  // a number beyond the single range, or an integer beyond 16 bits
};

struct ItemReader {
  std::string bytes;  // the file up to its first 1A byte
  std::size_t position = 0;
  ItemFault fault = ItemFault::None;  // the first fault met; later reads leave it
};

// A reader over a file's bytes, cut at the first 1A byte.
ItemReader itemReaderFor(std::string_view fileBytes);

// A text item: from a leading double quote to the next one (commas and line ends included),
// otherwise to the first comma or line end. nullopt, with the fault recorded, past the end.
std::optional<std::string> readTextItem(ItemReader& reader);
// A number item stored as a single; nullopt past the end or beyond the single range.
std::optional<float> readSingleItem(ItemReader& reader);
// A number item stored as a 16-bit integer, rounded to the nearest (ties to even); nullopt past
// the end or beyond -32768..32767.
std::optional<std::int16_t> readIntegerItem(ItemReader& reader);
