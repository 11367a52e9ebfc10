#include "flow/session.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "file_screens/plan_file.h"
#include "files/configuration.h"
#include "files/real_file_system.h"
#include "files/real_processes.h"
#include "testing/plan_builder.h"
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
  screen.press(" ");                                       // start the display
  for (int stop = 0; stop < 5; ++stop) screen.press("n");  // a key at each screenful
  screen.press(" ");                                       // the space bar after the report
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
  EXPECT_FALSE(program.flags.unsavedInputs);
  EXPECT_TRUE(program.flags.returnToMenu);
  EXPECT_EQ(screen.sinceLastClear().at(1),
            " TYPE NUMBER TO DISPLAY CURRENT INPUTS           H  HELP");
}

// Bytes from a file that would set the terminal's title (OSC 2, ended by BEL).
const std::string TITLE_SEQUENCE = "\x1b]2;PWNED\x07";

void writeFile(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

// True when a byte that a terminal takes as a control (C0 but the line end, DEL, C1 as UTF-8)
// stands in the text.
bool holdsControl(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7f) return true;
    if (byte == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xa0) {
      return true;
    }
  }
  return false;
}

struct HostileCase {
  const char* name;
  std::function<void()> files;  // written in the current directory before the start
  std::vector<std::string> keys;
};

// A plan title, a listed file name and a path from the configuration file, each holding the
// title-setting sequence, reach the screen with '?' for its control characters.
TEST_F(SessionTest, BytesFromFilesReachTheScreenWithoutControlCharacters) {
  const HostileCase cases[] = {
      {"plan title, loaded and shown by the title entry",
       [] { writeFile("T.INP", planFileBytes(PlanBuilder(TITLE_SEQUENCE).years(1).plan())); },
       {" ", "\r", "L", "T", ".", "I", "N", "P", "\r", "M"}},
      {"file name in the directory listing",
       [] { writeFile(TITLE_SEQUENCE + ".INP", "x"); },
       {" ", "\r", "D", "\r"}},
      {"default path from the configuration file",
       [] {
         DirectorySettings settings{TITLE_SEQUENCE + "\\", "", ""};
         writeFile(CONFIGURATION_FILE, configurationBytes(ColourScheme{}, settings));
       },
       {" ", "\r", "D"}},
  };
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
      std::filesystem::remove(entry.path());
    }
    c.files();
    MemoryConsole device;
    Console hostileConsole{device};
    Program run{hostileConsole, realFileSystem(), realProcesses()};
    for (const std::string& key : c.keys) device.press(key);
    EXPECT_THROW(runSession(run), ScriptExhausted);

    bool shown = false;
    for (const std::string& line : device.transcript()) {
      if (line == "\f") continue;
      EXPECT_FALSE(holdsControl(line)) << testing::PrintToString(line);
      shown = shown || line.find("?]2;PWNED?") != std::string::npos;
    }
    EXPECT_TRUE(shown);
    EXPECT_EQ(device.bells(), 0);
  }
}

}  // namespace
