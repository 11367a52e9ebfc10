/*
 * Gathers lead and blanks into one string, then prints it with the key and text in a single call.
 */
#include "console/menu_table.h"

void printMenuCommand(Console& console, int column, std::string_view lead, char key,
                      std::string_view text) {
  std::string fill(console.column == 0 ? lead : std::string_view());
  const int filled = console.column + static_cast<int>(fill.size());
  // With 4 columns filled and column 10, 6 blanks follow; at or past it, none.
  if (column > filled) fill.append(static_cast<std::size_t>(column - filled), ' ');
  const std::string_view label =
      key == ENTER_KEY ? std::string_view("ENTER") : std::string_view(&key, 1);
  printPieces(
      console,
      {{ColourRole::Regular, fill}, {ColourRole::MenuLetter, label}, {ColourRole::Regular, text}});
}
