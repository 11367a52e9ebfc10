#pragma once
// Turns the bytes a terminal sends into the program's keys: one character, or NUL and the PC scan
// code for the cursor, editing and function keys. Pure: the caller feeds the bytes and reports
// when a lone ESC has waited long enough. Keys from a pipe or a file may also come as the
// program represents them, NUL and the scan code.

#include <string>
#include <vector>

// How long a lone ESC waits for the rest of a sequence before it counts as the ESC key.
constexpr int LONE_ESCAPE_MILLISECONDS = 50;

struct KeyDecoder {
  enum class State { Ground, Escape, Csi, Ss3, LinuxFunction, ScanCode } state = State::Ground;
  std::string parameters;  // parameter and intermediate bytes of the open sequence
  // True for input that is not a terminal: NUL and the byte after it are one extended key. A
  // terminal's NUL (Ctrl-Space) is dropped.
  bool nulStartsExtendedKey = false;
};

// Feeds one byte and returns the keys it completes: none while a sequence is open, two when an
// ESC turns out to stand alone before an ordinary byte. Unknown sequences give no key.
std::vector<std::string> decodeByte(KeyDecoder& decoder, unsigned char byte);
// No byte came within LONE_ESCAPE_MILLISECONDS: a lone ESC becomes the ESC key and an unfinished
// sequence is dropped. A NUL goes on waiting for its scan code.
std::vector<std::string> decodeTimeout(KeyDecoder& decoder);
// The input has ended: as decodeTimeout, and a NUL without its scan code is dropped.
std::vector<std::string> decodeEnd(KeyDecoder& decoder);
// True while an escape sequence has begun and not ended (what decodeTimeout is for).
bool sequencePending(const KeyDecoder& decoder);
