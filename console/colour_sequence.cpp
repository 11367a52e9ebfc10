#include "console/colour_sequence.h"

#include <cstdlib>
#include <cstring>

namespace {

// PC palette order (black, blue, green, cyan, red, magenta, brown, white) to ECMA-48 colour
// numbers (black, red, green, yellow, blue, magenta, cyan, white).
constexpr int TERMINAL_COLOUR[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The PC text palette as 0xRRGGBB: brown is AA5500, not the dark yellow of a terminal's 3.
constexpr unsigned PC_RGB[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                 0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

int paletteIndex(int number) {
  return ((number % 16) + 16) % 16;
}

std::string rgbParameters(int selector, int number) {
  unsigned rgb = PC_RGB[paletteIndex(number)];
  return std::to_string(selector) + ";2;" + std::to_string(rgb >> 16) + ";" +
         std::to_string((rgb >> 8) & 0xFF) + ";" + std::to_string(rgb & 0xFF);
}

// The cube's six levels are 0, 95, 135, 175, 215 and 255; the palette's 00, 55, AA and FF are
// nearest to the first, second, fourth and sixth.
int cubeLevel(unsigned component) {
  static constexpr int LEVELS[6] = {0, 95, 135, 175, 215, 255};
  auto distance = [component](int level) { return std::abs(int(component) - LEVELS[level]); };
  int nearest = 0;
  for (int level = 1; level < 6; ++level) {
    if (distance(level) < distance(nearest)) nearest = level;
  }
  return nearest;
}

int cubeColour(int number) {
  unsigned rgb = PC_RGB[paletteIndex(number)];
  return 16 + 36 * cubeLevel(rgb >> 16) + 6 * cubeLevel((rgb >> 8) & 0xFF) + cubeLevel(rgb & 0xFF);
}

}  // namespace

ColourMode colourModeFor(const char* term, const char* colorTerm, const char* noColor) {
  if (noColor != nullptr && noColor[0] != '\0') return ColourMode::None;
  if (term == nullptr || term[0] == '\0' || std::strcmp(term, "dumb") == 0) {
    return ColourMode::None;
  }
  if (colorTerm != nullptr &&
      (std::strcmp(colorTerm, "truecolor") == 0 || std::strcmp(colorTerm, "24bit") == 0)) {
    return ColourMode::TrueColour;
  }
  if (std::strstr(term, "256color") != nullptr) return ColourMode::Cube256;
  return ColourMode::Standard;
}

ColourMode colourModeFromEnvironment() {
  return colourModeFor(std::getenv("TERM"), std::getenv("COLORTERM"), std::getenv("NO_COLOR"));
}

std::string colourSequence(int foreground, int background, ColourMode mode) {
  if (mode == ColourMode::None) return "";
  if (mode == ColourMode::TrueColour) {
    return "\x1b[" + rgbParameters(38, foreground) + ";" + rgbParameters(48, background) + "m";
  }
  if (mode == ColourMode::Cube256) {
    return "\x1b[38;5;" + std::to_string(cubeColour(foreground)) + ";48;5;" +
           std::to_string(cubeColour(background)) + "m";
  }
  int fg = paletteIndex(foreground);
  int bg = paletteIndex(background);
  int fgCode = (fg < 8 ? 30 : 90) + TERMINAL_COLOUR[fg % 8];
  int bgCode = (bg < 8 ? 40 : 100) + TERMINAL_COLOUR[bg % 8];
  return "\x1b[" + std::to_string(fgCode) + ";" + std::to_string(bgCode) + "m";
}

std::string_view restoreSequence(ColourMode mode) {
  return mode == ColourMode::None ? RESTORE_WITHOUT_COLOUR : RESTORE_SEQUENCE;
}
