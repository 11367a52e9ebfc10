#pragma once
// What the terminal is given of a text: names, titles, paths and typed answers may hold any
// bytes, and none of them may reach the terminal as a control sequence. The bytes themselves
// stay as they are everywhere else (in the plan, in files).

#include <string>
#include <string_view>

// The text with each control character shown as '?': C0 except the line end '\n', DEL, the
// C1 range U+0080..U+009F (whether as UTF-8, C2 80..C2 9F, or as a lone byte) and the
// bidirectional controls that can make a name read as another (U+061C, U+200E, U+200F,
// U+202A..U+202E, U+2066..U+2069). Valid UTF-8 stays as it is; each byte that is not part of a
// valid UTF-8 character becomes one '?'.
std::string displayText(std::string_view text);

// displayText for a text shown on one line: a line end in it is a '?' as well.
std::string displayLine(std::string_view text);

// How many bytes at the start of `text` form whole shown characters: all of it but a UTF-8
// character begun at its end and not yet complete.
std::size_t wholeCharactersLength(std::string_view text);

// The number of bytes of the last character shown for `text` (0 for an empty text): a whole
// UTF-8 character, or one byte that displayText shows as a character of its own.
std::size_t lastCharacterLength(std::string_view text);

// The length of the valid UTF-8 sequence that starts at `at` (1 for ASCII), or 0 when the bytes
// there are not one (a stray continuation byte, an overlong form, a surrogate, a cut end).
std::size_t utf8SequenceLength(std::string_view text, std::size_t at);
