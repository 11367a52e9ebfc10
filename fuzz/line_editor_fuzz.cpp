// Feeds arbitrary terminal bytes through the key decoder to the line editor, as a terminal would:
// every key must be a character or an extended key the program knows, every answer at most
// MAX_ANSWER_LENGTH bytes without control characters, and the echo on the screen exactly what
// printing the answer shows, on a screen of UTF-8 and on one of ASCII alone. The byte FF, which
// no UTF-8 terminal sends, stands for the pause after which a lone ESC counts as the ESC key.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/key_decoder.h"
#include "testing/memory_console.h"
#include "text/display_text.h"

namespace {

constexpr unsigned char PAUSE = 0xFF;

bool isKnownScanCode(unsigned char code) {
  if (code >= keys::SCAN_F1 && code <= keys::SCAN_F10) return true;
  for (int known : {keys::SCAN_UP, keys::SCAN_DOWN, keys::SCAN_LEFT, keys::SCAN_RIGHT,
                    keys::SCAN_HOME, keys::SCAN_END, keys::SCAN_PAGE_UP, keys::SCAN_PAGE_DOWN,
                    keys::SCAN_INSERT, keys::SCAN_DELETE, keys::SCAN_F11, keys::SCAN_F12}) {
    if (code == known) return true;
  }
  return false;
}

void checkKey(const std::string& key) {
  if (key.size() == 1 && key[0] != '\0') return;
  if (key.size() == 2 && key[0] == '\0' && isKnownScanCode(static_cast<unsigned char>(key[1]))) {
    return;
  }
  std::abort();
}

std::vector<std::string> decodeAll(const std::uint8_t* data, std::size_t size) {
  KeyDecoder decoder;
  std::vector<std::string> keysOut;
  for (std::size_t i = 0; i < size; ++i) {
    std::vector<std::string> more =
        data[i] == PAUSE ? decodeTimeout(decoder) : decodeByte(decoder, data[i]);
    keysOut.insert(keysOut.end(), more.begin(), more.end());
  }
  for (std::string& key : decodeTimeout(decoder)) keysOut.push_back(std::move(key));
  if (sequencePending(decoder)) std::abort();
  return keysOut;
}

bool isControlByte(char c) {
  auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

// Each line is read on a line of its own, so the transcript line it ends is its echo.
void readAllLines(const std::vector<std::string>& keysIn, CharacterSet characters) {
  MemoryConsole screen;
  screen.setCharacterSet(characters);
  Console console{screen};
  for (const std::string& key : keysIn) screen.press(key);
  while (screen.keysLeft() > 0) {
    std::string answer;
    try {
      answer = readWholeLine(console);
    } catch (const ScriptExhausted&) {
      break;  // the last line had no ENTER
    }
    if (answer.size() > MAX_ANSWER_LENGTH) std::abort();
    for (char c : answer) {
      if (isControlByte(c)) std::abort();
    }
    const std::vector<std::string>& lines = screen.transcript();
    if (lines.empty() || lines.back() != displayText(answer, characters)) std::abort();
    if (console.column != 0) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> keysIn = decodeAll(data, size);
  for (const std::string& key : keysIn) checkKey(key);
  readAllLines(keysIn, CharacterSet::Utf8);
  readAllLines(keysIn, CharacterSet::AsciiOnly);
  return 0;
}
