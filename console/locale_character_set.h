#pragma once
// The character set of the user's locale (LC_ALL, LC_CTYPE, LANG), as the terminal shows text.

#include <string_view>

#include "text/display_text.h"

// UTF-8 where the codeset's name is UTF-8 (in any spelling the C library gives), else AsciiOnly.
CharacterSet characterSetOfCodeset(std::string_view codeset);

// The character set of the environment's locale. The program's own locale stays as it was: the
// locale is taken only long enough to read its codeset.
CharacterSet characterSetOfLocale();
