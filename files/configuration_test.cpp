#include "files/configuration.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "console/colour_schemes.h"
#include "files/real_file_system.h"
#include "files/real_processes.h"
#include "testing/program_fixture.h"
#include "testing/scratch_directory.h"

namespace {

// " 14", eleven blanks, " 0 ".
const std::string FIRST_RUN_LINE = " 14" + std::string(11, ' ') + " 0 \r\n";

// Six first-run colour lines, then the three settings.
std::string firstRunFile(const std::string& path = "", const std::string& input = "",
                         const std::string& output = "") {
  // With the default arguments the three settings are empty lines, but their line ends are still
  // there, since the reader takes items by position.
  std::string file;
  for (int i = 0; i < 6; ++i) file += FIRST_RUN_LINE;
  return file + path + "\r\n" + input + "\r\n" + output + "\r\n\x1A";
}

// A rewrite puts a new file in place of the old one, so an unchanged inode number shows that no
// rewrite took place, which equal contents alone could not show.
ino_t inodeOf(const std::string& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_ino;
}

class ConfigurationTest : public ProgramTest {
 protected:
  // Passed to each read and save, because their default path is in the current directory and not
  // in the scratch directory.
  std::string file() const { return directory.file(CONFIGURATION_FILE); }
  ScratchDirectory directory;
};

TEST_F(ConfigurationTest, FirstRunSchemeIsNormalMonochromeAndClearsTheReadFailure) {
  program.errors.configReadFailed = true;
  applyFirstRunScheme(program);
  EXPECT_EQ(program.console.scheme, readyMadeScheme(1));
  for (const ColourPair& pair : program.console.scheme.pairs) EXPECT_EQ(pair, (ColourPair{14, 0}));
  EXPECT_FALSE(program.errors.configReadFailed);
  EXPECT_TRUE(screen.transcript().empty());
}

TEST_F(ConfigurationTest, FirstRunWritesTheFileByteForByte) {
  // No file exists yet, so every item fails and keeps its value, and the failure is only recorded.
  readConfiguration(program, file());
  EXPECT_TRUE(program.errors.configReadFailed);
  applyFirstRunScheme(program);
  saveConfigurationAtExit(program, file());
  EXPECT_EQ(directory.read(CONFIGURATION_FILE), firstRunFile());
}

TEST_F(ConfigurationTest, ReadsColoursInRoleOrderAndTheThreeSettings) {
  directory.write(CONFIGURATION_FILE,
                  " 7             1 \r\n 15            4 \r\n 14            1 \r\n"
                  " 0             7 \r\n 11            1 \r\n 12            1 \r\n"
                  "B:\\LEND\\\r\n   *.INP\r\n*.PRN\r\n\x1A");
  readConfiguration(program, file());
  EXPECT_FALSE(program.errors.configReadFailed);
  const ColourScheme& colours = program.console.scheme;
  EXPECT_EQ(colours[ColourRole::Regular], (ColourPair{7, 1}));
  EXPECT_EQ(colours[ColourRole::Help], (ColourPair{15, 4}));
  EXPECT_EQ(colours[ColourRole::MenuLetter], (ColourPair{14, 1}));
  EXPECT_EQ(colours[ColourRole::Selection], (ColourPair{0, 7}));
  EXPECT_EQ(colours[ColourRole::Title], (ColourPair{11, 1}));
  EXPECT_EQ(colours[ColourRole::Prompt], (ColourPair{12, 1}));
  EXPECT_EQ(program.directories.defaultPath, "B:\\LEND\\");
  EXPECT_EQ(program.directories.inputFileSpec, "*.INP") << "leading blanks are dropped";
  EXPECT_EQ(program.directories.outputFileSpec, "*.PRN");
  // One line is 19 characters: the first number with blanks up to column 14, the second number
  // with a blank on either side, then CR LF.
  EXPECT_EQ(configurationBytes(program.console.scheme, program.directories).substr(0, 19),
            " 7             1 \r\n");
}

struct StartCase {
  const char* name;
  std::string file;
  const char* defaultPath;  // as it stands after the start
  const char* inputFileSpec;
};

// Whatever was read before the failure stays; the colours become the first-run scheme.
TEST_F(ConfigurationTest, UnreadableFilesAtStartUpGiveTheFirstRunColours) {
  std::string colourLines;
  for (int i = 0; i < 6; ++i) colourLines += " 2             3 \r\n";
  const StartCase cases[] = {
      {"three colour lines", colourLines.substr(0, 57), "", ""},
      {"the colours and the path only", colourLines + "D:\\\r\n", "D:\\", ""},
      {"a colour beyond 16 bits",
       " 99999         3 \r\n" + colourLines.substr(19) + "P/\r\nI\r\nO\r\n", "P/", "I"},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    directory.write(CONFIGURATION_FILE, c.file);
    MemoryConsole startScreen;
    Console startConsole{startScreen};
    Program started{startConsole, realFileSystem(), realProcesses()};
    readConfiguration(started, file());
    EXPECT_TRUE(started.errors.configReadFailed);
    applyFirstRunScheme(started);
    EXPECT_EQ(started.console.scheme, firstRunScheme());
    EXPECT_EQ(started.directories.defaultPath, c.defaultPath);
    EXPECT_EQ(started.directories.inputFileSpec, c.inputFileSpec);
  }
}

TEST_F(ConfigurationTest, UnchangedSettingsAreNotRewritten) {
  directory.write(CONFIGURATION_FILE, firstRunFile("B:", "*.INP", ""));
  readConfiguration(program, file());
  ino_t before = inodeOf(file());
  saveConfigurationAtExit(program, file());
  // The merged settings match the file's items, so the save returns before it writes.
  EXPECT_EQ(inodeOf(file()), before);
}

TEST_F(ConfigurationTest, ChangedColourOrPathRewritesTheFile) {
  directory.write(CONFIGURATION_FILE, firstRunFile());
  readConfiguration(program, file());
  program.console.scheme[ColourRole::Title] = {11, 1};
  saveConfigurationAtExit(program, file());
  std::string expected;
  // Title is the fifth colour line, index 4, and the only one that differs from the first-run
  // line.
  for (int i = 0; i < 6; ++i)
    expected += i == 4 ? " 11" + std::string(11, ' ') + " 1 \r\n" : FIRST_RUN_LINE;
  EXPECT_EQ(directory.read(CONFIGURATION_FILE), expected + "\r\n\r\n\r\n\x1A");

  // The values noted at the start are not renewed by a save, so the title colour still counts as
  // changed here and is put in again along with the path.
  program.directories.defaultPath = "B:";
  saveConfigurationAtExit(program, file());
  EXPECT_EQ(directory.read(CONFIGURATION_FILE), expected + "B:\r\n\r\n\r\n\x1A");
}

// A second program wrote the file after this one started: at this one's exit the file keeps
// what the other changed, and takes what this run changed (this run's value where both did).
TEST_F(ConfigurationTest, AnotherProgramsChangesSinceTheStartAreKept) {
  directory.write(CONFIGURATION_FILE, firstRunFile("B:", "*.INP", ""));
  readConfiguration(program, file());
  std::string other = firstRunFile("C:", "*.INP", "*.PRN");
  // Four lines of 19 characters come before the title's line, so the other program's title colour
  // goes in at offset 76.
  other.replace(4 * FIRST_RUN_LINE.size(), FIRST_RUN_LINE.size(),
                " 11" + std::string(11, ' ') + " 1 \r\n");
  directory.write(CONFIGURATION_FILE, other);

  program.console.scheme[ColourRole::Help] = {2, 0};
  program.directories.inputFileSpec = "*.PLN";
  // The setting that both changed: empty at the start, *.PRN from the other program, *.TXT from
  // this one, which wins.
  program.directories.outputFileSpec = "*.TXT";
  saveConfigurationAtExit(program, file());
  // The path C: and the title colour come from the other program, the rest of the differences from
  // this run.
  std::string expected = firstRunFile("C:", "*.PLN", "*.TXT");
  expected.replace(4 * FIRST_RUN_LINE.size(), FIRST_RUN_LINE.size(),
                   " 11" + std::string(11, ' ') + " 1 \r\n");
  expected.replace(FIRST_RUN_LINE.size(), FIRST_RUN_LINE.size(),
                   " 2" + std::string(12, ' ') + " 0 \r\n");
  EXPECT_EQ(directory.read(CONFIGURATION_FILE), expected);
}

TEST_F(ConfigurationTest, ShortOrDamagedFileAtExitIsRewrittenWithTheSettingsInMemory) {
  program.console.scheme = firstRunScheme();
  program.directories.defaultPath = "B:";
  // The first text stops two characters into its third colour line. The second ends after one
  // line, and its 1E39 fits neither 16 bits nor a single, whose limit is about 3.4E38.
  for (std::string damaged : {firstRunFile().substr(0, 40), std::string(" 14 1E39\r\n")}) {
    directory.write(CONFIGURATION_FILE, damaged);
    saveConfigurationAtExit(program, file());
    EXPECT_EQ(directory.read(CONFIGURATION_FILE), firstRunFile("B:"));
  }
}

TEST_F(ConfigurationTest, ColourNumbersAreComparedAsTheyStandInTheFile) {
  std::string file14 = firstRunFile();
  // Only the first number changes: the three characters of the first 14 give way to 14.4, and the
  // rest of the file stays as it was.
  directory.write(CONFIGURATION_FILE, " 14.4" + file14.substr(3));
  readConfiguration(program, file());
  EXPECT_EQ(program.console.scheme[ColourRole::Regular].foreground, 14);
  // Nothing changed in this run, but the comparison reads singles, and 14.4 differs from the 14
  // that the integer read gave, so the file is rewritten.
  saveConfigurationAtExit(program, file());
  EXPECT_EQ(directory.read(CONFIGURATION_FILE), firstRunFile()) << "14.4 is not 14";
}

// The "fast" death test style forks at the statement, so that the child writes into the
// parent's scratch directory, which the parent removes.
class ConfigurationDeathTest : public ConfigurationTest {
 protected:
  ScreenOnExit exitScreen;
  Console exitConsole{exitScreen};
  Program exiting{exitConsole, realFileSystem(), realProcesses()};
};

TEST_F(ConfigurationDeathTest, FileThatCannotBeOpenedEndsWithItsErrorCode) {
  // A directory under the file's name makes the read fail with an error other than a missing file,
  // so the save ends the program before it tries to write.
  std::filesystem::create_directory(file());
  EXPECT_EXIT(saveConfigurationAtExit(exiting, file()), ::testing::ExitedWithCode(1),
              "\\[Error code is  75 \\]\nLENDAXIS: Path/File access error \\(error 75\\)");
}

TEST_F(ConfigurationDeathTest, FailedWriteEndsWithItsErrorCode) {
  // Here the read reports a missing file, which the save accepts as a reason to write a new one;
  // it is the write that then fails, as the directory is missing too.
  std::string missing = directory.file("NO-SUCH-DIR/") + CONFIGURATION_FILE;
  EXPECT_EXIT(saveConfigurationAtExit(exiting, missing), ::testing::ExitedWithCode(1),
              "\\[Error code is  53 \\]\nLENDAXIS: File not found \\(error 53\\)");
}

}  // namespace
