#pragma once
// The bytes that give a terminal the PC palette's colours. Pure: nothing here touches a terminal.

#include <string>
#include <string_view>

// How colours reach the terminal: as the sixteen ECMA-48 colours, as the nearest colours of the
// 256-colour cube, as the PC palette's own RGB values (a terminal that shows 24-bit colour), or
// not at all (the user asked for none, or the terminal shows none).
enum class ColourMode { Standard, Cube256, TrueColour, None };

// NO_COLOR set to anything but "", or TERM unset, "" or "dumb", gives None; otherwise COLORTERM
// "truecolor" or "24bit" gives TrueColour, a TERM with "256color" in it Cube256, and anything
// else Standard. Null stands for a variable that is not set.
ColourMode colourModeFor(const char* term, const char* colorTerm, const char* noColor);
ColourMode colourModeFromEnvironment();

// The SGR sequence for PC palette colours. Standard: 0..7 map to the terminal's black, red,
// green, yellow, blue, magenta, cyan, white in PC order, 8..15 to their bright forms (90-97,
// 100-107). Cube256: 38;5;N and 48;5;N, N the cube's colour nearest the palette's value in each
// of red, green and blue (6 is 130, not the terminal theme's yellow). TrueColour: 38;2;R;G;B and
// 48;2;R;G;B with the palette's values (6 is AA5500). None: "". A number outside 0..15 is taken
// modulo 16.
std::string colourSequence(int foreground, int background, ColourMode mode = ColourMode::Standard);

// Default colours and a visible cursor: what the terminal gets back at the end. Without colours
// only the cursor is shown again.
constexpr std::string_view RESTORE_SEQUENCE = "\x1b[0m\x1b[?25h";
constexpr std::string_view RESTORE_WITHOUT_COLOUR = "\x1b[?25h";
std::string_view restoreSequence(ColourMode mode);
