#pragma once
// The console operations every screen uses: colour roles, printing line by line, the key waits,
// single-key choices and the reading of typed answers.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "analysis/answer_rules.h"
#include "console/colour.h"
#include "console/console_device.h"

constexpr int SCREEN_WIDTH = 80;
constexpr int SCREEN_HEIGHT = 25;

struct Console {
  ConsoleDevice& device;
  ColourScheme scheme{};  // the colours of each role; selectRole draws in them
  ColourRole role = ColourRole::Regular;
  int column = 0;  // characters printed since the last line end
  // Screen rows ended since the screen was cleared or a key was taken (a line wider than the
  // screen ends a row at each wrap).
  int rowsSinceKey = 0;
  // The cursor's screen row as printing has moved it (0 after a clear), and the colours that
  // row was blanked in, by the clear or by the scroll that brought it up.
  int cursorRow = 0;
  ColourPair cursorRowBlank{};
  // Set during showPaged: printLine then first stops for a key when those rows fill the screen
  // but its last row, so that no line scrolls away unread.
  bool stopAtScreenful = false;
};

// Runs `display` as a report on the screen: at each screenful printLine stops, with the
// SCREENFUL_STOP notice on the bottom row until a key, and that row blank again after it, so
// the screen and the terminal's scroll-back hold the display's lines alone. Q or ESC at a stop
// ends the display there: the rest of it is not run and showPaged returns false. Within another
// showPaged it is part of that display, which such a key ends as a whole.
bool showPaged(Console& console, const std::function<void()>& display);
// showPaged for a display that ends with keyWaitPrompt: one ended at a stop goes to that wait.
void showPagedToKeyWait(Console& console, const std::function<void()>& display);

// Makes the role's colours current for printing, echo and clearScreen.
void selectRole(Console& console, ColourRole role);
// Applies the current role's colours again (after the scheme itself changed).
void refreshColours(Console& console);
// Clears the screen in the current colours; the cursor goes to the top left.
void clearScreen(Console& console);
void print(Console& console, std::string_view text);
// Prints the text and ends the line; during showPaged, stops first when the screen is full.
void printLine(Console& console, std::string_view text = {});
// Three blank lines.
void printTopMargin(Console& console);

// A piece of a screen line in its role. The role of the last piece stays in force.
struct Piece {
  ColourRole role;
  std::string_view text;
};
void printPieces(Console& console, std::initializer_list<Piece> pieces);
void printLinePieces(Console& console, std::initializer_list<Piece> pieces);

// A print-zone separator on the screen: blanks to the next 14-column zone, or a new line when
// that zone and one more would not fit in the 80 columns.
void printZone(Console& console);

// The bell character, then a line end.
void bellLine(Console& console);

// The next waiting key at once, or "" (nothing is echoed).
std::string pollKey(Console& console);
// Blocks until a key arrives; output is flushed first.
std::string waitKey(Console& console);
// Waits for one of the single-character keys listed in `accepted`, letters listed as capitals,
// and returns it; a letter is taken in either case and returned as its capital. Every other key,
// extended keys included, is ignored.
char waitForKeyIn(Console& console, std::string_view accepted);
// The same wait where the case of a letter is a choice of its own: `accepted` lists each case
// that is taken, and the key comes back as typed.
char waitForExactKeyIn(Console& console, std::string_view accepted);

// The typed answers, at most MAX_ANSWER_LENGTH bytes, read by the rules of
// analysis/answer_rules.h: one text field typed on the current line (lineAnswerOf), one number
// (numberAnswerOf; an empty answer is 0). A line they refuse gets "Redo from start" and a new
// reading on the next line.
std::string readLineAnswer(Console& console);
float readNumberAnswer(Console& console);
// The whole typed line, unchanged.
std::string readWholeLine(Console& console);

// The three key waits. keyWaitHelp and keyWaitPrompt clear the screen after the key.
void keyWaitHelp(Console& console);
void keyWaitPrompt(Console& console);
void keyWaitPlain(Console& console, bool endLine);
