#pragma once
// The six colour roles of every screen and the scheme that gives each a PC palette foreground and
// background (0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 white, 8..15 bright).

#include <array>
#include <cstddef>
#include <cstdint>

// In the order of the colour options screen and of the configuration file.
enum class ColourRole { Regular, Help, MenuLetter, Selection, Title, Prompt };
constexpr int COLOUR_ROLE_COUNT = 6;

struct ColourPair {
  std::int16_t foreground = 0;
  std::int16_t background = 0;
  friend bool operator==(const ColourPair&, const ColourPair&) = default;
};

struct ColourScheme {
  std::array<ColourPair, COLOUR_ROLE_COUNT> pairs{};
  ColourPair& operator[](ColourRole role) { return pairs[static_cast<std::size_t>(role)]; }
  const ColourPair& operator[](ColourRole role) const {
    return pairs[static_cast<std::size_t>(role)];
  }
  friend bool operator==(const ColourScheme&, const ColourScheme&) = default;
};
