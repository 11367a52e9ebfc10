// The line editor's echo: whole characters as the screen shows them, each erased whole by one
// Backspace, the columns the console counts, and the answer limit that never cuts a character.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "testing/program_fixture.h"
#include "text/display_text.h"

namespace {

class LineEcho : public ProgramTest {};

// Typed bytes, the answer they give, and what the echo leaves on the screen.
struct EchoCase {
  const char* name;
  std::vector<std::string> keys;
  std::string answer;
  std::string shown;
  CharacterSet characters = CharacterSet::Utf8;
};

// The keys that type a text's bytes one by one, as a terminal sends them.
std::vector<std::string> byteKeys(std::string_view text) {
  std::vector<std::string> keys;
  for (char c : text) keys.emplace_back(1, c);
  return keys;
}

std::vector<std::string> operator+(std::vector<std::string> keys, const std::string& more) {
  keys.push_back(more);
  return keys;
}

TEST_F(LineEcho, LineEditorEchoesWholeCharactersAndErasesOneAtATime) {
  const std::string BACKSPACE = "\b";
  const EchoCase cases[] = {
      {"e acute typed byte by byte", {"t", "\xc3", "\xa9"}, "t\xc3\xa9", "t\xc3\xa9"},
      {"backspace takes both bytes of e acute", {"t", "\xc3", "\xa9", BACKSPACE}, "t", "t"},
      {"backspace on an empty answer erases nothing",
       {BACKSPACE, "a", BACKSPACE, BACKSPACE, "b"},
       "b",
       "b"},
      {"a C1 byte is kept but shown as ?", {"a", "\xc2", "\x9b", "K"}, "a\xc2\x9bK", "a?K"},
      {"a lone continuation byte is one character", {"a", "b", "\x9b", BACKSPACE}, "ab", "ab"},
      {"a character begun and erased never showed",
       {"a", "\xe2", "\x82", BACKSPACE, "c"},
       "ac",
       "ac"},
      {"a character broken off shows each byte", {"\xe2", "\x82", "Z"}, "\xe2\x82Z", "??Z"},
      {"a character broken off stays shown when the key after it is erased",
       {"A", "B", "\xe2", "\x82", "C", BACKSPACE},
       "AB\xe2\x82",
       "AB??"},
      {"a character broken off is erased a byte at a time",
       {"A", "B", "\xe2", "\x82", "C", BACKSPACE, BACKSPACE, BACKSPACE},
       "AB",
       "AB"},
      {"a character broken off and then completed",
       {"A", "\xe2", "\x82", "C", BACKSPACE, "\xac"},
       "A\xe2\x82\xac",
       "A\xe2\x82\xac"},
      {"a character begun at ENTER", {"x", "\xf0"}, "x\xf0", "x?"},
      // Found by the line editor fuzz target: the erased byte had broken off the e acute that
      // the next byte completes.
      {"a byte erased lets the one before begin a character again",
       {"\xf0", "\xc3", "\xc3", BACKSPACE, "\xa9"},
       "\xf0\xc3\xa9",
       "?\xc3\xa9"},
      {"a combining mark joins the letter before it", byteKeys("ae\u0301"), "ae\u0301", "ae\u0301"},
      {"backspace after a combining mark takes the letter too",
       byteKeys("ae\u0301") + BACKSPACE + "b", "ab", "ab"},
      {"backspace after a mark on a C1 control takes both", byteKeys("x\u009b\u0301") + BACKSPACE,
       "x", "x"},
      {"a wide character erased clears both its columns",
       byteKeys("\u4e2d\u6587") + BACKSPACE + "x", "\u4e2dx", "\u4e2dx"},
      {"an emoji with a modifier goes at one backspace",
       byteKeys("a\U0001F44D\U0001F3FD") + BACKSPACE + "b", "ab", "ab"},
      {"an emoji with a modifier kept", byteKeys("\U0001F44D\U0001F3FD"), "\U0001F44D\U0001F3FD",
       "\U0001F44D\U0001F3FD"},
      {"a mark cannot begin the answer", byteKeys("\u0301a"), "a", "a"},
      {"a character of no columns erased draws the one before again",
       byteKeys("a\u200b") + BACKSPACE + "b", "ab", "ab"},
      {"outside UTF-8 each byte is shown as ? and erased alone",
       byteKeys("\u00e9t\u00e9") + BACKSPACE, "\xc3\xa9t\xc3", "??t?", CharacterSet::AsciiOnly},
  };
  for (const EchoCase& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryConsole device;
    device.setCharacterSet(c.characters);
    Console editor{device};
    print(editor, "> ");  // no Backspace reaches into the prompt
    for (const std::string& key : c.keys) device.press(key);
    device.press("\r");
    EXPECT_EQ(readWholeLine(editor), c.answer);
    EXPECT_EQ(device.transcript(), std::vector<std::string>{"> " + c.shown});
    // The screen itself: what was erased is blank, whatever its width.
    std::string row = device.row(0);
    EXPECT_EQ(row.substr(0, 2 + c.shown.size()), "> " + c.shown);
    EXPECT_EQ(row.find_first_not_of(' ', 2 + c.shown.size()), std::string::npos) << row;
  }
}

// A character that a later key broke off shows as '?' while the answer is typed, also once that
// key is erased: what the screen shows before ENTER is the answer.
TEST_F(LineEcho, NoByteOfTheAnswerIsUnseenBeforeEnter) {
  MemoryConsole device;
  Console editor{device};
  print(editor, "> ");
  for (const char* key : {"A", "B", "\xe2", "\x82", "C", "\b"}) device.press(key);
  std::string beforeEnter;
  device.setKeySource([&]() -> std::optional<MemoryConsole::SourcedKey> {
    if (!beforeEnter.empty()) return std::nullopt;
    beforeEnter = device.row(0);
    beforeEnter.erase(beforeEnter.find_last_not_of(' ') + 1);  // the cells erased
    return MemoryConsole::SourcedKey{"\r", false};
  });
  EXPECT_EQ(readWholeLine(editor), "AB\xe2\x82");
  EXPECT_EQ(beforeEnter, "> AB??");
}

// The column the console counts is the one the screen's cursor stands at.
TEST_F(LineEcho, PrintCountsTheColumnsTheScreenShows) {
  struct ColumnCase {
    const char* text;
    int columns;
  };
  const ColumnCase cases[] = {
      {"PLAN", 4},   {"Cafe\u0301 \u00e9", 6}, {"\u4e2d\u6587 A", 6}, {"\U0001F44D\U0001F3FD!", 5},
      {"\u0301", 0},  // a mark alone takes no column of its own
  };
  for (const ColumnCase& c : cases) {
    SCOPED_TRACE(c.text);
    MemoryConsole device;
    Console shown{device};
    print(shown, "> ");
    print(shown, c.text);
    EXPECT_EQ(shown.column, 2 + c.columns);
    EXPECT_EQ(device.cursorColumn(), shown.column);
  }
}

// A wide character that a row has one column left for goes whole to the next row, that column
// left blank: the console counts it, and Backspace erases it with the character.
TEST_F(LineEcho, AWideCharacterAtARowsEndLeavesABlankThatIsCountedAndErased) {
  const std::string prompt(SCREEN_WIDTH - 2, '.');
  MemoryConsole device;
  Console editor{device};
  print(editor, prompt);
  // After "a" one column is left: the wide character leaves it blank and stands on the next row.
  device.type("a\u4e2dd\b\b\bXY\r");
  EXPECT_EQ(readWholeLine(editor), "XY");
  EXPECT_EQ(device.transcript(), std::vector<std::string>{prompt + "XY"});

  Console shown{device};
  print(shown, prompt + "a");
  print(shown, "\u4e2d");
  EXPECT_EQ(shown.column, SCREEN_WIDTH + 2);
  EXPECT_EQ(device.cursorColumn(), 2);
}

// Typed characters that would pass the 255 bytes are refused whole; those that fit are kept.
TEST_F(LineEcho, TheAnswerLimitNeverCutsACharacter) {
  struct LimitCase {
    const char* name;
    std::size_t before;  // ASCII bytes typed first
    std::string typed;   // then these bytes, one key each
    std::string kept;    // what of them the answer keeps
  };
  const LimitCase cases[] = {
      {"e acute that just fits", 253, "\u00e9", "\u00e9"},
      {"e acute one byte short", 254, "\u00e9", ""},
      {"a wide character one byte short, then ASCII", 253, "\u4e2dy", "y"},
      {"an emoji two bytes short", 253, "\U0001F44D", ""},
      {"a mark that does not fit leaves its letter", 254, "e\u0301", "e"},
      {"a character begun and not finished", 254, "\xe4\xb8", ""},
      {"a character broken off at the limit keeps its bytes", 253, "\xe4\xb8z", "\xe4\xb8"},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryConsole device;
    Console editor{device};
    std::string start(c.before, 'x');
    device.typeLine(start + c.typed);
    std::string answer = readWholeLine(editor);
    EXPECT_EQ(answer, start + c.kept);
    EXPECT_EQ(device.transcript(), std::vector<std::string>{displayText(start + c.kept)});
  }
}

}  // namespace
