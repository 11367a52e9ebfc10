/*
 * A state machine whose whole memory between calls is the caller's KeyDecoder. decodeByte branches
 * on the state: a byte either carries the sequence on or completes it, and finish then returns to
 * Ground. In Escape, Csi and Ss3 a byte that cannot continue the sequence goes through
 * decodeGround as well, so it is not lost. Silence and the end of input come in through
 * decodeTimeout and decodeEnd.
 */
#include "console/key_decoder.h"

#include "console/console_device.h"

namespace {

using State = KeyDecoder::State;

// Longer parameter strings than any key sends are not keys.
constexpr std::size_t MAX_PARAMETERS = 16;

// Final bytes shared by the CSI and SS3 forms (xterm, VT100 cursor keys, VT220 F1..F4).
int letterScanCode(unsigned char final) {
  switch (final) {
    case 'A':
      return keys::SCAN_UP;
    case 'B':
      return keys::SCAN_DOWN;
    case 'C':
      return keys::SCAN_RIGHT;
    case 'D':
      return keys::SCAN_LEFT;
    case 'H':
      return keys::SCAN_HOME;
    case 'F':
      return keys::SCAN_END;
    case 'P':
      return keys::SCAN_F1;
    case 'Q':
      return keys::SCAN_F1 + 1;
    case 'R':
      return keys::SCAN_F1 + 2;
    case 'S':
      return keys::SCAN_F1 + 3;
    default:
      return 0;
  }
}

// The number of an `ESC [ n ~` sequence (VT220 and rxvt numbering).
int tildeScanCode(int number) {
  switch (number) {
    case 1:
    case 7:
      return keys::SCAN_HOME;
    case 2:
      return keys::SCAN_INSERT;
    case 3:
      return keys::SCAN_DELETE;
    case 4:
    case 8:
      return keys::SCAN_END;
    case 5:
      return keys::SCAN_PAGE_UP;
    case 6:
      return keys::SCAN_PAGE_DOWN;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      // 11 to 15 run on from F1, so 15 gives SCAN_F1 + 4, F5; 16 is no key, so F6 starts afresh at
      // 17 below.
      return keys::SCAN_F1 + number - 11;
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return keys::SCAN_F1 + 5 + number - 17;
    case 23:
      return keys::SCAN_F11;
    case 24:
      return keys::SCAN_F12;
    default:
      return 0;
  }
}

// The first parameter of a sequence; modifiers after ';' are ignored. 0 when there is none.
int firstNumber(const std::string& parameters) {
  int number = 0;
  for (char c : parameters) {
    if (c < '0' || c > '9') break;
    number = number * 10 + (c - '0');
    // Stops long digit runs before the number can overflow: 1111 already gives 0, which
    // tildeScanCode maps to no key.
    if (number > 1000) return 0;
  }
  return number;
}

// Letter finals are looked up without their parameters, so without this check ESC [ ? 1 P would
// count as F1.
bool isPrivateSequence(const std::string& parameters) {
  return !parameters.empty() && (parameters[0] == '<' || parameters[0] == '=' ||
                                 parameters[0] == '>' || parameters[0] == '?');
}

void addScanCode(std::vector<std::string>& keysOut, int scanCode) {
  if (scanCode != 0) keysOut.push_back(extendedKey(scanCode));
}

// decodeCsi takes empty parameters to mean that nothing has followed ESC [ yet, so leftovers must
// not reach the next sequence.
void finish(KeyDecoder& decoder) {
  decoder.state = State::Ground;
  decoder.parameters.clear();
}

void decodeGround(KeyDecoder& decoder, unsigned char byte, std::vector<std::string>& keysOut) {
  if (byte == keys::ESCAPE) {
    decoder.state = State::Escape;
  } else if (byte == 127) {
    keysOut.push_back(std::string(1, keys::BACKSPACE));
  } else if (byte == 0) {
    // A terminal's NUL would read as half an extended key.
    if (decoder.nulStartsExtendedKey) decoder.state = State::ScanCode;
  } else {
    keysOut.push_back(std::string(1, static_cast<char>(byte)));
  }
}

void decodeCsi(KeyDecoder& decoder, unsigned char byte, std::vector<std::string>& keysOut) {
  // '[' also lies in the range of final bytes, so this test has to come first.
  if (byte == '[' && decoder.parameters.empty()) {
    decoder.state = State::LinuxFunction;
  } else if (byte >= 0x20 && byte <= 0x3F) {
    decoder.parameters.push_back(static_cast<char>(byte));
  } else if (byte >= 0x40 && byte <= 0x7E) {
    // An overlong sequence is still read to its final byte, so its digits do not turn up as typed
    // keys.
    bool key =
        decoder.parameters.size() <= MAX_PARAMETERS && !isPrivateSequence(decoder.parameters);
    if (key && byte == '~') addScanCode(keysOut, tildeScanCode(firstNumber(decoder.parameters)));
    if (key && byte != '~') addScanCode(keysOut, letterScanCode(byte));
    finish(decoder);
  } else {
    // A control byte breaks the sequence off; it counts on its own.
    finish(decoder);
    decodeGround(decoder, byte, keysOut);
  }
}

}  // namespace

std::vector<std::string> decodeByte(KeyDecoder& decoder, unsigned char byte) {
  std::vector<std::string> keysOut;
  switch (decoder.state) {
    case State::Ground:
      decodeGround(decoder, byte, keysOut);
      break;
    case State::Escape:
      if (byte == '[') {
        decoder.state = State::Csi;
      } else if (byte == 'O') {
        decoder.state = State::Ss3;
      } else {
        keysOut.push_back(std::string(1, keys::ESCAPE));
        // Ground must be set before the byte is decoded: in ESC ESC [ A the second ESC opens a new
        // sequence, which a later finish would wipe out.
        finish(decoder);
        decodeGround(decoder, byte, keysOut);
      }
      break;
    case State::Csi:
      decodeCsi(decoder, byte, keysOut);
      break;
    case State::Ss3:
      if (byte >= 0x30 && byte <= 0x3F) {  // modifier digits some terminals put in SS3 keys
        decoder.parameters.push_back(static_cast<char>(byte));
        if (decoder.parameters.size() > MAX_PARAMETERS) finish(decoder);
      } else if (byte >= 0x40 && byte <= 0x7E) {
        if (byte == 'M') {
          keysOut.push_back(std::string(1, keys::ENTER));  // keypad ENTER in application mode
        } else {
          addScanCode(keysOut, letterScanCode(byte));
        }
        finish(decoder);
      } else {
        finish(decoder);
        decodeGround(decoder, byte, keysOut);
      }
      break;
    case State::ScanCode:
      // Every byte is a code here, even 0 or ESC; addScanCode would drop the 0.
      keysOut.push_back(extendedKey(byte));
      finish(decoder);
      break;
    case State::LinuxFunction:  // the Linux console's F1..F5: ESC [ [ A .. E
      // C gives SCAN_F1 + 2; a byte outside A to E is dropped with the sequence, not decoded
      // again.
      if (byte >= 'A' && byte <= 'E') addScanCode(keysOut, keys::SCAN_F1 + (byte - 'A'));
      finish(decoder);
      break;
  }
  return keysOut;
}

std::vector<std::string> decodeTimeout(KeyDecoder& decoder) {
  std::vector<std::string> keysOut;
  // Returning before finish keeps the state, so the next byte is still taken as the scan code.
  if (decoder.state == State::ScanCode) return keysOut;
  if (decoder.state == State::Escape) keysOut.push_back(std::string(1, keys::ESCAPE));
  finish(decoder);
  return keysOut;
}

std::vector<std::string> decodeEnd(KeyDecoder& decoder) {
  std::vector<std::string> keysOut = decodeTimeout(decoder);
  finish(decoder);
  return keysOut;
}

// ScanCode does not count, since a NUL waits for its code without a time limit.
bool sequencePending(const KeyDecoder& decoder) {
  return decoder.state != State::Ground && decoder.state != State::ScanCode;
}
