#pragma once
// A screen's commands as one table: where each key stands, the text after it and what it does.
// The same rows draw the command lines, give waitForKeyIn the keys it takes and find the command
// of the key pressed, so every key drawn is taken and no other.

#include <algorithm>
#include <ranges>
#include <string>
#include <string_view>

#include "console/console.h"

// ENTER's key in a table, drawn as "ENTER"; a line feed is taken for it as well.
constexpr char ENTER_KEY = '\r';

template <typename Action>
struct MenuCommand {
  int row;                // the screen row; a drawing places its rows below its first command's
  int column;             // where the key stands
  char key;               // a digit, a capital letter (its small letter is taken too) or ENTER_KEY
  std::string_view text;  // what follows the key on its line
  Action action;
};

// One command on the current line: blanks from the cursor up to `column` (at the start of a line,
// `lead` first and blanks after it), the key in the MenuLetter role, then the text in Regular.
void printMenuCommand(Console& console, int column, std::string_view lead, char key,
                      std::string_view text);

// Draws the commands from the current line in table order, the first on it: a command on a later
// row starts a new line, rows without a command stay blank. The last line is ended.
template <typename Commands>
void drawMenuCommands(Console& console, const Commands& commands, std::string_view lead = {}) {
  int row = std::ranges::begin(commands)->row;
  for (const auto& command : commands) {
    for (; row < command.row; ++row) printLine(console);
    printMenuCommand(console, command.column, lead, command.key, command.text);
  }
  printLine(console);
}

// Waits for the key of one of the commands and returns that command.
template <typename Commands>
const std::ranges::range_value_t<Commands>& waitForCommand(Console& console,
                                                           const Commands& commands) {
  std::string keys;
  for (const auto& command : commands) {
    keys += command.key;
    if (command.key == ENTER_KEY) keys += '\n';
  }
  char key = waitForKeyIn(console, keys);
  if (key == '\n') key = ENTER_KEY;
  using Command = std::ranges::range_value_t<Commands>;
  return *std::ranges::find(commands, key, &Command::key);
}
