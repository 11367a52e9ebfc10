/*
 * Supplies the line ends and the closing byte for text built elsewhere.
 */
#include "analysis/text_lines.h"

#include "analysis/item_reader.h"

void appendFileLine(std::string& file, std::string_view line) {
  file += line;
  file += "\r\n";
}

void endTextFile(std::string& file) {
  file += END_OF_FILE_BYTE;
}
