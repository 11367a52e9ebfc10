#include "console/locale_character_set.h"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

CharacterSet characterSetOfCodeset(std::string_view codeset) {
  std::string letters;
  for (char c : codeset) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != '-' && c != '_') letters.push_back(c);
  }
  return letters == "UTF8" ? CharacterSet::Utf8 : CharacterSet::AsciiOnly;
}

namespace {

// The locale the environment names for LC_CTYPE, as setlocale looks it up.
std::string_view localeNamed() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "C";
}

// What a name that carries its codeset ("language_TERRITORY.codeset@modifier") says.
std::optional<CharacterSet> characterSetOfName(std::string_view name) {
  std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  std::string_view codeset = name.substr(dot + 1);
  return characterSetOfCodeset(codeset.substr(0, codeset.find('@')));
}

}  // namespace

CharacterSet characterSetOfLocale() {
  // A name that carries its codeset, and the C locale, say it without the locale being looked
  // up: setlocale reads and maps several files, a good part of the program's start. A locale
  // named by a path is looked up all the same.
  std::string_view named = localeNamed();
  if (named == "C" || named == "POSIX") return CharacterSet::AsciiOnly;
  std::optional<CharacterSet> byName = characterSetOfName(named);
  if (byName && named.find('/') == std::string_view::npos) return *byName;
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  std::string kept = current != nullptr ? current : "C";
  if (std::setlocale(LC_CTYPE, "") == nullptr) {
    // A locale that is not installed here: its name still says what the terminal shows.
    return byName.value_or(CharacterSet::AsciiOnly);
  }
  CharacterSet characters = characterSetOfCodeset(nl_langinfo(CODESET));
  std::setlocale(LC_CTYPE, kept.c_str());
  return characters;
}
