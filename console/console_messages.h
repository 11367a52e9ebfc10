#pragma once
// The texts the console layer prints itself. They are part of the program's message catalogue
// (help/messages.h), which lies above this layer and takes them from here, so that LENDAXIS.DOC
// is held to them as well.

#include <string>
#include <string_view>

namespace console_message {

// A typed answer with a second field or a bad number.
inline constexpr std::string_view REDO_FROM_START = "Redo from start";

// The waits for a key: after a message or a screen, and (without the margin and the dots) after
// the input displays.
inline constexpr std::string_view KEY_WAIT = " Hit any key to continue . . . ";
inline constexpr std::string_view KEY_WAIT_PLAIN = "Hit any key to continue";

// On the bottom row at each screenful stop of a display, until the key.
inline constexpr std::string_view SCREENFUL_STOP =
    "-- more: any key goes on, Q ends the display --";

// "LENDAXIS needs a window of at least 80 x 25; this one is 60 x 20. Enlarge it, or press a
// key to go on." for a window of 60 columns by 20 lines.
inline std::string smallWindowNotice(int columns, int lines) {
  return "LENDAXIS needs a window of at least 80 x 25; this one is " + std::to_string(columns) +
         " x " + std::to_string(lines) + ". Enlarge it, or press a key to go on.";
}

// On standard error, when the keys read from a pipe or a file end.
inline constexpr std::string_view INPUT_ENDED = "LENDAXIS: the input has ended";

}  // namespace console_message
