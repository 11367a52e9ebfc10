#include "flow/session.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "testing/program_fixture.h"

namespace {

// A first run from the welcome screen to the report on the monitor, in a directory without a
// configuration file.
class SessionTest : public ProgramTest {
 protected:
  SessionTest() {
    std::filesystem::create_directories(directory);
    previous = std::filesystem::current_path();
    std::filesystem::current_path(directory);
  }
  ~SessionTest() override {
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(directory);
  }
  bool printed(const std::string& text) const {
    for (const std::string& line : screen.transcript()) {
      if (line == text) return true;
    }
    return false;
  }
  std::filesystem::path directory =
      std::filesystem::temp_directory_path() / ("lendaxis-session-" + std::to_string(::getpid()));
  std::filesystem::path previous;
};

TEST_F(SessionTest, FirstRunKeysInAPlanAndReportsIt) {
  screen.press(" ");  // banner
  screen.type("G");   // welcome
  screen.press(" ");  // introduction
  screen.typeLine("30");
  screen.typeLine("60000");
  screen.typeLine("11.5");
  screen.typeLine("4");
  screen.typeLine("13");
  screen.typeLine("Q");  // rate schedule
  screen.typeLine("Q");  // no tax calculations
  screen.typeLine("Q");  // origination points
  screen.typeLine("Q");  // refinance points
  screen.typeLine("Q");  // direct costs
  screen.typeLine("Q");  // no inflation
  screen.type("M");
  screen.typeLine("Example two");
  screen.press(" ");  // start the display
  for (int stop = 0; stop < 5; ++stop) screen.press("n");  // a key at each screenful
  screen.press(" ");  // the space bar after the report
  EXPECT_THROW(runSession(program), ScriptExhausted);

  EXPECT_TRUE(printed("STANDBY"));
  EXPECT_EQ(program.plan.planTitle, "Example two");
  // Payments table rows: year 3 still at the first rate, year 4 recomputed.
  bool year3 = false, year4 = false;
  for (const std::string& line : screen.transcript()) {
    if (line.rfind("  3", 0) == 0 && line.size() == 79 && line.ends_with("$594.17")) year3 = true;
    if (line.rfind("  4", 0) == 0 && line.size() == 79 && line.ends_with("$661.27")) year4 = true;
  }
  EXPECT_TRUE(year3);
  EXPECT_TRUE(year4);
  // Back at the menu after the space bar.
  EXPECT_EQ(screen.sinceLastClear().at(1),
            " TYPE NUMBER TO DISPLAY CURRENT INPUTS           H  HELP");
}

TEST_F(SessionTest, EnterGoesStraightToTheMenuWithFirstRunColours) {
  program.console.scheme = ColourScheme{};
  screen.press(" ");
  screen.press("\n");
  EXPECT_THROW(runSession(program), ScriptExhausted);
  for (const ColourPair& pair : program.console.scheme.pairs) {
    EXPECT_EQ(pair, (ColourPair{14, 0}));
  }
  EXPECT_EQ(program.flags.unsavedInputs, 0);
  EXPECT_TRUE(program.flags.returnToMenu);
  EXPECT_EQ(screen.sinceLastClear().at(1),
            " TYPE NUMBER TO DISPLAY CURRENT INPUTS           H  HELP");
}

}  // namespace
