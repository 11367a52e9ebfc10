#include "file_screens/save_load.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "file_screens/plan_file.h"
#include "testing/plan_builder.h"
#include "testing/program_fixture.h"
#include "testing/scratch_directory.h"

namespace {

using ::testing::Contains;
using ::testing::Not;

class SaveLoadTest : public ProgramTest {
 protected:
  SaveLoadTest() {
    selectRole(console, ColourRole::Regular);
    program.directories.defaultPath = directory.path();
    program.plan = PlanBuilder("Thirty years at 9.5").years(30).principal(100000).rate(9.5f).plan();
    program.flags.unsavedInputs = 1;
  }
  const std::vector<std::string>& lines() const { return screen.transcript(); }
  std::size_t count(const std::string& line) const {
    return static_cast<std::size_t>(std::count(lines().begin(), lines().end(), line));
  }

  ScratchDirectory directory;
};

const char* const LOAD_PROMPT = " Enter input filename, Q to Quit, or hit ENTER for file list.";
const char* const SAVE_PROMPT =
    " Enter a filename for saving current inputs, Q to Quit, or ENTER for file list.";
const char* const NAME_PROMPT = " FILENAME (or Q or *) --->  ";
const char* const NOT_FOUND = " An possible error was detected.  ";
const char* const TAG_QUESTION = " Do you want to tag this file for a later analysis comparison?";

TEST_F(SaveLoadTest, LoadPromptInPiecesAndQuit) {
  screen.typeLine("q");
  loadCommand(program);
  std::vector<std::string> expected = {"\f",        "",
                                       "",          "",
                                       LOAD_PROMPT, " (To change input file spec, enter *).",
                                       "",          std::string(NAME_PROMPT) + "q"};
  EXPECT_EQ(lines(), expected);
  EXPECT_EQ(piecesOf(4), (std::vector<RolePiece>{{ColourRole::Prompt, " Enter input filename, "},
                                                 {ColourRole::MenuLetter, "Q"},
                                                 {ColourRole::Prompt, " to Quit, or hit "},
                                                 {ColourRole::MenuLetter, "ENTER"},
                                                 {ColourRole::Prompt, " for file list."}}));
  EXPECT_EQ(piecesOf(5),
            (std::vector<RolePiece>{{ColourRole::Prompt, " (To change input file spec, enter "},
                                    {ColourRole::MenuLetter, "*"},
                                    {ColourRole::Prompt, ")."}}));
  EXPECT_EQ(piecesOf(7), (std::vector<RolePiece>{{ColourRole::Regular, NAME_PROMPT},
                                                 {ColourRole::Selection, "q"}}));
  EXPECT_EQ(program.names.inputFileName, "q");
}

TEST_F(SaveLoadTest, LoadOfAMissingFileShowsTheMessageAndAFreshPrompt) {
  LoanPlan before = program.plan;
  screen.typeLine(" q");  // a file name, not the quit letter
  screen.press("x");
  screen.typeLine("Q");
  loadCommand(program);
  EXPECT_EQ(screen.bells(), 1);
  EXPECT_EQ(count(NOT_FOUND), 1u);
  EXPECT_EQ(count(LOAD_PROMPT), 2u);
  // The key wait clears the screen; the command starts again at its top margin.
  EXPECT_THAT(screen.sinceLastClear(),
              ::testing::ElementsAre("", "", "", LOAD_PROMPT, ::testing::_, "", ::testing::_));
  EXPECT_EQ(program.plan.planTitle, before.planTitle);
  EXPECT_TRUE(program.flags.unsavedInputs);
}

TEST_F(SaveLoadTest, LoadReplacesThePlanAndReturns) {
  directory.write("DISK.INP", planFileBytes(PlanBuilder("From disk").years(15).plan()));
  screen.typeLine("DISK.INP");
  loadCommand(program);
  EXPECT_EQ(screen.keysLeft(), 0u);
  EXPECT_EQ(program.plan.planTitle, "From disk");
  EXPECT_EQ(program.plan.loanYears, 15);
  EXPECT_FALSE(program.flags.unsavedInputs);
  EXPECT_EQ(lines().back(), " Loading input variables from " + directory.file("DISK.INP"));
}

// Both prompts: ENTER lists the input files and asks again below the list; "*" changes the
// input specification.
TEST_F(SaveLoadTest, EnterListsInputFilesAndStarChangesTheFileSpec) {
  directory.write("A.INP", "x");
  directory.write("B.PRN", "x");
  program.directories.inputFileSpec = "*.inp";
  program.directories.outputFileSpec = "*.PRN";
  for (auto command : {loadCommand, saveCommand}) {
    screen.typeLine("");
    screen.typeLine("*");
    screen.typeLine("*.PRN");
    screen.typeLine("q");
    std::size_t start = lines().size();
    command(program);
    std::vector<std::string> shown(lines().begin() + static_cast<long>(start), lines().end());
    auto at = [&](const std::string& line) {
      return std::find(shown.begin(), shown.end(), line) - shown.begin();
    };
    auto listed = at("A.INP");
    ASSERT_LT(listed, static_cast<long>(shown.size()));
    EXPECT_EQ(shown[static_cast<std::size_t>(listed) + 3], shown[4]) << "the prompt again";
    EXPECT_EQ(at("B.PRN"), static_cast<long>(shown.size())) << "only the input specification";
    EXPECT_EQ(program.directories.inputFileSpec, "*.PRN");
    program.directories.inputFileSpec = "*.inp";
  }
}

TEST_F(SaveLoadTest, SaveWritesTheFileAndTagsItAsPlanA) {
  screen.typeLine("LOAN1.INP");
  screen.type("x");  // ignored at the tag question
  screen.press("a");
  saveCommand(program);
  EXPECT_EQ(screen.keysLeft(), 0u);
  EXPECT_EQ(directory.read("LOAN1.INP"), planFileBytes(program.plan));
  EXPECT_FALSE(program.flags.unsavedInputs);
  EXPECT_EQ(program.comparison.planAFileName, "LOAN1.INP");
  EXPECT_EQ(program.comparison.planATitle, "Thirty years at 9.5");
  EXPECT_EQ(program.comparison.planALength, 30);
  EXPECT_EQ(program.comparison.planBFileName, "");

  std::vector<std::string> expected = {
      "\f",
      "",
      "",
      "",
      SAVE_PROMPT,
      " (To change input file spec, enter *).",
      "",
      " Suggested (but not mandatory) file extension is .INP",
      std::string(NAME_PROMPT) + "LOAN1.INP",
      "",
      " Saving input variables to disk file " + directory.file("LOAN1.INP"),
      "\f",
      "",
      "",
      "",
      TAG_QUESTION,
      "",
      " Enter A to tag as PLAN A,",
      "       B to tag as PLAN B,",
      "",
      "       H for HELP,",
      "",
      "         or just hit the ENTER key to save the file without a tag."};
  EXPECT_EQ(lines(), expected);
  EXPECT_EQ(piecesOf(18), (std::vector<RolePiece>{{ColourRole::Prompt, "       "},
                                                  {ColourRole::MenuLetter, "B"},
                                                  {ColourRole::Prompt, " to tag as PLAN B,"}}));
  EXPECT_EQ(piecesOf(22),
            (std::vector<RolePiece>{{ColourRole::Prompt, "         or just hit the "},
                                    {ColourRole::MenuLetter, "ENTER"},
                                    {ColourRole::Prompt, " key to save the file without a tag."}}));
}

TEST_F(SaveLoadTest, TagsReplaceEarlierChoicesAndEnterLeavesThemAlone) {
  program.comparison.planAFileName = "OLD-A.INP";
  program.comparison.planBFileName = "OLD-B.INP";
  program.plan.loanYears = 14.5f;  // rounds to the even 14
  screen.typeLine("NEW.INP");
  screen.press("h");  // help, then the question again
  screen.press("x");
  screen.press("B");
  saveCommand(program);
  EXPECT_EQ(program.comparison.planAFileName, "OLD-A.INP");
  EXPECT_EQ(program.comparison.planBFileName, "NEW.INP");
  EXPECT_EQ(program.comparison.planBLength, 14);
  EXPECT_EQ(count(TAG_QUESTION), 2u);

  screen.typeLine("OTHER.INP");
  screen.press("\r");
  saveCommand(program);
  EXPECT_EQ(screen.keysLeft(), 0u);
  EXPECT_TRUE(directory.exists("OTHER.INP"));
  EXPECT_EQ(program.comparison.planAFileName, "OLD-A.INP");
  EXPECT_EQ(program.comparison.planBFileName, "NEW.INP");
}

TEST_F(SaveLoadTest, ExistingFileAsksBeforeItIsReplaced) {
  directory.write("LOAN.INP", "old");
  screen.typeLine("LOAN.INP");
  screen.type("x\r");  // ignored
  screen.press("q");   // a fresh save prompt
  screen.typeLine("LOAN.INP");
  screen.press("R");
  screen.press("\r");
  saveCommand(program);
  EXPECT_EQ(screen.keysLeft(), 0u);
  EXPECT_EQ(count(SAVE_PROMPT), 2u);
  EXPECT_EQ(count(" This file already exists."), 2u);
  EXPECT_EQ(directory.read("LOAN.INP"), planFileBytes(program.plan));
  auto question = std::find(lines().begin(), lines().end(), " This file already exists.");
  EXPECT_EQ(question[-1], "");
  EXPECT_EQ(question[1], " Hit Q to Quit, R to Replace.");
  EXPECT_EQ(question[2], "\f") << "Q starts the command again on a cleared screen";
  std::size_t at = static_cast<std::size_t>(question - lines().begin());
  EXPECT_EQ(piecesOf(at + 1), (std::vector<RolePiece>{{ColourRole::Prompt, " Hit "},
                                                      {ColourRole::MenuLetter, "Q"},
                                                      {ColourRole::Prompt, " to Quit, "},
                                                      {ColourRole::MenuLetter, "R"},
                                                      {ColourRole::Prompt, " to Replace."}}));
}

// Restores the file size limit a case lowered.
struct FileSizeLimit {
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved);
    previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = saved;
    lowered.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
  }
  rlimit saved{};
  void (*previous)(int) = nullptr;
};

struct FailedSaveCase {
  const char* name;
  std::function<std::string(const ScratchDirectory&)> prepare;  // gives defaultPath + name
  bool exists;                                                  // the overwrite question comes
  const char* message;
};

// Each failure shows its message; the old file, the flag and the tags stay as they were, and
// the save prompt comes back.
TEST_F(SaveLoadTest, FailedSavesKeepTheOldFileAndTheUnsavedFlag) {
  const char* const DISK_FULL = " It appears that your disk drive may be full.";
  const FailedSaveCase cases[] = {
      {"missing directory",
       [](const ScratchDirectory& d) { return d.file("NO-SUCH-DIR/LOAN.INP"); }, false, NOT_FOUND},
      {"a file where a directory is expected",
       [](const ScratchDirectory& d) {
         d.write("FILE", "x");
         return d.file("FILE/LOAN.INP");
       },
       false, NOT_FOUND},
      {"a directory where the file is expected",
       [](const ScratchDirectory& d) {
         std::filesystem::create_directory(d.file("DIR.INP"));
         return d.file("DIR.INP");
       },
       true, NOT_FOUND},
      {"a path too long for the file system",
       [](const ScratchDirectory& d) { return d.file(std::string(300, 'N') + "/LOAN.INP"); }, false,
       " It appears that a illegal file name was used."},
      {"a full device", [](const ScratchDirectory&) { return "/dev/full"; }, true, DISK_FULL},
  };
  for (const FailedSaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string fullName = c.prepare(directory);
    std::size_t slash = fullName.rfind('/');
    program.directories.defaultPath = fullName.substr(0, slash + 1);
    screen.typeLine(fullName.substr(slash + 1));
    if (c.exists) screen.press("r");
    screen.press("x");
    screen.typeLine("q");
    std::size_t start = lines().size();
    saveCommand(program);
    EXPECT_EQ(screen.keysLeft(), 0u);
    std::vector<std::string> shown(lines().begin() + static_cast<long>(start), lines().end());
    EXPECT_THAT(shown, Contains(c.message));
    EXPECT_THAT(shown, Not(Contains(TAG_QUESTION)));
    EXPECT_EQ(std::count(shown.begin(), shown.end(), SAVE_PROMPT), 2);
    EXPECT_TRUE(program.flags.unsavedInputs);
    EXPECT_EQ(program.comparison.planAFileName, "");
  }
}

TEST_F(SaveLoadTest, SaveThatFailsPartWayLeavesTheOldFileWhole) {
  directory.write("LOAN.INP", "the old plan");
  screen.typeLine("LOAN.INP");
  screen.press("r");
  screen.press("x");
  screen.typeLine("q");
  {
    FileSizeLimit limit(1000);  // the plan file needs about 4700 bytes
    saveCommand(program);
  }
  EXPECT_EQ(count(" It appears that your disk drive may be full."), 1u);
  EXPECT_EQ(directory.read("LOAN.INP"), "the old plan");
  EXPECT_TRUE(program.flags.unsavedInputs);
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(directory.path())) {
    left.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(left, std::vector<std::string>{"LOAN.INP"}) << "no temporary file is left";
}

TEST_F(SaveLoadTest, SaveOverAFileRootCannotWrite) {
  directory.write("LOCKED.INP", "locked");
  if (!setImmutable(directory.file("LOCKED.INP"), true)) GTEST_SKIP() << "no immutable files";
  screen.typeLine("LOCKED.INP");
  screen.press("r");
  screen.press("x");
  screen.typeLine("q");
  saveCommand(program);
  setImmutable(directory.file("LOCKED.INP"), false);
  EXPECT_EQ(count(NOT_FOUND), 1u);
  EXPECT_EQ(directory.read("LOCKED.INP"), "locked");
  EXPECT_TRUE(program.flags.unsavedInputs);
}

TEST_F(SaveLoadTest, ReplacedFileKeepsItsModeAndALinkKeepsPointingAtIt) {
  directory.write("REAL.INP", "old");
  std::filesystem::permissions(directory.file("REAL.INP"), std::filesystem::perms(0640));
  std::filesystem::create_symlink(directory.file("REAL.INP"), directory.file("LINK.INP"));
  screen.typeLine("LINK.INP");
  screen.press("r");
  screen.press("\r");
  saveCommand(program);
  EXPECT_TRUE(std::filesystem::is_symlink(directory.file("LINK.INP")));
  EXPECT_EQ(directory.read("REAL.INP"), planFileBytes(program.plan));
  EXPECT_EQ(std::filesystem::status(directory.file("REAL.INP")).permissions(),
            std::filesystem::perms(0640));
}

TEST_F(SaveLoadTest, FailedLoadsKeepThePlanAndAskAgain) {
  std::filesystem::create_directory(directory.file("DIR.INP"));
  directory.write("FILE", "x");
  const char* const names[] = {"MISSING.INP", "DIR.INP", "FILE/LOAN.INP", "NO-DIR/LOAN.INP"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    screen.typeLine(name);
    screen.press("x");
    screen.typeLine("q");
    std::size_t start = lines().size();
    loadCommand(program);
    EXPECT_EQ(screen.keysLeft(), 0u);
    std::vector<std::string> shown(lines().begin() + static_cast<long>(start), lines().end());
    EXPECT_THAT(shown, Contains(NOT_FOUND));
    EXPECT_EQ(std::count(shown.begin(), shown.end(), LOAD_PROMPT), 2);
    EXPECT_EQ(program.plan.planTitle, "Thirty years at 9.5");
    EXPECT_TRUE(program.flags.unsavedInputs);
  }
}

}  // namespace
