/*
 * Checks the colour functions as plain mappings from arguments to bytes, so no terminal is needed
 * and the real environment is not read. Three of the tests walk a table with a trace for each row,
 * so a failure names its row and the later rows still run. Expected sequences are written out in
 * full: a changed order, separator or number fails here.
 */
#include "console/colour_sequence.h"

#include <gtest/gtest.h>

namespace {

// PC palette numbers and the SGR sequences they must give (PC 1 blue is terminal 4, PC 4 red is
// terminal 1, PC 3 cyan is 6, PC 6 brown is 3; 8..15 bright; others modulo 16).
struct ColourCase {
  int foreground, background;
  const char* sequence;
};

TEST(TerminalColours, PcPaletteMapsToTerminalColours) {
  // Normal colours are 30 or 40 plus the terminal number, bright ones 90 or 100 plus it: 11 on 14
  // is bright cyan on bright yellow, 96 and 103. In the last row % alone would leave -1 negative;
  // it must wrap to 15, hence 97.
  const ColourCase cases[] = {
      {0, 7, "\x1b[30;47m"},   {1, 0, "\x1b[34;40m"},    {2, 0, "\x1b[32;40m"},
      {3, 0, "\x1b[36;40m"},   {4, 0, "\x1b[31;40m"},    {5, 0, "\x1b[35;40m"},
      {6, 0, "\x1b[33;40m"},   {7, 1, "\x1b[37;44m"},    {8, 9, "\x1b[90;104m"},
      {14, 0, "\x1b[93;40m"},  {15, 12, "\x1b[97;101m"}, {11, 14, "\x1b[96;103m"},
      {17, 16, "\x1b[34;40m"}, {-1, -16, "\x1b[97;40m"},
  };
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.foreground << " on " << c.background);
    // The mode is left out here, which also holds the default argument to Standard.
    EXPECT_EQ(colourSequence(c.foreground, c.background), c.sequence);
  }
}

// 24-bit colour sends the PC palette's own values, 256 colours the cube's nearest (brown 130,
// the greys 145 and 59); NO_COLOR sends none.
struct ModeCase {
  ColourMode mode;
  int foreground, background;
  const char* sequence;
};

TEST(TerminalColours, TrueColourIsThePcPaletteAndNoColourIsNothing) {
  // The cube's levels are 0, 95, 135, 175, 215 and 255, and N is 16 + 36r + 6g + b over their
  // indexes. Grey 7 has 170 in each part, nearest to 175 at index 3, so N is 16 + 129 = 145.
  const ModeCase cases[] = {
      {ColourMode::TrueColour, 6, 0, "\x1b[38;2;170;85;0;48;2;0;0;0m"},
      {ColourMode::TrueColour, 15, 1, "\x1b[38;2;255;255;255;48;2;0;0;170m"},
      {ColourMode::TrueColour, 14, 6, "\x1b[38;2;255;255;85;48;2;170;85;0m"},
      {ColourMode::TrueColour, 7, 8, "\x1b[38;2;170;170;170;48;2;85;85;85m"},
      {ColourMode::TrueColour, 9, 12, "\x1b[38;2;85;85;255;48;2;255;85;85m"},
      {ColourMode::TrueColour, 19, -3, "\x1b[38;2;0;170;170;48;2;255;85;255m"},
      {ColourMode::Cube256, 6, 0, "\x1b[38;5;130;48;5;16m"},
      {ColourMode::Cube256, 15, 1, "\x1b[38;5;231;48;5;19m"},
      {ColourMode::Cube256, 7, 8, "\x1b[38;5;145;48;5;59m"},
      {ColourMode::Cube256, 2, 3, "\x1b[38;5;34;48;5;37m"},
      {ColourMode::Cube256, 4, 5, "\x1b[38;5;124;48;5;127m"},
      {ColourMode::Cube256, 9, 10, "\x1b[38;5;63;48;5;83m"},
      {ColourMode::Cube256, 11, 12, "\x1b[38;5;87;48;5;203m"},
      {ColourMode::Cube256, 13, 14, "\x1b[38;5;207;48;5;227m"},
      {ColourMode::Cube256, 22, -1, "\x1b[38;5;130;48;5;231m"},
      {ColourMode::Standard, 6, 0, "\x1b[33;40m"},
      {ColourMode::None, 6, 0, ""},
      {ColourMode::None, 15, 12, ""},
  };
  for (const ModeCase& c : cases) {
    // A scoped enum has no stream output of its own, so the trace gives the mode's number, from 0
    // for Standard to 3 for None.
    SCOPED_TRACE(testing::Message()
                 << int(c.mode) << ": " << c.foreground << " on " << c.background);
    EXPECT_EQ(colourSequence(c.foreground, c.background, c.mode), c.sequence);
  }
}

// TERM, COLORTERM and NO_COLOR as the environment has them (nullptr: not set).
struct EnvironmentCase {
  const char* term;
  const char* colorTerm;
  const char* noColor;
  ColourMode mode;
};

TEST(TerminalColours, TheEnvironmentChoosesTheMode) {
  // NO_COLOR counts even as "0" but not as "", COLORTERM must match in exact case, and "256color"
  // counts in TERM alone.
  const EnvironmentCase cases[] = {
      {"xterm", nullptr, nullptr, ColourMode::Standard},
      {"xterm", "truecolor", nullptr, ColourMode::TrueColour},
      {"xterm", "24bit", nullptr, ColourMode::TrueColour},
      {"xterm", "24bit", "", ColourMode::TrueColour},
      {"xterm", "256color", nullptr, ColourMode::Standard},
      {"xterm", "", nullptr, ColourMode::Standard},
      {"xterm", "truecolor", "1", ColourMode::None},
      {"xterm", nullptr, "0", ColourMode::None},
      {"xterm", "TRUECOLOR", nullptr, ColourMode::Standard},
      {"xterm-256color", nullptr, nullptr, ColourMode::Cube256},
      {"screen-256color", "", nullptr, ColourMode::Cube256},
      {"tmux-256color", "truecolor", nullptr, ColourMode::TrueColour},
      {"xterm-256color", nullptr, "1", ColourMode::None},
      {"linux", nullptr, nullptr, ColourMode::Standard},
      {"dumb", nullptr, nullptr, ColourMode::None},
      {"dumb", "truecolor", nullptr, ColourMode::None},
      {"", nullptr, nullptr, ColourMode::None},
      {nullptr, "truecolor", nullptr, ColourMode::None},
  };
  for (const EnvironmentCase& c : cases) {
    // Tells a variable that is not set from one set to "", which prints as nothing.
    auto shown = [](const char* value) { return value ? value : "(unset)"; };
    SCOPED_TRACE(testing::Message()
                 << shown(c.term) << ", " << shown(c.colorTerm) << ", " << shown(c.noColor));
    EXPECT_EQ(colourModeFor(c.term, c.colorTerm, c.noColor), c.mode);
  }
}

// What each mode gives back at the end: without colours, the cursor alone.
TEST(TerminalColours, EachModeRestoresOnlyWhatItChanged) {
  EXPECT_EQ(restoreSequence(ColourMode::Standard), "\x1b[0m\x1b[?25h");
  EXPECT_EQ(restoreSequence(ColourMode::TrueColour), "\x1b[0m\x1b[?25h");
  EXPECT_EQ(restoreSequence(ColourMode::Cube256), "\x1b[0m\x1b[?25h");
  // A colour reset here would touch colours this mode left alone.
  EXPECT_EQ(restoreSequence(ColourMode::None), "\x1b[?25h");
}

}  // namespace
