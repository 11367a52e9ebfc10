/*
 * Pads a print line with blanks up to the next multiple of ZONE_WIDTH; from an exact multiple it
 * advances one whole zone.
 */
#include "engine/number_text.h"

std::optional<int> zoneSeparator(int column, int lineWidth) {
  int spaces = ZONE_WIDTH - column % ZONE_WIDTH;
  if (lineWidth > 0 && spaces + ZONE_WIDTH > lineWidth - column) return std::nullopt;
  return spaces;
}

void printText(PrintLine& line, std::string_view text) {
  line.text += text;
}

void printZone(PrintLine& line) {
  line.text.append(static_cast<std::size_t>(*zoneSeparator(static_cast<int>(line.text.size()))),
                   ' ');
}
