/*
 * Drives the console operations against an in-memory screen: keys are queued first, the operation
 * runs, and the returned value, the transcript of lines and the colours on the screen are then
 * checked. A fixture test has one `screen` and one `console` for its whole length, so its
 * transcript indexes count everything printed earlier in that test, a clear included. The
 * ConsoleScreenful tests build their own pair, because they need a fresh row count for each case
 * or two screens to compare.
 */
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

// A comma is text inside quotes but begins a second field outside them, so "60,000" is refused and
// "\"a,b\"" is not. Blanks around the field go, an unclosed quote runs to the line's end, and text
// after a closing quote is refused. "1e99" is refused even where text is wanted, while "30 years"
// passes as plain text.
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
    // A refused line makes readLineAnswer read again, so a second line must already be queued.
    if (c.redo) screen.typeLine("retyped");
    // The cases share one transcript; starting here keeps the "Redo from start" of an earlier case
    // from counting for this one.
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
  // How many times the reading starts over; each one uses up a typed "7", which is then the value.
  int redos;
};

// The expected values are all exact in binary, so plain equality holds. An empty line is 0 without
// a redo, D works as an exponent letter (1.5D2 is 150), and a quoted number is read like a bare
// one.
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
    // No key left over shows that the line was refused exactly `redos` times.
    EXPECT_EQ(screen.keysLeft(), 0u);
  }
}

// The refused text stays behind its prompt because ENTER ends that row before the message is
// printed. The prompt is not repeated: the new reading starts at column 0.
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

// Backspace takes the x from both the answer and the echo. The two-character cursor key is skipped
// without moving anything, and ENTER moves the cursor to row 1.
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
  // The literal is split because "2" is a hex digit and would be read as part of the \x9b escape.
  // The two bytes c2 9b are one control character and show as one '?', so the column is 1 + 3 + 1
  // + 1 + 2 = 8.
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

// Outside UTF-8 a title or a name shows ASCII alone.
TEST_F(ConsoleTest, OutsideUtf8PrintedTextShowsAsciiAlone) {
  // Each byte outside ASCII becomes its own '?': two for the accented letter, three for the
  // ideograph, which therefore moves the column by 3.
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
  // Bytes past the limit are dropped one by one while the editor goes on reading, so ENTER still
  // ends the line.
  screen.typeLine(std::string(300, 'x'));
  EXPECT_EQ(readWholeLine(console), std::string(MAX_ANSWER_LENGTH, 'x'));
}

TEST_F(ConsoleTest, KeyWaitsDrawTheirLineInTheirRoleAndClear) {
  selectRole(console, ColourRole::Help);
  screen.press("x");
  keyWaitHelp(console);
  // Index 0 is the blank line that ends the current row before the message. The clear adds an
  // entry of its own, so the next wait has its blank line at 3 and its message at 4.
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
  // A lone NUL is one character long, yet it is skipped like an extended key.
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
  // The capital R is consumed and ignored, so the second wait returns the last r.
  screen.type("rRr");
  EXPECT_EQ(waitForExactKeyIn(console, "r"), 'r');
  EXPECT_EQ(waitForExactKeyIn(console, "r"), 'r') << "R is no choice";
}

TEST_F(ConsoleTest, ScreenZonesFollowTheEightyColumnRule) {
  // These 24 characters are followed by 4 blanks up to the zone at column 28. From column 60 the
  // next zone is at 70, and one more would end at 84, past the 80 columns, so the line ends
  // instead.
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
         // The polled key sets the count back to 0 after 10 lines, so the stop comes 24 lines
         // later, at 34.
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
         // The 100 characters wrap once and end two rows; 22 short lines bring the count to 24,
         // with 23 lines printed.
         printLine(c, std::string(100, 'w'));
         printLines(c, 23);
       },
       {23}},
      {"a prompt without line end fits on the last row",
       [](Console& c, MemoryConsole&) {
         printLines(c, 24);
         // Only printLine stops, so a prompt written with print stays on the bottom row without a
         // wait.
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
    // Set directly instead of through showPaged, so that a case can switch it off while drawing.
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
  // The wrapped screen is only referenced and must outlive this device.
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
      // The `written` marks must agree too, so blanks of equal colours can still differ.
      if (x.text() != y.text() || x.foreground != y.foreground || x.background != y.background ||
          x.written != y.written) {
        ADD_FAILURE() << "row " << row << " column " << column << ": \"" << x.text() << "\" "
                      << x.foreground << "/" << x.background << " against \"" << y.text() << "\" "
                      << y.foreground << "/" << y.background;
        // Stops at the first difference, which keeps one fault from reporting up to 2000 cells.
        return false;
      }
    }
  }
  return true;
}

// Runs the same drawing on a device that shows notices and on one that ignores them; equal
// transcripts and cells then prove that the notice left nothing behind.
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
  // The key source is asked during the wait, the one moment when the notice is on the screen;
  // after showPaged returns it has been erased.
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
        // `printed` grows only after printLine returns, so a stop that ends the display before the
        // 25th line leaves it at 24.
        for (; printed < 30; ++printed) printLine(console, "line " + std::to_string(printed));
      });
      // Reached only if the inner display finished: 30 + 100 = 130.
      printed += 100;
    });
    EXPECT_EQ(shown, c.goesOn);
    EXPECT_EQ(printed, c.goesOn ? 130 : 24);
    EXPECT_EQ(screen.sinceLastClear().size(), c.goesOn ? 30u : 24u);
    // One key is taken in every case: after a stop that goes on, only 6 lines remain, too few for
    // another, so the "n" stays queued.
    EXPECT_EQ(screen.keysLeft(), 1u);
    // The flag is cleared when the display is ended by a key as well as when it finishes.
    EXPECT_FALSE(console.stopAtScreenful);
  }
}
