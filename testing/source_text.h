#pragma once
// The program's sources read as text, for the tests that hold the source tree to its rules (the
// layering test): the include lines, and the code apart from its comments and literals.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

// The target of an #include line (blanks allowed around '#' and after "include"), with
// whether it is quoted; nothing for any other line.
std::optional<std::pair<std::string, bool>> includeTarget(std::string_view line);

// The text with its comments, string literals and character literals blanked, lines kept.
std::string codeOnly(std::string_view text);
