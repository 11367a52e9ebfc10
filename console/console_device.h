#pragma once
// The operating-system seam of the console: a real terminal or, in tests, an in-memory screen.
// Output is plain text; '\n' ends a line, '\a' rings the bell, '\b' moves one column left. The
// console sends no other control character, and only valid UTF-8 (see text/display_text.h).
// Keys are strings: one character, or two (NUL and the PC scan code) for extended keys.

#include <string>
#include <string_view>

#include "text/display_text.h"

class ConsoleDevice {
 public:
  virtual ~ConsoleDevice() = default;
  // PC palette numbers 0..15 for the text written from now on and for clear().
  virtual void setColours(int foreground, int background) = 0;
  // Clears the whole screen in the current colours; the cursor goes to the top left.
  virtual void clear() = 0;
  virtual void write(std::string_view text) = 0;
  // A notice written on the cursor's row, at its start, in the current colours, and taken away
  // again by eraseNotice: the row is then blank in the current colours with the cursor at its
  // start, and nothing of the notice stays in the output. Output that cannot erase a row (not
  // a terminal) gets neither.
  virtual void showNotice(std::string_view text) = 0;
  virtual void eraseNotice() = 0;
  // The next key waiting, at once, or "" when none is waiting.
  virtual std::string pollKey() = 0;
  // Blocks (without using the processor) until a key arrives. Output is flushed first.
  virtual std::string waitKey() = 0;
  // Hands the terminal to another program in its normal mode, and takes it back.
  virtual void suspend() = 0;
  virtual void resume() = 0;
  // Gives the terminal back as it was found, before the program ends.
  virtual void restore() = 0;
  // What the screen can show of the text written, fixed for the device's life.
  virtual CharacterSet characterSet() const { return CharacterSet::Utf8; }
};

// Extended keys: NUL followed by the PC scan code.
inline std::string extendedKey(int scanCode) {
  return std::string(1, '\0') + static_cast<char>(scanCode);
}
namespace keys {
constexpr char ENTER = 13;
constexpr char LINE_FEED = 10;
constexpr char BACKSPACE = 8;
constexpr char ESCAPE = 27;
constexpr int SCAN_UP = 72, SCAN_DOWN = 80, SCAN_LEFT = 75, SCAN_RIGHT = 77, SCAN_HOME = 71,
              SCAN_END = 79, SCAN_PAGE_UP = 73, SCAN_PAGE_DOWN = 81, SCAN_INSERT = 82,
              SCAN_DELETE = 83, SCAN_F1 = 59, SCAN_F10 = 68, SCAN_F11 = 133, SCAN_F12 = 134;
}  // namespace keys
