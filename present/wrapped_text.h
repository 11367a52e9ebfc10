#pragma once
// Sentences for an 80-column terminal: words moved to a new line before one would pass the 80th
// column, the new line indented so that a reader (and the HTML page's summary) sees it goes on.

#include <string>
#include <string_view>

constexpr std::size_t LINE_WIDTH = 80;

// The words of `text` (one line, words between single blanks) on lines of at most LINE_WIDTH
// columns, the lines after the first indented by `indent`; ends with a line end.
std::string wrapped(std::string_view text, std::string_view indent);

// Each line of `text` wrapped, its further lines indented two blanks deeper than it.
std::string wrappedLines(std::string_view text);
