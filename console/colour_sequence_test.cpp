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
  const ColourCase cases[] = {
      {0, 7, "\x1b[30;47m"},   {1, 0, "\x1b[34;40m"},    {2, 0, "\x1b[32;40m"},
      {3, 0, "\x1b[36;40m"},   {4, 0, "\x1b[31;40m"},    {5, 0, "\x1b[35;40m"},
      {6, 0, "\x1b[33;40m"},   {7, 1, "\x1b[37;44m"},    {8, 9, "\x1b[90;104m"},
      {14, 0, "\x1b[93;40m"},  {15, 12, "\x1b[97;101m"}, {11, 14, "\x1b[96;103m"},
      {17, 16, "\x1b[34;40m"}, {-1, -16, "\x1b[97;40m"},
  };
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.foreground << " on " << c.background);
    EXPECT_EQ(colourSequence(c.foreground, c.background), c.sequence);
  }
}

// 24-bit colour sends the PC palette's own values; NO_COLOR sends none.
struct ModeCase {
  ColourMode mode;
  int foreground, background;
  const char* sequence;
};

TEST(TerminalColours, TrueColourIsThePcPaletteAndNoColourIsNothing) {
  const ModeCase cases[] = {
      {ColourMode::TrueColour, 6, 0, "\x1b[38;2;170;85;0;48;2;0;0;0m"},
      {ColourMode::TrueColour, 15, 1, "\x1b[38;2;255;255;255;48;2;0;0;170m"},
      {ColourMode::TrueColour, 14, 6, "\x1b[38;2;255;255;85;48;2;170;85;0m"},
      {ColourMode::TrueColour, 7, 8, "\x1b[38;2;170;170;170;48;2;85;85;85m"},
      {ColourMode::TrueColour, 9, 12, "\x1b[38;2;85;85;255;48;2;255;85;85m"},
      {ColourMode::TrueColour, 19, -3, "\x1b[38;2;0;170;170;48;2;255;85;255m"},
      {ColourMode::Standard, 6, 0, "\x1b[33;40m"},
      {ColourMode::None, 6, 0, ""},
      {ColourMode::None, 15, 12, ""},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << int(c.mode) << ": " << c.foreground << " on " << c.background);
    EXPECT_EQ(colourSequence(c.foreground, c.background, c.mode), c.sequence);
  }
}

// COLORTERM and NO_COLOR as the environment has them (nullptr: not set).
struct EnvironmentCase {
  const char* colorTerm;
  const char* noColor;
  ColourMode mode;
};

TEST(TerminalColours, TheEnvironmentChoosesTheMode) {
  const EnvironmentCase cases[] = {
      {nullptr, nullptr, ColourMode::Standard},     {"truecolor", nullptr, ColourMode::TrueColour},
      {"24bit", nullptr, ColourMode::TrueColour},   {"24bit", "", ColourMode::TrueColour},
      {"256color", nullptr, ColourMode::Standard},  {"", nullptr, ColourMode::Standard},
      {"truecolor", "1", ColourMode::None},         {nullptr, "0", ColourMode::None},
      {"TRUECOLOR", nullptr, ColourMode::Standard},
  };
  for (const EnvironmentCase& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.colorTerm ? c.colorTerm : "(unset)") << ", "
                                    << (c.noColor ? c.noColor : "(unset)"));
    EXPECT_EQ(colourModeFor(c.colorTerm, c.noColor), c.mode);
  }
}

// What each mode gives back at the end: without colours, the cursor alone.
TEST(TerminalColours, EachModeRestoresOnlyWhatItChanged) {
  EXPECT_EQ(restoreSequence(ColourMode::Standard), "\x1b[0m\x1b[?25h");
  EXPECT_EQ(restoreSequence(ColourMode::TrueColour), "\x1b[0m\x1b[?25h");
  EXPECT_EQ(restoreSequence(ColourMode::None), "\x1b[?25h");
}

}  // namespace
