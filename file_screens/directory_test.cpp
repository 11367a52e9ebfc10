/*
 * Tests wildcard matching on its own, and the listings, prompts and directory screen against real
 * scratch directories and an in-memory screen. Keys are queued before the call under test, and the
 * transcript is compared afterwards; keysLeft() at 0 shows that each queued key was asked for. A
 * cleared screen appears in the transcript as "\f", and many indices below count lines from such a
 * mark. Paging has a fixture of its own, with enough files to fill several screens.
 */
#include "file_screens/directory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "files/real_file_system.h"
#include "files/real_processes.h"
#include "help/messages.h"
#include "testing/program_fixture.h"
#include "testing/scratch_directory.h"

namespace {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;

TEST(WildcardMatch, StarAndQuestionMarkWithoutRegardToCase) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  // The pairs that differ by a character or two cover the edges: each "?" needs exactly one
  // character, a star may stand for nothing, and text after the last star must reach the end of
  // the name. Square brackets are ordinary characters here, not a set.
  const Case cases[] = {
      {"*.INP", "loan.inp", true},
      {"*.INP", "LOAN.INP", true},
      {"*.INP", "loan.inpx", false},
      {"*", "anything.at.all", true},
      {"L??N.*", "Loan.1", true},
      {"L??N.*", "Lon.1", false},
      {"*a*b", "xaxxb", true},
      {"*a*b", "xabx", false},
      {"a*", "", false},
      {"", "", true},
      {"**", "", true},
      {"[1].INP", "[1].inp", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wildcardMatch(c.pattern, c.name), c.matches) << c.pattern << " / " << c.name;
  }
}

// The names differ in case and are written out of order, and one starts with a dot, so a plain
// listing also checks sorting, matching without regard to case, and the hiding of dot files.
class DirectoryTest : public ProgramTest {
 protected:
  DirectoryTest() {
    for (const char* name : {"B.inp", "A.INP", "C.PRN", ".hidden"}) directory.write(name, "x");
    std::filesystem::create_directory(directory.file("SUB"));
    directory.write("SUB/OLD.INP", "x");
    program.directories.defaultPath = directory.path();
  }
  std::vector<std::string> sinceClear() const { return screen.sinceLastClear(); }

  // Exists before the constructor's body uses it, since members are initialised first wherever
  // they are declared.
  ScratchDirectory directory;
};

// The number depends on the disk the test runs on, so only the form of the line is checked.
const char* const FREE_LINE = "^ [0-9]+ Bytes free$";

TEST_F(DirectoryTest, ListFilesShowsTheHeadingTheMatchesAndTheFreeSpace) {
  // listFiles prints its heading without selecting a role first, so the Regular expected for that
  // piece below has to be set here.
  selectRole(console, ColourRole::Regular);
  ASSERT_TRUE(listFiles(program, directory.path(), "*.inp"));
  EXPECT_THAT(sinceClear(),
              ElementsAre("Directory for . . . " + directory.path() + "*.inp", directory.path(),
                          "A.INP               B.inp", MatchesRegex(FREE_LINE), ""));
  EXPECT_EQ(piecesOf(1), (std::vector<RolePiece>{
                             {ColourRole::Regular, "Directory for . . . " + directory.path()},
                             {ColourRole::Selection, "*.inp"}}));
  EXPECT_EQ(console.role, ColourRole::Regular);
}

TEST_F(DirectoryTest, EmptyFileSpecListsAllFilesAndMarksDirectories) {
  ASSERT_TRUE(listFiles(program, directory.path(), ""));
  EXPECT_EQ(sinceClear().at(2),
            "A.INP               B.inp               C.PRN               SUB <DIR>");
}

TEST_F(DirectoryTest, FileSpecWithADirectoryIsPutBehindThePathUnchanged) {
  // The path and the specification are joined before they are split at the last slash, so SUB ends
  // up in the directory and only "*.INP" is matched against names.
  ASSERT_TRUE(listFiles(program, directory.path(), "SUB/*.INP"));
  EXPECT_THAT(sinceClear(),
              ElementsAre("Directory for . . . " + directory.path() + "SUB/*.INP",
                          directory.file("SUB/"), "OLD.INP", MatchesRegex(FREE_LINE), ""));
}

TEST_F(DirectoryTest, NamesWrapAtTheScreenWidthAndLongNamesTakeMoreColumns) {
  ScratchDirectory many;
  for (const char* name : {"N1", "N2", "N3", "N4", "N5", "A-name-of-twenty-six-chars", "Z"}) {
    many.write(name, "");
  }
  ASSERT_TRUE(listFiles(program, many.path(), ""));
  // The 26 characters of the long name reach into its second column, so N1 starts at 40 and N2 at
  // 60. N3 would start at 80 and no longer fit, so it opens the next line.
  EXPECT_THAT(sinceClear(),
              ElementsAre(::testing::_, ::testing::_,
                          "A-name-of-twenty-six-chars              N1                  N2",
                          "N3                  N4                  N5                  Z",
                          MatchesRegex(FREE_LINE), ""));
}

// 600 plan files: 150 lines of names, far more than a screen holds.
class LongListingTest : public ProgramTest {
 protected:
  LongListingTest() {
    for (int i = 0; i < 600; ++i) {
      std::string number = std::to_string(i);
      // Padding to three digits makes the order by name the same as the order by number; without
      // it "F10.INP" would come before "F2.INP".
      folder.write("F" + std::string(3 - number.size(), '0') + number + ".INP", "");
    }
    program.directories.defaultPath = folder.path();
    program.directories.inputFileSpec = "*.INP";
  }
  // The names shown since the last clear, in order.
  std::vector<std::string> namesShown() const {
    std::vector<std::string> names;
    for (const std::string& line : screen.sinceLastClear()) {
      std::istringstream words(line);
      for (std::string word; words >> word;) {
        // The heading also ends in ".INP" but has the path in front; the test for a slash keeps it
        // out.
        if (word.ends_with(".INP") && word.find('/') == std::string::npos) names.push_back(word);
      }
    }
    return names;
  }

  ScratchDirectory folder;
};

TEST_F(LongListingTest, StopsAtEachScreenfulWithEveryNameShownOnce) {
  // The bottom row at each stop: the notice, on a row of its own.
  std::vector<std::string> bottomRows;
  // Called at each wait for a key: it records the bottom row as it stands at that moment, then
  // answers with a key that lets the listing go on.
  screen.setKeySource([&]() -> std::optional<MemoryConsole::SourcedKey> {
    bottomRows.push_back(screen.row(SCREEN_HEIGHT - 1));
    return MemoryConsole::SourcedKey{"n"};
  });
  ASSERT_TRUE(listFiles(program, folder.path(), "*.INP"));
  // Heading, directory, 150 lines of names, free space and a blank line make 154 lines; that is
  // six full screens of 24 and a rest of 10, which needs no stop.
  EXPECT_EQ(bottomRows, std::vector<std::string>(6, std::string(message::SCREENFUL_STOP)));
  EXPECT_EQ(namesShown(), folder.entries());
  EXPECT_THAT(screen.sinceLastClear().end()[-2], MatchesRegex(FREE_LINE));
  const std::vector<std::string>& lines = screen.transcript();
  // base() of the reverse search points just past the last "\f", so `clear` is the index of the
  // first line of the listing, and the stops are counted from there.
  auto clear = static_cast<std::size_t>(std::find(lines.rbegin(), lines.rend(), "\f").base() -
                                        lines.begin());
  std::vector<std::size_t> stops;
  for (std::size_t at : screen.waits()) stops.push_back(at - clear);
  EXPECT_EQ(stops, (std::vector<std::size_t>{24, 48, 72, 96, 120, 144}));
}

// Q or ESC at a stop ends the listing: no more names, no free space, and the directory screen's
// closing key wait follows.
TEST_F(LongListingTest, QOrEscapeAtAStopEndsTheListing) {
  struct Case {
    const char* command;  // on the directory screen
    std::string stopKey;
  };
  const Case cases[] = {{"1", "q"}, {"\r", "\x1b"}, {"1", "Q"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    screen.type(c.command);
    screen.press(c.stopKey);
    screen.press("k");  // the closing key wait
    screen.type("q");
    // The transcript keeps growing from case to case; this mark limits the search below to the
    // lines of the present run.
    std::size_t before = screen.transcript().size();
    directoryScreen(program);
    EXPECT_EQ(screen.keysLeft(), 0u);
    const std::vector<std::string>& lines = screen.transcript();
    // The loop moves back until lines[wait - 1] is the last key wait of this run. That leaves
    // lines[wait] as the clear after it, checked at the end.
    std::size_t wait = lines.size();
    while (wait > before && lines[wait - 1] != message::KEY_WAIT) --wait;
    ASSERT_GT(wait, before);
    std::vector<std::string> listing(lines.begin() + static_cast<std::ptrdiff_t>(before),
                                     lines.begin() + static_cast<std::ptrdiff_t>(wait));
    auto clear = std::find(listing.rbegin(), listing.rend(), "\f");
    // The last two lines, a blank one and the key wait itself, belong to the closing prompt, so
    // what remains is what was shown up to the stop.
    std::vector<std::string> shown(clear.base(), listing.end() - 2);
    EXPECT_EQ(shown.size(), 24u);
    EXPECT_EQ(listing.end()[-2], "");
    // Of the 24 lines, "1" uses two for heading and directory, leaving 22 lines of four names, the
    // last of which starts at 84. ENTER has a blank line after its heading, so 21 lines are left
    // and the last starts at 80.
    EXPECT_EQ(shown.back().substr(0, 8), c.command[0] == '1' ? "F084.INP" : "F080.INP");
    EXPECT_EQ(lines[wait], "\f");
  }
}

TEST_F(DirectoryTest, FailedListingsShowTheirMessageAndReturnFalse) {
  // Three ways to fail: a readable directory without a match, a directory that does not exist, and
  // a file used as a directory.
  const char* const cases[] = {"*.XYZ", "MISSING/*.INP", "A.INP/*"};
  for (const char* spec : cases) {
    SCOPED_TRACE(spec);
    // Answers the key wait of the error message.
    screen.press("x");
    EXPECT_FALSE(listFiles(program, directory.path(), spec));
    EXPECT_EQ(screen.keysLeft(), 0u);
    const auto& lines = screen.transcript();
    auto message = std::find(lines.rbegin(), lines.rend(), " An possible error was detected.  ");
    EXPECT_NE(message, lines.rend());
    EXPECT_EQ(lines.back(), "\f");
  }
  EXPECT_EQ(screen.bells(), 3);
}

TEST_F(DirectoryTest, FileSpecPromptsReplaceTheSettingAndLeaveATopMargin) {
  program.directories.inputFileSpec = "*.OLD";
  screen.typeLine("*.INP");
  inputSpecPrompt(program);
  EXPECT_EQ(program.directories.inputFileSpec, "*.INP");
  const auto& lines = screen.transcript();
  std::vector<std::string> expected = {
      "\f",
      "",
      "",
      "",
      " Currently selected  INPUT FILE SPEC --------->   *.OLD",
      "",
      " Enter a DOS file specification to control the type of input data files",
      " displayed.  Hitting ENTER on a blank line will allow display of all files.",
      "",
      " An example would be *.INP",
      "",
      " Enter new file specification here --->  *.INP",
      "\f",
      "",
      "",
      ""};
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(piecesOf(4),
            (std::vector<RolePiece>{
                {ColourRole::Regular, " Currently selected  INPUT FILE SPEC --------->   "},
                {ColourRole::Selection, "*.OLD"}}));
  EXPECT_EQ(piecesOf(11), (std::vector<RolePiece>{
                              {ColourRole::Prompt, " Enter new file specification here --->  "},
                              {ColourRole::Selection, "*.INP"}}));

  program.directories.outputFileSpec = "*.PRN";
  screen.typeLine("");
  outputSpecPrompt(program);
  EXPECT_EQ(program.directories.outputFileSpec, "");
  EXPECT_EQ(lines[20], " Currently selected  OUTPUT FILE SPEC --------->   *.PRN");
  EXPECT_EQ(lines[22], " Enter a DOS file specification to control the type of output data files");
  EXPECT_EQ(lines[25], " An example would be *.PRN");
}

TEST_F(DirectoryTest, DrivePathPromptAcceptsOnlyPathsThatEndInASeparator) {
  struct Case {
    const char* typed;
    bool accepted;
  };
  const Case cases[] = {{"D:\\LEND\\", true},  {"B:", true},        {"", true},
                        {"/srv/loans/", true}, {"D:\\LEND", false}, {"/srv/loans", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // A new screen and program for each case, so that the line numbers below count from 0 and
    // bells and keys do not add up.
    MemoryConsole caseScreen;
    Console caseConsole{caseScreen};
    Program caseProgram{caseConsole, realFileSystem(), realProcesses()};
    caseConsole.scheme = distinctScheme();
    caseScreen.typeLine(c.typed);
    // A refused path needs two more answers: a key for the message's wait, and then a valid path,
    // without which the prompt would not return.
    if (!c.accepted) {
      caseScreen.press("x");
      caseScreen.typeLine("B:");
    }
    drivePathPrompt(caseProgram);
    EXPECT_EQ(caseProgram.directories.defaultPath, c.accepted ? c.typed : "B:");
    EXPECT_EQ(caseScreen.bells(), c.accepted ? 0 : 1);
    EXPECT_EQ(caseScreen.keysLeft(), 0u);
    std::vector<std::string> lines = caseScreen.transcript();
    // One clear, three margin lines and ten lines of text come first, as 0 to 13.
    EXPECT_EQ(lines[14], " DRIVE\\PATH-->  " + std::string(c.typed));
    if (!c.accepted) {
      EXPECT_EQ(lines[17], " You must end the path with a colon or a backslash.  Please retry.");
      EXPECT_EQ(lines[20], "\f");
      EXPECT_EQ(lines[21], "\f") << "the prompt starts again on a cleared screen";
    }
  }
}

TEST_F(DirectoryTest, DirectoryScreenShowsTheSettingsAndTheCommands) {
  program.directories.inputFileSpec = "*.INP";
  screen.press("q");
  directoryScreen(program);
  std::vector<std::string> expected = {
      "\f",
      "",
      "",
      "",
      " Current DEFAULT DRIVE/PATH -->  " + directory.path(),
      "",
      " Current  INPUT FILE SPEC ---->  *.INP",
      "",
      " Current OUTPUT FILE SPEC ---->  ",
      "",
      " Hit . . .",
      "",
      "       P  to set the disk drive or path for data files.",
      "       I  to set the input  file specification for directory listings.",
      "       O  to set the output file specification for directory listings.",
      "",
      "       H  for HELP.",
      "",
      "       ENTER to display all files in default drive/path.",
      "       1     to display files matching input  specification.",
      "       2     to display files matching output specification.",
      "",
      "       Q     to return to previous screen."};
  EXPECT_EQ(screen.transcript(), expected);
  EXPECT_EQ(piecesOf(6),
            (std::vector<RolePiece>{{ColourRole::Regular, " Current  INPUT FILE SPEC ---->  "},
                                    {ColourRole::Selection, "*.INP"}}));
  EXPECT_EQ(piecesOf(18),
            (std::vector<RolePiece>{
                {ColourRole::Regular, "       "},
                {ColourRole::MenuLetter, "ENTER"},
                {ColourRole::Regular, " to display all files in default drive/path."}}));
  EXPECT_EQ(piecesOf(10), (std::vector<RolePiece>{{ColourRole::Prompt, " Hit . . ."}}));
}

TEST_F(DirectoryTest, DirectoryScreenKeys) {
  program.directories.inputFileSpec = "*.PRN";
  // Neither key is in the command table, so the wait goes on without drawing the screen again; the
  // count of headings below would show it.
  screen.type("x9");  // ignored
  screen.press("i");  // input specification prompt
  screen.typeLine("*.inp");
  screen.press("1");  // listing, then the key wait
  screen.press("x");
  screen.press("\r");  // all files of the default path, then the key wait
  screen.press("x");
  screen.press("2");  // output specification is empty: all files
  screen.press("x");
  screen.press("Q");
  directoryScreen(program);
  EXPECT_EQ(screen.keysLeft(), 0u);
  EXPECT_EQ(program.directories.inputFileSpec, "*.inp");
  const auto& lines = screen.transcript();
  std::vector<std::size_t> headings;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind(" Current DEFAULT DRIVE/PATH", 0) == 0) headings.push_back(i);
  }
  // First screen and after the prompt: with the top margin; after each listing: at the top.
  ASSERT_EQ(headings.size(), 5u);
  EXPECT_EQ(lines[headings[0] - 4], "\f");
  EXPECT_EQ(lines[headings[1] - 4], "\f");
  EXPECT_EQ(lines[headings[2] - 1], "\f");
  EXPECT_EQ(lines[headings[3] - 1], "\f");
  EXPECT_EQ(lines[headings[4] - 1], "\f");
  std::vector<std::string> enterListing(lines.begin() + static_cast<long>(headings[2]) + 1,
                                        lines.begin() + static_cast<long>(headings[3]));
  // The last line before the next heading is the clear, which is left out; the eight before it are
  // the listing. Of the two blank lines, the first ends the listing and the second belongs to the
  // key wait.
  EXPECT_THAT(std::vector<std::string>(enterListing.end() - 9, enterListing.end() - 1),
              ElementsAre("Directory for . . . " + directory.path(), "", directory.path(),
                          "A.INP               B.inp               C.PRN               SUB <DIR>",
                          MatchesRegex(FREE_LINE), "", "", " Hit any key to continue . . . "));
}

}  // namespace
