/*
 * Checks what the terminal is shown for arbitrary bytes, and how the environment's locale chooses
 * between UTF-8 and ASCII. The table-driven tests trace each row, so that a failure tells which
 * case it was. The display functions are also held to each other: displayLine must match
 * displayText but for line ends, and the clusters must join up to displayLine's text and add up to
 * displayColumns. The locale test sets LC_ALL for one case at a time, through a guard that puts it
 * back.
 */
#include "text/display_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <tuple>
#include <vector>

#include "console/locale_character_set.h"
#include "testing/scoped_environment.h"

namespace {

// The text is a std::string and not a C string, so that a case can hold a NUL byte when its length
// is given. The shown form is displayText's, with line ends kept.
struct DisplayCase {
  const char* name;
  std::string text;
  std::string shown;
};

// The expected forms follow the UTF-8 well-formed sequences (Unicode, table 3-7): one '?' for
// each byte outside a valid character, one '?' for each control character.
TEST(DisplayText, ControlCharactersAndInvalidBytesBecomeQuestionMarks) {
  // An invalid sequence costs one byte at a time. In E2 82 Z, the Z is no continuation byte, so E2
  // alone becomes '?'; 82 is then read afresh, begins no character and becomes a second '?', and Z
  // stays as it is.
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
    // The one-line form differs only at line ends, so it is derived from the expected text instead
    // of being listed: "one", "two" with a line end after each becomes "one?two?".
    std::string oneLine = c.shown;
    for (char& shown : oneLine) shown = shown == '\n' ? '?' : shown;
    EXPECT_EQ(displayLine(c.text), oneLine);
  }
}

// The expected length is the UTF-8 one; it falls short of the text's size only when the text ends
// inside a character.
struct LengthCase {
  std::string text;
  std::size_t whole;
};

TEST(DisplayText, WholeCharactersLeaveOutOnlyACharacterBegun) {
  // A byte already known to be invalid counts as whole, since nothing that follows can complete
  // it: E2 82 Z gives 3. E2 82 alone may still become a character, so it gives 0.
  const LengthCase cases[] = {
      {"", 0},
      {"ab", 2},
      {"a\xc3", 1},         // e acute begun: not shown yet
      {"a\xc3\xa9", 3},     // e acute complete
      {"\xe2\x82", 0},      // the euro sign begun
      {"\xe2\x82\xac", 3},  // the euro sign complete
      {"\xe2\x82Z", 3},     // cut short: two '?' and a Z
      {"ab\x9b", 3},        // a lone C1 byte is a character of its own
      {"\xf0\x9f\x8f", 0},  // a four-byte character begun
      {"\xf0\x9f\x8f\xa0", 4},
      {"\xc3\xc3", 1},  // the second e acute begins where the first one broke off
  };
  for (const LengthCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    EXPECT_EQ(wholeCharactersLength(c.text), c.whole);
    // In ASCII each byte is shown by itself, so even a lead byte at the end is not held back.
    EXPECT_EQ(wholeCharactersLength(c.text, CharacterSet::AsciiOnly), c.text.size());
  }
}

// The expected clusters are tuples because ShownCluster defines no == to compare with.
struct ClusterCase {
  const char* name;
  std::string text;
  CharacterSet characters;
  std::vector<std::tuple<std::size_t, std::string, int>> clusters;  // bytes, shown, columns
};

// Clusters form after replacement, so a mark following the byte 01 joins the '?' shown for it: 1 +
// 2 source bytes, 1 + 0 columns. Columns add up by code point, so the emoji and its modifier, 4
// bytes and 2 columns each, make one cluster of 8 bytes and 4 columns.
TEST(DisplayText, CharactersAsTheScreenShowsThem) {
  const std::string E_ACUTE_COMBINED = "e\u0301";
  const std::string THUMBS_UP_DARK = "\U0001F44D\U0001F3FD";
  const ClusterCase cases[] = {
      {"ASCII one column each", "ab", CharacterSet::Utf8, {{1, "a", 1}, {1, "b", 1}}},
      {"a letter with its combining mark",
       E_ACUTE_COMBINED + "x",
       CharacterSet::Utf8,
       {{3, E_ACUTE_COMBINED, 1}, {1, "x", 1}}},
      {"two marks on one letter", "a\u0308\u0301", CharacterSet::Utf8, {{5, "a\u0308\u0301", 1}}},
      {"wide CJK characters",
       "\u4e2d\u6587",
       CharacterSet::Utf8,
       {{3, "\u4e2d", 2}, {3, "\u6587", 2}}},
      {"an emoji with a skin-tone modifier, two wide code points",
       THUMBS_UP_DARK,
       CharacterSet::Utf8,
       {{8, THUMBS_UP_DARK, 4}}},
      {"a mark on a control shown as ?", "\x01\u0301", CharacterSet::Utf8, {{3, "?\u0301", 1}}},
      {"a mark on an invalid byte", "\xff\u0301", CharacterSet::Utf8, {{3, "?\u0301", 1}}},
      {"a mark that begins the text takes no column",
       "\u0301a",
       CharacterSet::Utf8,
       {{2, "\u0301", 0}, {1, "a", 1}}},
      {"outside UTF-8 each byte is a ?",
       E_ACUTE_COMBINED,
       CharacterSet::AsciiOnly,
       {{1, "e", 1}, {1, "?", 1}, {1, "?", 1}}},
  };
  for (const ClusterCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::tuple<std::size_t, std::string, int>> clusters;
    std::string shown;
    int columns = 0;
    for (const ShownCluster& cluster : shownClusters(c.text, c.characters)) {
      clusters.emplace_back(cluster.bytes, cluster.shown, cluster.columns);
      shown += cluster.shown;
      columns += cluster.columns;
    }
    EXPECT_EQ(clusters, c.clusters);
    EXPECT_EQ(shown, displayLine(c.text, c.characters));
    // The row width is left at 0, so no blank column is added for a wide character at a row's end
    // and the plain sum must match.
    EXPECT_EQ(displayColumns(shown), columns);
  }
}

TEST(DisplayText, OutsideUtf8EveryByteBeyondAsciiIsAQuestionMark) {
  EXPECT_EQ(displayText("Caf\xc3\xa9 \xe4\xb8\xad\n\x1b[1m\x7f", CharacterSet::AsciiOnly),
            "Caf?? ???\n?[1m?");
  EXPECT_EQ(displayLine("one\ntwo\xff", CharacterSet::AsciiOnly), "one?two?");
}

struct CodesetCase {
  const char* locale;
  CharacterSet characters;
};

// The locale of the environment decides; the program's own stays the C locale it runs in.
TEST(LocaleCharacterSet, TheLocalesCodesetDecides) {
  // Letter case and the separator make no difference to the match.
  for (const char* name : {"UTF-8", "utf8", "Utf_8"}) {
    EXPECT_EQ(characterSetOfCodeset(name), CharacterSet::Utf8) << name;
  }
  // UTF-16 is here because a match on "UTF" alone would wrongly accept it.
  for (const char* name : {"ANSI_X3.4-1968", "ISO-8859-1", "UTF-16", ""}) {
    EXPECT_EQ(characterSetOfCodeset(name), CharacterSet::AsciiOnly) << name;
  }
  const CodesetCase cases[] = {
      {"C", CharacterSet::AsciiOnly},
      {"POSIX", CharacterSet::AsciiOnly},
      {"C.UTF-8", CharacterSet::Utf8},
      // Not installed here: the name tells.
      {"xx_YY.UTF-8", CharacterSet::Utf8},
      {"xx_YY.utf8@euro", CharacterSet::Utf8},
      {"xx_YY.ISO-8859-15@euro", CharacterSet::AsciiOnly},
      {"xx_YY", CharacterSet::AsciiOnly},
      {"C.utf8", CharacterSet::Utf8},
      // A path is looked up; where that fails, its name tells as well.
      {"/nowhere/xx_YY.UTF-8", CharacterSet::Utf8},
      {"/nowhere/xx_YY", CharacterSet::AsciiOnly},
  };
  // A null locale only queries the current one. The result is copied because a later setlocale
  // call may overwrite the string it points to.
  std::string before = std::setlocale(LC_CTYPE, nullptr);
  for (const CodesetCase& c : cases) {
    SCOPED_TRACE(c.locale);
    // LC_ALL takes precedence over LC_CTYPE and LANG, so the settings of the machine running the
    // test do not matter.
    ScopedEnvironment all("LC_ALL", c.locale);
    EXPECT_EQ(characterSetOfLocale(), c.characters);
    // Finding the character set must leave the process's own locale as it was.
    EXPECT_EQ(std::setlocale(LC_CTYPE, nullptr), before);
  }
}

}  // namespace
