/*
 * Drives the colour options screen with scripted keys and checks what it drew and what it left in
 * the scheme. Keys are queued before colourOptions is called, because the call returns only on Q;
 * a script without one ends in an exception, which one test uses on purpose. The checks read the
 * fake screen's transcript, its count of clears and its coloured runs. As every draw starts with
 * one clear, the count of clears stands for the count of draws.
 */
#include "settings/colour_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/colour_schemes.h"
#include "testing/program_fixture.h"

namespace {

using R = ColourRole;
using Line = std::vector<RolePiece>;

// Adds to the shared program fixture a way to look at the latest draw alone, since the transcript
// keeps the earlier ones too.
class ColourOptionsTest : public ProgramTest {
 protected:
  // The screen as last drawn, line by line in pieces.
  std::vector<Line> lastScreen() const {
    const auto& lines = screen.transcript();
    // Walks back to just after the last form feed, the transcript's mark of a clear. With no clear
    // at all it stops at 0 and takes everything.
    std::size_t start = lines.size();
    while (start > 0 && lines[start - 1] != "\f") --start;
    std::vector<Line> pieces;
    for (std::size_t i = start; i < lines.size(); ++i) pieces.push_back(piecesOf(i));
    return pieces;
  }
};

Line keyLine(const char* capital, const char* small, const char* text) {
  return {{R::Regular, " "},
          {R::MenuLetter, capital},
          {R::Regular, " or "},
          {R::MenuLetter, small},
          {R::Regular, text}};
}

Line choiceLine(const char* key, const char* text) {
  return {{R::Regular, "             "}, {R::MenuLetter, key}, {R::Regular, text}};
}

TEST_F(ColourOptionsTest, DrawsEverySampleInItsRoleAndTheKeyLetters) {
  // A small q must close the screen as well as the capital does.
  screen.press("q");
  colourOptions(program);
  const std::vector<Line> expected = {
      {{R::Regular, " The following are examples of current color selections:"}},
      {},
      {{R::Regular, " Help     "},
       {R::Help, "Your `tax bracket' is the percentage that you would be taxed on . . ."}},
      {{R::Regular, " Select   "},
       {R::Selection, "B:\\LOANS\\OUR-LOAN.INP    Our 30 year loan from 1st National"}},
      {{R::Regular, " Title    "}, {R::Title, "YEAR TAX BRKT  INFL  LOAN %   SOY POINTS"}},
      {{R::Regular, " Prompt   "}, {R::Prompt, "Hit any key to continue . . . "}},
      {},
      {{R::Regular,
        " By repeatedly typing these letters, you will cycle through all color choices."}},
      {{R::Regular,
        " Hit the capital letter to change foreground color, lowercase for background."}},
      {},
      keyLine("R", "r", " to change regular screen color"),
      keyLine("H", "h", " to change the color of help text"),
      keyLine("M", "m", " to change menu letter choice color"),
      keyLine("S", "s", " to change user selection color (such as file names)"),
      keyLine("T", "t", " to change titles and headers for output"),
      keyLine("P", "p", " to change the prompt color"),
      {},
      {{R::Regular, " or else hit:"}},
      choiceLine("1", " for normal monochrome,"),
      choiceLine("2", " for monochrome with inverse video, or"),
      choiceLine("3", " to choose a default color selection to get you started."),
      choiceLine("Q", " to Quit to the Main Menu."),
  };
  EXPECT_EQ(lastScreen(), expected);
  // One clear means that q left without a redraw.
  EXPECT_EQ(screen.clears(), 1);
  EXPECT_EQ(console.role, R::Regular);
}

// Each letter steps one value by one; nothing else changes.
TEST_F(ColourOptionsTest, EachLetterStepsItsOwnValue) {
  struct LetterCase {
    char key;
    ColourRole role;
    bool foreground;
  };
  const LetterCase cases[] = {
      {'R', R::Regular, true},   {'r', R::Regular, false},   {'H', R::Help, true},
      {'h', R::Help, false},     {'M', R::MenuLetter, true}, {'m', R::MenuLetter, false},
      {'S', R::Selection, true}, {'s', R::Selection, false}, {'T', R::Title, true},
      {'t', R::Title, false},    {'P', R::Prompt, true},     {'p', R::Prompt, false},
  };
  for (const LetterCase& c : cases) {
    SCOPED_TRACE(std::string(1, c.key));
    // The cases share one program, so each has to start from a fresh scheme or it would see the
    // steps of those before it.
    program.console.scheme = distinctScheme();
    screen.type(std::string(1, c.key) + "Q");
    colourOptions(program);
    ColourScheme expected = distinctScheme();
    // A reference into `expected`, so that the increment changes the one value this letter may
    // touch. It does not wrap, so the starting values must be below 15.
    std::int16_t& value = c.foreground ? expected[c.role].foreground : expected[c.role].background;
    ++value;
    EXPECT_EQ(program.console.scheme, expected);
  }
}

ColourScheme withRegularForeground(std::int16_t colour) {
  ColourScheme scheme = distinctScheme();
  scheme[R::Regular].foreground = colour;
  return scheme;
}

// Takes its scheme by value, so it can start from any scheme, a ready-made one included, and leave
// the caller's alone.
ColourScheme withHelpBackground(ColourScheme scheme, std::int16_t colour) {
  scheme[R::Help].background = colour;
  return scheme;
}

struct KeyCase {
  const char* name;
  ColourScheme start;
  std::vector<std::string> keys;  // before the closing Q
  ColourScheme expected;
  // The first draw and one more for each key that changes something; the closing Q adds none.
  int draws;
};

TEST_F(ColourOptionsTest, KeysChangeTheSchemeAndRedrawOnlyOnAChange) {
  // Starting at 1, fourteen steps reach 15, the fifteenth gives 0 and the sixteenth 1 again: 16
  // changes and the first draw make 17.
  const std::vector<std::string> sixteenR(16, "R");
  // Scheme 3 followed by h shows that steps build on the scheme just picked: its Help background
  // ends at 15, one step up from 14. The last case sends keys the screen does not offer, two
  // extended ones among them, and expects no change and no second draw.
  const KeyCase cases[] = {
      {"R sixteen times comes back", withRegularForeground(1), sixteenR, withRegularForeground(1),
       17},
      {"15 steps to 0", withRegularForeground(15), {"R"}, withRegularForeground(0), 2},
      {"scheme 3, then h",
       distinctScheme(),
       {"3", "h"},
       withHelpBackground(readyMadeScheme(3), 15),
       3},
      {"scheme 1", distinctScheme(), {"1"}, readyMadeScheme(1), 2},
      {"keys not on the screen",
       distinctScheme(),
       {"x", "4", "\r", " ", extendedKey(keys::SCAN_UP), extendedKey(keys::SCAN_F1)},
       distinctScheme(),
       1},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    program.console.scheme = c.start;
    // The screen's count runs on through all the cases, so each one measures the difference.
    int clearsBefore = screen.clears();
    for (const std::string& key : c.keys) screen.press(key);
    screen.press("Q");
    colourOptions(program);
    EXPECT_EQ(program.console.scheme, c.expected);
    EXPECT_EQ(screen.clears() - clearsBefore, c.draws);
    // Nothing may be left over: ignored keys have to be read and dropped, and Q must be the last
    // key taken.
    EXPECT_EQ(screen.keysLeft(), 0u);
  }
}

TEST_F(ColourOptionsTest, AChangeRedrawsAtOnceInTheNewColours) {
  screen.type("r");
  // The redraw must come before the next key is read.
  EXPECT_THROW(colourOptions(program), ScriptExhausted);
  // The first draw and the one after r, both done before the missing second key raised the
  // exception.
  EXPECT_EQ(screen.clears(), 2);
  // The small letter steps the background, so the text and the screen's current colour must both
  // be one above the start.
  const std::int16_t background = distinctScheme()[R::Regular].background + 1;
  const std::vector<StyledRun> firstLine = screen.rowRuns(0);
  ASSERT_EQ(firstLine.size(), 1u);
  EXPECT_EQ(firstLine[0].background, background);
  EXPECT_EQ(screen.currentBackground(), background);
}

TEST_F(ColourOptionsTest, InverseVideoShowsOnlyTheFileNameBlackOnWhite) {
  screen.type("2q");
  colourOptions(program);
  for (int row = 0; row < SCREEN_HEIGHT; ++row) {
    for (const StyledRun& run : screen.rowRuns(row)) {
      SCOPED_TRACE(run.text);
      // The file name is the one sample drawn in the Selection role, which scheme 2 shows in
      // inverse: colour 0 on 7.
      if (run.text.starts_with("B:\\LOANS")) {
        EXPECT_EQ(run.foreground, 0);
        EXPECT_EQ(run.background, 7);
      } else {
        // Every other run may be in either 7 or 15, but has to stay on background 0.
        EXPECT_TRUE(run.foreground == 7 || run.foreground == 15);
        EXPECT_EQ(run.background, 0);
      }
    }
  }
  // The colours in force after leaving must be plain ones, so that inverse video does not carry
  // over into what is printed next.
  EXPECT_EQ(screen.currentForeground(), 7);
  EXPECT_EQ(screen.currentBackground(), 0);
}

}  // namespace
