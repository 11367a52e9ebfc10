#include "console/console.h"

#include <gtest/gtest.h>

#include "console/console_messages.h"
#include "testing/program_fixture.h"
#include "text/display_text.h"

namespace {

class ConsoleTest : public ProgramTest {};

// Typed line -> field read by readLineAnswer, and whether "Redo from start" came first.
struct LineCase {
  const char* typed;
  const char* field;
  bool redo;
};

TEST_F(ConsoleTest, LineAnswerFieldRules) {
  const LineCase cases[] = {
      {"h", "h", false},
      {" H ", "H", false},
      {"\tHELP", "HELP", false},
      {"60000", "60000", false},
      {"60,000", "", true},
      {"\"a,b\"", "a,b", false},
      {"  \"a,b\"  ", "a,b", false},
      {"\"unclosed, text", "unclosed, text", false},
      {"\"a\"b", "", true},
      {"", "", false},
      {"1e3", "1e3", false},
      {"1e99", "", true},
      {"30 years", "30 years", false},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.typed);
    screen.typeLine(c.typed);
    if (c.redo) screen.typeLine("retyped");
    std::size_t before = screen.transcript().size();
    std::string field = readLineAnswer(console);
    EXPECT_EQ(field, c.redo ? "retyped" : c.field);
    bool sawRedo = false;
    for (std::size_t i = before; i < screen.transcript().size(); ++i) {
      sawRedo = sawRedo || screen.transcript()[i] == "Redo from start";
    }
    EXPECT_EQ(sawRedo, c.redo);
  }
}

struct NumberCase {
  const char* typed;
  float value;
  int redos;
};

TEST_F(ConsoleTest, NumberAnswers) {
  const NumberCase cases[] = {
      {"60000", 60000.0f, 0}, {"", 0.0f, 0},        {"  -2.75 ", -2.75f, 0}, {".5", 0.5f, 0},
      {"1e3", 1000.0f, 0},    {"1.5D2", 150.0f, 0}, {"60,000", 7.0f, 1},     {"H", 7.0f, 1},
      {"1e99", 7.0f, 1},      {"12abc", 7.0f, 1},   {"-", 7.0f, 1},          {"\"42\"", 42.0f, 0},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.typed);
    screen.typeLine(c.typed);
    for (int i = 0; i < c.redos; ++i) screen.typeLine("7");
    EXPECT_EQ(readNumberAnswer(console), c.value);
    EXPECT_EQ(screen.keysLeft(), 0u);
  }
}

TEST_F(ConsoleTest, RedoFromStartKeepsThePromptAndReadsOnTheNextLine) {
  print(console, " Enter loan principal (or H for help)    $");
  screen.typeLine("60,000");
  screen.typeLine("60000");
  EXPECT_EQ(readNumberAnswer(console), 60000.0f);
  const auto& lines = screen.transcript();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], " Enter loan principal (or H for help)    $60,000");
  EXPECT_EQ(lines[1], "Redo from start");
  EXPECT_EQ(lines[2], "60000");
}

TEST_F(ConsoleTest, LineEditorEchoesInTheRoleInForceAndHandlesBackspace) {
  selectRole(console, ColourRole::Selection);
  screen.type("abx");
  screen.press("\b");
  screen.type("c");
  screen.press(extendedKey(keys::SCAN_LEFT));
  screen.press("\r");
  EXPECT_EQ(readWholeLine(console), "abc");
  EXPECT_EQ(screen.transcript()[0], "abc");
  EXPECT_EQ(rolePieces(screen.transcriptRuns(0)),
            (std::vector<RolePiece>{{ColourRole::Selection, "abc"}}));
  EXPECT_EQ(screen.cursorRow(), 1);
}

// Text that comes from outside reaches the device without its control characters; the bell
// and the editor's backspace are the console's own and still work.
TEST_F(ConsoleTest, PrintedTextCarriesNoControlSequences) {
  printLine(console, "\x1b]2;PWNED\x07");
  print(console,
        "\x1b[2J\r\xc2\x9b"
        "2J");
  EXPECT_EQ(console.column, 8);
  bellLine(console);
  EXPECT_EQ(screen.transcript(), (std::vector<std::string>{"?]2;PWNED?", "?[2J??2J"}));
  EXPECT_EQ(screen.bells(), 1);
  EXPECT_EQ(screen.clears(), 0);
}

// A title or a name with line ends in it stays on its one line, as do the rows counted.
TEST_F(ConsoleTest, LineEndsInsideATextAreShownAndEndNoLine) {
  printLine(console, "TWO\nLINES\r\n");
  print(console, "A\nB");
  EXPECT_EQ(console.column, 3);
  EXPECT_EQ(console.rowsSinceKey, 1);
  EXPECT_EQ(screen.transcript(), (std::vector<std::string>{"TWO?LINES??", "A?B"}));
}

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

TEST_F(ConsoleTest, LineEditorEchoesWholeCharactersAndErasesOneAtATime) {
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

// The column the console counts is the one the screen's cursor stands at.
TEST_F(ConsoleTest, PrintCountsTheColumnsTheScreenShows) {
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
TEST_F(ConsoleTest, AWideCharacterAtARowsEndLeavesABlankThatIsCountedAndErased) {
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
TEST_F(ConsoleTest, TheAnswerLimitNeverCutsACharacter) {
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

// Outside UTF-8 a title or a name shows ASCII alone.
TEST_F(ConsoleTest, OutsideUtf8PrintedTextShowsAsciiAlone) {
  screen.setCharacterSet(CharacterSet::AsciiOnly);
  printLine(console, "Caf\xc3\xa9 \xe4\xb8\xad.INP");
  EXPECT_EQ(screen.transcript(), std::vector<std::string>{"Caf?? ???.INP"});
  EXPECT_EQ(console.column, 0);
  print(console, "\xe4\xb8\xad");
  EXPECT_EQ(console.column, 3);
}

TEST_F(ConsoleTest, WholeLineKeepsCommasQuotesAndBlanksAndStopsAt255) {
  screen.typeLine("  a, \"b\" ");
  EXPECT_EQ(readWholeLine(console), "  a, \"b\" ");
  screen.typeLine(std::string(300, 'x'));
  EXPECT_EQ(readWholeLine(console), std::string(MAX_ANSWER_LENGTH, 'x'));
}

TEST_F(ConsoleTest, KeyWaitsDrawTheirLineInTheirRoleAndClear) {
  selectRole(console, ColourRole::Help);
  screen.press("x");
  keyWaitHelp(console);
  EXPECT_EQ(screen.transcript()[1], " Hit any key to continue . . . ");
  EXPECT_EQ(roleOf(screen.transcriptRuns(1)[0]), ColourRole::Help);
  EXPECT_EQ(screen.clears(), 1);
  EXPECT_EQ(console.role, ColourRole::Regular);

  screen.press(extendedKey(keys::SCAN_F1));
  keyWaitPrompt(console);
  EXPECT_EQ(roleOf(screen.transcriptRuns(4)[0]), ColourRole::Prompt);
  EXPECT_EQ(screen.clears(), 2);

  screen.press(" ");
  keyWaitPlain(console, false);
  EXPECT_EQ(screen.row(0), "Hit any key to continue");
  EXPECT_EQ(screen.cursorRow(), 0);
  EXPECT_EQ(screen.clears(), 2);
}

TEST_F(ConsoleTest, SingleKeyChoicesIgnoreOtherAndExtendedKeys) {
  screen.press(extendedKey(keys::SCAN_UP));
  screen.press("x");
  screen.press(std::string(1, '\0'));
  screen.press("g");
  EXPECT_EQ(waitForKeyIn(console, "G\r"), 'G');
  EXPECT_TRUE(screen.transcript().empty());
}

TEST_F(ConsoleTest, LetterChoicesTakeBothCasesAndGiveTheCapitalUnlessTheCaseIsAChoice) {
  screen.type("gGx1");
  EXPECT_EQ(waitForKeyIn(console, "G1"), 'G');
  EXPECT_EQ(waitForKeyIn(console, "G1"), 'G');
  EXPECT_EQ(waitForKeyIn(console, "G1"), '1') << "x is no choice";
  screen.type("rRr");
  EXPECT_EQ(waitForExactKeyIn(console, "r"), 'r');
  EXPECT_EQ(waitForExactKeyIn(console, "r"), 'r') << "R is no choice";
}

TEST_F(ConsoleTest, ScreenZonesFollowTheEightyColumnRule) {
  print(console, "Writing results to file ");
  printZone(console);
  print(console, "NAME");
  EXPECT_EQ(screen.row(0), "Writing results to file     NAME");
  printLine(console);
  print(console, std::string(60, 'x'));
  printZone(console);
  EXPECT_EQ(screen.cursorRow(), 2);
  EXPECT_EQ(screen.cursorColumn(), 0);
}

TEST_F(ConsoleTest, ClearScreenTakesTheRoleBackground) {
  selectRole(console, ColourRole::Help);
  clearScreen(console);
  print(console, "x");
  EXPECT_EQ(screen.currentBackground(), program.console.scheme[ColourRole::Help].background);
  EXPECT_EQ(roleOf(screen.rowRuns(0)[0]), ColourRole::Help);
}

}  // namespace

// What a report display prints, and the lines it has printed (counted from the first) at each
// wait for a key.
struct ScreenfulCase {
  const char* name;
  void (*draw)(Console&, MemoryConsole&);
  std::vector<std::size_t> waits;
};

void printLines(Console& console, int count) {
  for (int i = 1; i <= count; ++i) printLine(console, "line " + std::to_string(i));
}

TEST(ConsoleScreenful, StopsBeforeALineThatWouldScrollOneAwayUnread) {
  const ScreenfulCase cases[] = {
      {"every 24 lines",
       [](Console& c, MemoryConsole& screen) {
         screen.type("nn");
         printLines(c, 50);
       },
       {24, 48}},
      {"a key taken restarts the count",
       [](Console& c, MemoryConsole& screen) {
         printLines(c, 10);
         screen.typeAhead("k");
         screen.press("n");
         pollKey(c);
         printLines(c, 30);
       },
       {34}},
      {"a line wider than the screen fills two rows",
       [](Console& c, MemoryConsole& screen) {
         screen.press("n");
         printLine(c, std::string(100, 'w'));
         printLines(c, 23);
       },
       {23}},
      {"a prompt without line end fits on the last row",
       [](Console& c, MemoryConsole&) {
         printLines(c, 24);
         print(c, "Hit spacebar to continue");
       },
       {}},
      {"only while a report is displayed",
       [](Console& c, MemoryConsole&) {
         c.stopAtScreenful = false;
         printLines(c, 30);
       },
       {}},
  };
  for (const ScreenfulCase& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryConsole screen;
    Console console{screen};
    printLine(console, "before the clear");
    clearScreen(console);
    console.stopAtScreenful = true;
    c.draw(console, screen);
    std::vector<std::size_t> waits;
    for (std::size_t at : screen.waits()) waits.push_back(at - 2);  // the line and the clear
    EXPECT_EQ(waits, c.waits);
    EXPECT_EQ(screen.keysLeft(), 0u);
  }
}

// The in-memory screen as output that cannot erase a row: no notice at the stops.
class NoNoticeScreen : public ConsoleDevice {
 public:
  explicit NoNoticeScreen(MemoryConsole& screen) : screen_(screen) {}
  void setColours(int foreground, int background) override {
    screen_.setColours(foreground, background);
  }
  void clear() override { screen_.clear(); }
  void write(std::string_view text) override { screen_.write(text); }
  void showNotice(std::string_view) override {}
  void eraseNotice() override {}
  std::string pollKey() override { return screen_.pollKey(); }
  std::string waitKey() override { return screen_.waitKey(); }
  void suspend() override {}
  void resume() override {}
  void restore() override {}

 private:
  MemoryConsole& screen_;
};

// Lines in changing roles, so that the bottom row at a stop was blanked (by the clear, then by
// a scroll) in colours other than those of the line about to be printed.
void drawInRoles(Console& console) {
  selectRole(console, ColourRole::Help);
  clearScreen(console);
  for (int i = 1; i <= 60; ++i) {
    selectRole(console, i % 3 == 0 ? ColourRole::Title : ColourRole::Regular);
    printLine(console, "line " + std::to_string(i));
  }
}

bool sameCells(const MemoryConsole& a, const MemoryConsole& b) {
  for (int row = 0; row < SCREEN_HEIGHT; ++row) {
    for (int column = 0; column < SCREEN_WIDTH; ++column) {
      const Cell& x = a.cell(row, column);
      const Cell& y = b.cell(row, column);
      if (x.text() != y.text() || x.foreground != y.foreground || x.background != y.background ||
          x.written != y.written) {
        ADD_FAILURE() << "row " << row << " column " << column << ": \"" << x.text() << "\" "
                      << x.foreground << "/" << x.background << " against \"" << y.text() << "\" "
                      << y.foreground << "/" << y.background;
        return false;
      }
    }
  }
  return true;
}

TEST(ConsoleScreenful, TheNoticeShowsInThePromptRoleAndLeavesTheScreenAsWithoutIt) {
  MemoryConsole screen;
  Console console{screen};
  console.scheme = distinctScheme();
  MemoryConsole plainScreen;
  NoNoticeScreen plainDevice(plainScreen);
  Console plain{plainDevice};
  plain.scheme = distinctScheme();

  // At each stop: the bottom row holds the notice alone, in the Prompt role.
  std::vector<std::vector<StyledRun>> bottomRows;
  screen.setKeySource([&]() -> std::optional<MemoryConsole::SourcedKey> {
    bottomRows.push_back(screen.rowRuns(SCREEN_HEIGHT - 1));
    return MemoryConsole::SourcedKey{"n"};
  });
  plainScreen.type("nn");
  EXPECT_TRUE(showPaged(console, [&] { drawInRoles(console); }));
  EXPECT_TRUE(showPaged(plain, [&] { drawInRoles(plain); }));

  const ColourPair& prompt = console.scheme[ColourRole::Prompt];
  std::vector<StyledRun> notice = {
      {std::string(console_message::SCREENFUL_STOP), prompt.foreground, prompt.background}};
  EXPECT_EQ(bottomRows, (std::vector<std::vector<StyledRun>>{notice, notice}));
  EXPECT_EQ(screen.transcript(), plainScreen.transcript());
  EXPECT_TRUE(sameCells(screen, plainScreen));
  EXPECT_FALSE(console.stopAtScreenful);
}

TEST(ConsoleScreenful, QOrEscapeAtAStopEndsTheDisplayThereAndOtherKeysGoOn) {
  struct Case {
    std::string key;
    bool goesOn;
  };
  const Case cases[] = {
      {"Q", false}, {"q", false}, {std::string(1, keys::ESCAPE), false},
      {"n", true},  {" ", true},  {extendedKey(keys::SCAN_DOWN), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    MemoryConsole screen;
    Console console{screen};
    screen.press(c.key);
    screen.press("n");  // the second stop, when the first goes on
    int printed = 0;
    bool shown = showPaged(console, [&] {
      // A display within the display is part of it: the key ends both.
      showPaged(console, [&] {
        for (; printed < 30; ++printed) printLine(console, "line " + std::to_string(printed));
      });
      printed += 100;
    });
    EXPECT_EQ(shown, c.goesOn);
    EXPECT_EQ(printed, c.goesOn ? 130 : 24);
    EXPECT_EQ(screen.sinceLastClear().size(), c.goesOn ? 30u : 24u);
    EXPECT_EQ(screen.keysLeft(), 1u);
    EXPECT_FALSE(console.stopAtScreenful);
  }
}
