#include "console/display_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// `shown` is the form displayText gives in UTF-8; the form for displayLine is derived from it, so
// a row states only one expectation.
struct DisplayCase {
  const char* name;
  std::string text;
  std::string shown;
};

// The expected forms follow the UTF-8 well-formed sequences (Unicode, table 3-7): one '?' for
// each byte outside a valid character, one '?' for each control character.
TEST(DisplayText, ControlCharactersAndInvalidBytesBecomeQuestionMarks) {
  // Rejected sequences advance one byte at a time. For E0 80 AF, the lead E0 demands a second byte
  // in A0..BF, so 80 fails and E0 alone becomes '?'; then 80 and AF, neither of which can lead,
  // give one '?' each. The NUL row passes its length of 5 because a string built from the bare
  // literal would end at the NUL.
  const DisplayCase cases[] = {
      {"plain", "LOAN 30 YEARS, 11.5%", "LOAN 30 YEARS, 11.5%"},
      {"line end kept", "one\ntwo\n", "one\ntwo\n"},
      {"title-setting sequence", "\x1b]2;PWNED\x07", "?]2;PWNED?"},
      {"colour sequence", "\x1b[31mRED\x1b[0m", "?[31mRED?[0m"},
      {"carriage return, tab, bell, backspace", "a\rb\tc\ad\be", "a?b?c?d?e"},
      {"NUL and DEL", std::string("x\0y\x7fz", 5), "x?y?z"},
      {"C1 CSI as UTF-8 (erase the line)", "\xc2\x9bK", "?K"},
      {"C1 first and last", "\xc2\x80|\xc2\x9f", "?|?"},
      {"lone C1 bytes", "\x9bK\x9d", "?K?"},
      {"no-break space and Latin-1 letters kept", "\xc2\xa0\xc3\xa9t\xc3\xa9",
       "\xc2\xa0\xc3\xa9t\xc3\xa9"},
      {"three- and four-byte characters kept", "\xe2\x82\xac \xf0\x9f\x8f\xa0",
       "\xe2\x82\xac \xf0\x9f\x8f\xa0"},
      {"overlong slash", "\xc0\xaf", "??"},
      {"overlong three bytes", "\xe0\x80\xaf", "???"},
      {"surrogate", "\xed\xa0\x80", "???"},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", "????"},
      {"bytes that never occur", "\xfe\xff\xf5", "???"},
      {"character cut short by ASCII", "\xe2\x82Z", "??Z"},
      {"character cut short by the end", "ab\xe2\x82", "ab??"},
      {"continuation without a lead", "\x80\xbf", "??"},
      {"bidirectional overrides and isolates", "a\u202Eb\u202Ac\u2066d\u2069e", "a?b?c?d?e"},
      {"bidirectional marks", "\u200Ex\u200F\u061C", "?x??"},
      {"their neighbours kept", "\u2029\u202F\u2065\u206A\u061B", "\u2029\u202F\u2065\u206A\u061B"},
  };
  for (const DisplayCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(displayText(c.text), c.shown);
    std::string oneLine = c.shown;
    // A '\n' in the expected text can only be a kept line end, so replacing it gives the one-line
    // form: "one\ntwo\n" becomes "one?two?".
    for (char& shown : oneLine) shown = shown == '\n' ? '?' : shown;
    EXPECT_EQ(displayLine(c.text), oneLine);
  }
}

struct LengthCase {
  std::string text;
  std::size_t whole;
  std::size_t last;
};

TEST(DisplayText, WholeCharactersAndTheLastOne) {
  const LengthCase cases[] = {
      {"", 0, 0},
      {"ab", 2, 1},
      {"a\xc3", 1, 1},         // e acute begun: not shown yet; alone it is one '?'
      {"a\xc3\xa9", 3, 2},     // e acute complete
      {"\xe2\x82", 0, 1},      // the euro sign begun
      {"\xe2\x82\xac", 3, 3},  // the euro sign complete
      {"\xe2\x82Z", 3, 1},     // cut short: two '?' and a Z
      {"ab\x9b", 3, 1},        // a lone C1 byte is a character of its own
      {"\xf0\x9f\x8f", 0, 1},  // a four-byte character begun
      {"\xf0\x9f\x8f\xa0", 4, 4},
      {"\xc3\xc3", 1, 1},  // the second e acute begins where the first one broke off
  };
  for (const LengthCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    EXPECT_EQ(wholeCharactersLength(c.text), c.whole);
    EXPECT_EQ(lastCharacterLength(c.text), c.last);
  }
}

}  // namespace
