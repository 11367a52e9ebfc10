/*
 * Keeps the ready-made colour schemes in a compile-time table and hands out copies by number.
 * Static assertions check the table, so a colour number out of range stops the build.
 */
#include "console/colour_schemes.h"

#include <array>
#include <cassert>

namespace {

// The arguments must follow the order of ColourRole, whose values index the pairs: Selection is 3,
// so it gets the fourth argument, {0, 7} in scheme 2.
constexpr ColourScheme scheme(ColourPair regular, ColourPair help, ColourPair menuLetter,
                              ColourPair selection, ColourPair title, ColourPair prompt) {
  return {{regular, help, menuLetter, selection, title, prompt}};
}

// Foreground on background, in PC palette numbers.
constexpr std::array<ColourScheme, READY_MADE_SCHEME_COUNT> READY_MADE_SCHEMES = {
    // Regular, Help, MenuLetter, Selection, Title, Prompt
    scheme({14, 0}, {14, 0}, {14, 0}, {14, 0}, {14, 0}, {14, 0}),
    scheme({7, 0}, {7, 0}, {15, 0}, {0, 7}, {15, 0}, {15, 0}),
    scheme({11, 1}, {15, 14}, {14, 0}, {4, 7}, {15, 1}, {14, 1}),
};

constexpr bool everyNumberInPalette() {
  for (const ColourScheme& s : READY_MADE_SCHEMES) {
    for (const ColourPair& pair : s.pairs) {
      if (pair.foreground < 0 || pair.foreground > 15) return false;
      if (pair.background < 0 || pair.background > 15) return false;
    }
  }
  return true;
}
static_assert(everyNumberInPalette(), "colour numbers are PC palette numbers 0..15");

constexpr bool isNormalMonochrome(const ColourScheme& s) {
  for (const ColourPair& pair : s.pairs) {
    if (pair.foreground != 14 || pair.background != 0) return false;
  }
  return true;
}
// firstRunScheme relies on this entry, so reordering the table must not go unnoticed.
static_assert(isNormalMonochrome(READY_MADE_SCHEMES[0]), "scheme 1 is 14 on 0 in every role");

}  // namespace

ColourScheme readyMadeScheme(int number) {
  assert(number >= 1 && number <= READY_MADE_SCHEME_COUNT);
  // Schemes count from 1 and the array from 0: number 3 reads index 2.
  return READY_MADE_SCHEMES[static_cast<std::size_t>(number - 1)];
}

ColourScheme firstRunScheme() {
  return readyMadeScheme(1);
}
