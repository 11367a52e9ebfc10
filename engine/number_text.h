#pragma once
// Number texts: the plain rendering of singles and integers, the format masks of the reports and
// input displays, and 14-column print zones. Every decision is made on the stored value's
// 16-significant-digit decimal expansion, rounded by our own digit arithmetic (ties upward).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

constexpr int ZONE_WIDTH = 14;

// " 30", "-2.75", " .5", " 1.234568E+07": sign place, at most 7 significant digits.
std::string plainText(float value);
// " 31", "-5".
std::string plainText(std::int16_t value);

// The mask's text with the value in its numeric field, e.g. maskedText(-1234.5f, "$$###,###.##")
// gives "  -$1,234.50"; a value too wide for the field gets a leading "%". Up to four characters
// over, the full layout follows the "%"; further over, exponent notation as wide as the field
// (positions, point and decimals) with its sign and dollar: "%$1.23457E+12" in "$$###,###.##".
std::string maskedText(float value, std::string_view mask);

// Spaces a zone separator adds when the item ended at `column` (counted from 0). With a line
// width (the screen's 80), nullopt means a new line must be started instead; 0 means no limit.
std::optional<int> zoneSeparator(int column, int lineWidth = 0);

// A line of print items for a file (no line width): numbers in plain text with their trailing
// blank, texts as they stand, zones to the next 14-column boundary.
struct PrintLine {
  std::string text;
};
void printText(PrintLine& line, std::string_view text);
void printNumber(PrintLine& line, float value);
void printNumber(PrintLine& line, std::int16_t value);
void printZone(PrintLine& line);
