#pragma once
// What the terminal is given of a text: names, titles, paths and typed answers may hold any
// bytes, and none of them may reach the terminal as a control sequence. The bytes themselves
// stay as they are everywhere else (in the plan, in files).

#include <string>
#include <string_view>
#include <vector>

// What the terminal's locale can show: UTF-8, or (any other character set) ASCII alone, where
// every byte outside ASCII is shown as '?'.
enum class CharacterSet { Utf8, AsciiOnly };

// The text with each control character shown as '?': C0 except the line end '\n', DEL, the
// C1 range U+0080..U+009F (whether as UTF-8, C2 80..C2 9F, or as a lone byte) and the
// bidirectional controls that can make a name read as another (U+061C, U+200E, U+200F,
// U+202A..U+202E, U+2066..U+2069). Valid UTF-8 stays as it is; each byte that is not part of a
// valid UTF-8 character becomes one '?'.
std::string displayText(std::string_view text, CharacterSet characters = CharacterSet::Utf8);

// displayText for a text shown on one line: a line end in it is a '?' as well.
std::string displayLine(std::string_view text, CharacterSet characters = CharacterSet::Utf8);

// How many bytes at the start of `text` form whole shown characters: all of it but a UTF-8
// character begun at its end and not yet complete (all of it where only ASCII is shown).
std::size_t wholeCharactersLength(std::string_view text,
                                  CharacterSet characters = CharacterSet::Utf8);

// One character as the screen shows it (a grapheme cluster: a letter with its combining marks,
// an emoji with its modifiers), made of `bytes` bytes of the text and shown as `shown`. It takes
// the columns of its code points as terminals count them, one by one: 2 for a wide one, 0 for a
// mark or a joiner (an emoji with a skin-tone modifier takes 4).
struct ShownCluster {
  std::size_t bytes;
  std::string shown;
  int columns;
};

// The characters displayLine shows for `text`, in order.
std::vector<ShownCluster> shownClusters(std::string_view text,
                                        CharacterSet characters = CharacterSet::Utf8);

// The columns a text shown by displayLine takes on the screen. Begun `column` columns into a line
// of rows `rowWidth` wide, a wide character that a row has one column left for goes whole to the
// next row, as terminals put it, and the column it leaves blank counts too.
int displayColumns(std::string_view shown, int column = 0, int rowWidth = 0);

// The length of the valid UTF-8 sequence that starts at `at` (1 for ASCII), or 0 when the bytes
// there are not one (a stray continuation byte, an overlong form, a surrogate, a cut end).
std::size_t utf8SequenceLength(std::string_view text, std::size_t at);
