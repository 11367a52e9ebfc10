#pragma once
// Titles and file names come from files and command lines as bytes; the JSON and SVG outputs
// must be valid UTF-8. utf8SequenceLength tells a valid UTF-8 sequence from bytes that are not
// one, and this is what stands in for the others.

#include <string_view>

#include "text/display_text.h"  // utf8SequenceLength

// What stands in the outputs for bytes that are not UTF-8: U+FFFD, the replacement character.
constexpr std::string_view REPLACEMENT_CHARACTER = "\xEF\xBF\xBD";
