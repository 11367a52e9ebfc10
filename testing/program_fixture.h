#pragma once
// A program on the in-memory console, with a scheme whose roles all differ, so that screen
// tests can tell the role of every piece from its colours.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/real_file_system.h"
#include "files/real_processes.h"
#include "state/program.h"
#include "testing/memory_console.h"

// Each role has its own foreground and background.
ColourScheme distinctScheme();

// The role whose colours a run has under distinctScheme(); fails the test when none matches.
ColourRole roleOf(const StyledRun& run);

// A line's pieces as (role, text), adjacent runs of the same role merged.
struct RolePiece {
  ColourRole role;
  std::string text;
  friend bool operator==(const RolePiece&, const RolePiece&) = default;
};
std::vector<RolePiece> rolePieces(const std::vector<StyledRun>& runs);
void PrintTo(const RolePiece& piece, std::ostream* os);

// An in-memory screen that writes its transcript to stderr, a line in brackets each, when the
// program restores it to end: a death test reads there what the program showed before it ended.
struct ScreenOnExit : MemoryConsole {
  void restore() override;
};

class ProgramTest : public ::testing::Test {
 protected:
  ProgramTest() { program.console.scheme = distinctScheme(); }
  // The transcript line `index` counted from the end (0 = last line).
  std::string lastLine(std::size_t fromEnd = 0) const;
  std::vector<RolePiece> piecesOf(std::size_t transcriptLine) const {
    return rolePieces(screen.transcriptRuns(transcriptLine));
  }

  MemoryConsole screen;
  Console console{screen};
  Program program{console, realFileSystem(), realProcesses()};
};
