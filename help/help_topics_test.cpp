#include "help/help_topics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "testing/memory_console.h"
#include "testing/program_fixture.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Keeps what was visible each time the program waited for a key, and the colours of every
// clear, so that a test can see a whole help screen and the screen it left behind.
class HelpScreen : public MemoryConsole {
 public:
  std::string waitKey() override {
    visibleAtKeyWait.push_back(rows());
    return MemoryConsole::waitKey();
  }
  void clear() override {
    clearColours.push_back({static_cast<std::int16_t>(currentForeground()),
                            static_cast<std::int16_t>(currentBackground())});
    MemoryConsole::clear();
  }
  std::vector<std::vector<std::string>> visibleAtKeyWait;
  std::vector<ColourPair> clearColours;
};

const std::string CLEAR = "\f";
const std::string KEY_WAIT = " Hit any key to continue . . . ";

// The screens every topic draws, checked in beside the help texts; see the file's head for its
// form and how it is written anew.
const fs::path SCREENS_FILE = fs::path(LENDAXIS_SOURCE_DIR) / "help" / "help_screens.txt";
const std::string TOPIC_MARK = "== ";
const std::string CLEAR_MARK = "<clear>";

struct TopicCase {
  HelpTopic topic;
  std::string name;
  int screens = 1;
  ColourRole keyWaitRole = ColourRole::Help;
};

const TopicCase TOPICS[] = {
    {HelpTopic::LoanLength, "LoanLength"},
    {HelpTopic::LoanPrincipal, "LoanPrincipal"},
    {HelpTopic::FirstInterestRate, "FirstInterestRate"},
    {HelpTopic::InterestSchedule, "InterestSchedule", 2},
    {HelpTopic::FirstTaxBracket, "FirstTaxBracket"},
    {HelpTopic::TaxBracketSchedule, "TaxBracketSchedule"},
    {HelpTopic::OriginationPoints, "OriginationPoints"},
    {HelpTopic::RefinancePoints, "RefinancePoints"},
    {HelpTopic::DirectCosts, "DirectCosts"},
    {HelpTopic::FirstInflationRate, "FirstInflationRate"},
    {HelpTopic::InflationSchedule, "InflationSchedule"},
    {HelpTopic::MainMenu, "MainMenu", 2},
    {HelpTopic::Directories, "Directories"},
    {HelpTopic::PlanTagAfterSave, "PlanTagAfterSave", 1, ColourRole::Prompt},
    {HelpTopic::AnalysisMenu, "AnalysisMenu"},
    {HelpTopic::OffsetYear, "OffsetYear"},
    {HelpTopic::ComparisonOutput, "ComparisonOutput"},
    {HelpTopic::UnsavedInputsCaution, "UnsavedInputsCaution"},
    {HelpTopic::RemainingPrincipal, "RemainingPrincipal"},
    {HelpTopic::TaxControlPlan, "TaxControlPlan"},
};

// The file's head: the lines before the first topic.
const std::string SCREENS_FILE_HEAD =
    "# The help screens, topic by topic, as showHelp draws them (help/help_texts.cpp): a line\n"
    "# \"== NAME\" starts a topic, \"<clear>\" stands for a clear of the screen, and every other\n"
    "# line is a line of the screen byte for byte, trailing blanks included.\n"
    "# help/help_topics_test.cpp holds the program to this file. After a deliberate change of a\n"
    "# help text, `make help-screens` (LENDAXIS_WRITE_HELP_SCREENS=1) writes it anew.\n";

// The transcript of every topic by name, read from the file's text.
std::map<std::string, Lines> topicTranscripts(const std::string& text) {
  std::map<std::string, Lines> topics;
  Lines* current = nullptr;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(TOPIC_MARK)) {
      current = &topics[line.substr(TOPIC_MARK.size())];
    } else if (current != nullptr) {
      current->push_back(line == CLEAR_MARK ? CLEAR : line);
    }
  }
  return topics;
}

std::string screensFileText(const std::vector<std::pair<std::string, Lines>>& topics) {
  std::string text = SCREENS_FILE_HEAD;
  for (const auto& [name, transcript] : topics) {
    text += TOPIC_MARK + name + "\n";
    for (const std::string& line : transcript) text += (line == CLEAR ? CLEAR_MARK : line) + "\n";
  }
  return text;
}

std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(HelpTopicsTest, EveryTopicPrintsItsScreensInTheHelpRole) {
  const bool write = std::getenv("LENDAXIS_WRITE_HELP_SCREENS") != nullptr;
  const std::string fileBefore = fileText(SCREENS_FILE);
  ASSERT_TRUE(write || fileBefore.starts_with(SCREENS_FILE_HEAD)) << SCREENS_FILE;
  std::map<std::string, Lines> expected = topicTranscripts(fileBefore);
  std::vector<std::pair<std::string, Lines>> drawn;
  const ColourScheme scheme = distinctScheme();
  for (const TopicCase& c : TOPICS) {
    SCOPED_TRACE(c.name);
    HelpScreen screen;
    Console console{screen, scheme};
    selectRole(console, ColourRole::Regular);
    const int screens = c.screens;
    // Arrow and function keys end a help screen as well as any other key.
    screen.press(extendedKey(keys::SCAN_UP));
    if (screens == 2) screen.press(extendedKey(keys::SCAN_F1));

    ASSERT_NO_THROW(showHelp(console, c.topic));

    const Lines& transcript = screen.transcript();
    drawn.emplace_back(c.name, transcript);
    if (!write) {
      EXPECT_EQ(transcript, expected[c.name]);
    }
    ASSERT_EQ(std::count(transcript.begin(), transcript.end(), KEY_WAIT), screens);
    EXPECT_EQ(screen.keysLeft(), 0u) << "the keys are taken by the help screens";
    ASSERT_EQ(screen.visibleAtKeyWait.size(), static_cast<std::size_t>(screens));

    std::size_t screenStart = 0;
    std::size_t screenIndex = 0;
    for (std::size_t i = 0; i < transcript.size(); ++i) {
      const std::string& line = transcript[i];
      EXPECT_LE(line.size(), static_cast<std::size_t>(SCREEN_WIDTH)) << line;
      if (line == CLEAR) {
        screenStart = i + 1;
        continue;
      }
      if (line.empty()) continue;
      ColourRole role = line == KEY_WAIT ? c.keyWaitRole : ColourRole::Help;
      EXPECT_EQ(rolePieces(screen.transcriptRuns(i)), (std::vector<RolePiece>{{role, line}}));
      if (line != KEY_WAIT) continue;
      // At the key wait the whole screen is visible, one transcript line to a row: no line
      // wrapped and nothing scrolled away.
      Lines expectedRows(transcript.begin() + static_cast<std::ptrdiff_t>(screenStart),
                         transcript.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      ASSERT_LE(expectedRows.size(), static_cast<std::size_t>(SCREEN_HEIGHT));
      expectedRows.resize(SCREEN_HEIGHT);
      EXPECT_EQ(screen.visibleAtKeyWait.at(screenIndex++), expectedRows);
    }

    // Each screen is laid on the help background, and each key wait clears in Regular, so the
    // caller draws on a Regular screen.
    ASSERT_EQ(screen.clearColours.size(), static_cast<std::size_t>(2 * screens));
    for (std::size_t k = 0; k < screen.clearColours.size(); ++k) {
      ColourRole role = k % 2 == 0 ? ColourRole::Help : ColourRole::Regular;
      EXPECT_EQ(screen.clearColours[k], scheme[role]) << "clear " << k;
    }
    EXPECT_EQ(console.role, ColourRole::Regular);
    EXPECT_EQ(screen.currentForeground(), scheme[ColourRole::Regular].foreground);
    EXPECT_EQ(screen.currentBackground(), scheme[ColourRole::Regular].background);
  }
  if (write) {
    std::ofstream(SCREENS_FILE, std::ios::binary) << screensFileText(drawn);
  } else {
    std::vector<std::string> inFile, shown;
    for (const auto& [name, transcript] : topicTranscripts(fileBefore)) inFile.push_back(name);
    for (const auto& [name, transcript] : drawn) shown.push_back(name);
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(inFile, shown) << "the file holds these topics and no others";
  }
}

}  // namespace
