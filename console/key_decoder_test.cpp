#include "console/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console_device.h"

namespace {

// Bytes as xterm, the VT220 family, rxvt and the Linux console send them, and the keys expected
// (the PC scan codes of the console seam). TIMEOUT in `bytes` marks the lone-ESC timeout.
struct DecodeCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> keys;
};

// A byte no UTF-8 terminal sends.
constexpr char TIMEOUT = '\xff';

std::string key(char c) {
  return std::string(1, c);
}

std::vector<std::string> decodeAll(const std::string& bytes, bool fromPipe = false) {
  KeyDecoder decoder;
  decoder.nulStartsExtendedKey = fromPipe;
  std::vector<std::string> keys;
  for (char c : bytes) {
    std::vector<std::string> more =
        c == TIMEOUT ? decodeTimeout(decoder) : decodeByte(decoder, static_cast<unsigned char>(c));
    keys.insert(keys.end(), more.begin(), more.end());
  }
  EXPECT_FALSE(sequencePending(decoder)) << "a sequence is still open";
  return keys;
}

TEST(KeyDecoder, TableOfSequences) {
  const std::string ESC = "\x1b";
  const DecodeCase cases[] = {
      {"plain letters", "aZ9 ", {"a", "Z", "9", " "}},
      {"enter, ctrl-j, backspace, delete", "\r\n\b\x7f", {"\r", "\n", "\b", "\b"}},
      {"NUL dropped", std::string("a\0b", 3), {"a", "b"}},
      {"8-bit bytes pass", "\xc3\xa9", {"\xc3", "\xa9"}},
      {"CSI arrows",
       ESC + "[A" + ESC + "[B" + ESC + "[C" + ESC + "[D",
       {extendedKey(72), extendedKey(80), extendedKey(77), extendedKey(75)}},
      {"SS3 arrows", ESC + "OA" + ESC + "OD", {extendedKey(72), extendedKey(75)}},
      {"CSI home end", ESC + "[H" + ESC + "[F", {extendedKey(71), extendedKey(79)}},
      {"SS3 home end", ESC + "OH" + ESC + "OF", {extendedKey(71), extendedKey(79)}},
      {"tilde editing keys",
       ESC + "[1~" + ESC + "[2~" + ESC + "[3~" + ESC + "[4~" + ESC + "[5~" + ESC + "[6~",
       {extendedKey(71), extendedKey(82), extendedKey(83), extendedKey(79), extendedKey(73),
        extendedKey(81)}},
      {"rxvt home end", ESC + "[7~" + ESC + "[8~", {extendedKey(71), extendedKey(79)}},
      {"SS3 F1-F4",
       ESC + "OP" + ESC + "OQ" + ESC + "OR" + ESC + "OS",
       {extendedKey(59), extendedKey(60), extendedKey(61), extendedKey(62)}},
      {"tilde F1 F5 F6 F10 F11 F12",
       ESC + "[11~" + ESC + "[15~" + ESC + "[17~" + ESC + "[21~" + ESC + "[23~" + ESC + "[24~",
       {extendedKey(59), extendedKey(63), extendedKey(64), extendedKey(68), extendedKey(133),
        extendedKey(134)}},
      {"linux console F1 F5", ESC + "[[A" + ESC + "[[E", {extendedKey(59), extendedKey(63)}},
      {"modifiers ignored",
       ESC + "[1;5A" + ESC + "[3;2~" + ESC + "[1;2P" + ESC + "O5Q",
       {extendedKey(72), extendedKey(83), extendedKey(59), extendedKey(60)}},
      {"lone ESC after timeout", ESC + TIMEOUT + "x", {key(27), "x"}},
      {"ESC before an ordinary key", ESC + "x", {key(27), "x"}},
      {"ESC ESC then a sequence", ESC + ESC + "[A", {key(27), extendedKey(72)}},
      {"ESC before delete", ESC + "\x7f", {key(27), "\b"}},
      {"unknown sequences dropped",
       ESC + "[99~" + ESC + "[Z" + ESC + "[?1;2c" + ESC + "OX" + "q",
       {"q"}},
      {"unfinished sequence dropped at timeout", ESC + "[1;" + TIMEOUT + "q", {"q"}},
      {"overlong sequence dropped", ESC + "[" + std::string(40, '1') + "~" + "q", {"q"}},
      {"control byte breaks a sequence", ESC + "[1\r", {"\r"}},
      {"ESC restarts inside a sequence", ESC + "[1" + ESC + "[B", {extendedKey(80)}},
      {"SS3 keypad enter", ESC + "OM", {"\r"}},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(decodeAll(c.bytes), c.keys);
  }
}

// Keys from a pipe or a file come as the program represents them: NUL and the scan code are one
// extended key, whatever byte the code is. A terminal never sends them so (its NUL is Ctrl-Space).
TEST(KeyDecoder, FromAPipeNulAndTheNextByteAreOneExtendedKey) {
  const std::string NUL(1, '\0');
  const DecodeCase cases[] = {
      {"Down is not P", NUL + "P", {extendedKey(keys::SCAN_DOWN)}},
      {"among letters", "a" + NUL + "H" + "b", {"a", extendedKey(keys::SCAN_UP), "b"}},
      {"F12 above 127", NUL + "\x86", {extendedKey(keys::SCAN_F12)}},
      {"NUL as the code", NUL + NUL + "x", {extendedKey(0), "x"}},
      {"ESC as the code", NUL + "\x1b" + "x", {extendedKey(27), "x"}},
      {"escape sequences still decoded", "\x1b[B" + NUL + "K", {extendedKey(80), extendedKey(75)}},
      {"a lone NUL waits for its code past a timeout",
       NUL + TIMEOUT + "M",
       {extendedKey(keys::SCAN_RIGHT)}},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(decodeAll(c.bytes, /*fromPipe=*/true), c.keys);
  }
  EXPECT_EQ(decodeAll(NUL + "P"), std::vector<std::string>{"P"}) << "a terminal's NUL is dropped";

  // The input ends after a NUL: it is dropped, and an ESC before the end is still the ESC key.
  KeyDecoder decoder;
  decoder.nulStartsExtendedKey = true;
  EXPECT_TRUE(decodeByte(decoder, 0).empty());
  EXPECT_TRUE(decodeEnd(decoder).empty());
  EXPECT_EQ(decodeByte(decoder, 'P'), std::vector<std::string>{"P"});
  EXPECT_TRUE(decodeByte(decoder, 27).empty());
  EXPECT_EQ(decodeEnd(decoder), std::vector<std::string>{key(27)});
}

}  // namespace
