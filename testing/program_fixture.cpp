/*
 * Turns the colours of screen text back into roles for the screen tests. distinctScheme gives each
 * role its own pair, roleOf searches that same scheme, and rolePieces applies roleOf to the runs
 * of a line.
 */
#include "testing/program_fixture.h"

#include <cstdio>
#include <ostream>

void ScreenOnExit::restore() {
  for (const std::string& line : transcript()) std::fprintf(stderr, "[%s]\n", line.c_str());
}

ColourScheme distinctScheme() {
  ColourScheme scheme;
  for (int role = 0; role < COLOUR_ROLE_COUNT; ++role) {
    // Role 0 gets 1 on 8 and role 2 gets 3 on 10. No background is below 8, so text in the
    // console's initial 7 on 0 matches no role.
    scheme.pairs[static_cast<std::size_t>(role)] = {static_cast<std::int16_t>(role + 1),
                                                    static_cast<std::int16_t>(role + 8)};
  }
  return scheme;
}

ColourRole roleOf(const StyledRun& run) {
  ColourScheme scheme = distinctScheme();
  for (int role = 0; role < COLOUR_ROLE_COUNT; ++role) {
    const ColourPair& pair = scheme.pairs[static_cast<std::size_t>(role)];
    if (pair.foreground == run.foreground && pair.background == run.background) {
      return static_cast<ColourRole>(role);
    }
  }
  ADD_FAILURE() << "no role has colours " << run.foreground << " on " << run.background
                << " (text \"" << run.text << "\")";
  return ColourRole::Regular;
}

std::vector<RolePiece> rolePieces(const std::vector<StyledRun>& runs) {
  std::vector<RolePiece> pieces;
  for (const StyledRun& run : runs) {
    ColourRole role = roleOf(run);
    if (!pieces.empty() && pieces.back().role == role) {
      pieces.back().text += run.text;
    } else {
      pieces.push_back({role, run.text});
    }
  }
  return pieces;
}

void PrintTo(const RolePiece& piece, std::ostream* os) {
  // Must follow the order of ColourRole's values, which index it.
  static const char* const NAMES[] = {"Regular",   "Help",  "MenuLetter",
                                      "Selection", "Title", "Prompt"};
  *os << NAMES[static_cast<int>(piece.role)] << ":\"" << piece.text << "\"";
}

std::string ProgramTest::lastLine(std::size_t fromEnd) const {
  const auto& lines = screen.transcript();
  // With 5 lines, fromEnd 1 gives index 3. Too large a fromEnd wraps around, and at() throws.
  return lines.at(lines.size() - 1 - fromEnd);
}
