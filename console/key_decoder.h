#pragma once
// Turns the bytes a terminal sends into the program's keys: one character, or NUL and the PC scan
// code for the cursor, editing and function keys. Pure: the caller feeds the bytes and reports
// when a lone ESC has waited long enough.

#include <string>
#include <vector>

// How long a lone ESC waits for the rest of a sequence before it counts as the ESC key.
constexpr int LONE_ESCAPE_MILLISECONDS = 50;

struct KeyDecoder {
  enum class State { Ground, Escape, Csi, Ss3, LinuxFunction } state = State::Ground;
  std::string parameters;  // parameter and intermediate bytes of the open sequence
};

// Feeds one byte and returns the keys it completes: none while a sequence is open, two when an
// ESC turns out to stand alone before an ordinary byte. Unknown sequences give no key.
std::vector<std::string> decodeByte(KeyDecoder& decoder, unsigned char byte);
// No byte came within LONE_ESCAPE_MILLISECONDS: a lone ESC becomes the ESC key and an unfinished
// sequence is dropped.
std::vector<std::string> decodeTimeout(KeyDecoder& decoder);
// True while a sequence has begun and not ended.
bool sequencePending(const KeyDecoder& decoder);
