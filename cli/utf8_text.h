#pragma once
// Titles and file names come from files and command lines as bytes; the JSON and SVG outputs
// must be valid UTF-8. These tell a valid UTF-8 sequence from bytes that are not one.

#include <cstddef>
#include <string_view>

// The length of the valid UTF-8 sequence that starts at `at` (1 for ASCII), or 0 when the
// bytes there are not one (a stray continuation byte, an overlong form, a surrogate, a cut end).
std::size_t utf8SequenceLength(std::string_view text, std::size_t at);

// What stands in the outputs for bytes that are not UTF-8: U+FFFD, the replacement character.
constexpr std::string_view REPLACEMENT_CHARACTER = "\xEF\xBF\xBD";
