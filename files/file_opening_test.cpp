/*
 * Checks how FIFOs, character devices and oversized or missing files are treated, on real files in
 * a scratch directory. The fixture tests queue the keys first, then run a whole command and
 * compare the screen's transcript, the program's flags and what still stands at the name. The
 * ReadFileBytes tests call the reading function directly and look at its errno and bytes.
 */
#include "files/file_opening.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "file_screens/output_file.h"
#include "file_screens/plan_file.h"
#include "file_screens/save_load.h"
#include "files/configuration.h"
#include "files/real_file_system.h"
#include "files/real_processes.h"
#include "testing/program_fixture.h"
#include "testing/scratch_directory.h"
#include "testing/worked_example.h"

namespace {

using ::testing::Contains;

const char* const NOT_FOUND = " An possible error was detected.  ";
const char* const NAME_PROMPT = " FILENAME (or Q or *) --->  ";

// Ends the test run if a step blocks instead of refusing: a FIFO that no one writes or reads
// would hold an open() for good.
class NoHang {
 public:
  // SIGALRM ends the process by default, so a step that hangs fails after ten seconds.
  NoHang() { ::alarm(10); }
  // Cancels the pending alarm, which would otherwise strike during a later test.
  ~NoHang() { ::alarm(0); }
};

class SpecialFileTest : public ProgramTest {
 protected:
  SpecialFileTest() {
    selectRole(console, ColourRole::Regular);
    program.directories.defaultPath = directory.path();
    program.plan = workedExampleOne();
    // Set so that a test can tell whether a save went through: a refused save leaves it true, a
    // completed one clears it.
    program.flags.unsavedInputs = true;
    EXPECT_EQ(::mkfifo(directory.file("FIFO").c_str(), 0600), 0);
  }
  // Counts whole lines that are equal to `line`, over everything shown so far.
  std::size_t count(const std::string& line) const {
    const auto& lines = screen.transcript();
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
  }

  // Declared before the directory, so it is built first and destroyed last: the alarm also covers
  // making and removing the scratch files.
  NoHang noHang;
  ScratchDirectory directory;
};

// Each command that opens a file by name, given a FIFO: the file-access message, its key wait
// and the command's prompt once more; the FIFO is left as it was.
TEST_F(SpecialFileTest, AFifoIsRefusedByEveryCommandThatOpensAFile) {
  struct Case {
    const char* name;
    std::function<void(Program&)> command;
    bool asksToReplace;
  };
  const Case cases[] = {
      {"load", loadCommand, false},
      {"save", saveCommand, true},
      {"report file", fileReportCommand, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The transcript grows from case to case, so each command is judged by the increase over these
    // counts.
    std::size_t messages = count(NOT_FOUND);
    std::size_t prompts = count(std::string(NAME_PROMPT) + "FIFO");
    // The keys are queued in the order they are asked for: the name, "r" to replace where asked, a
    // key for the message's wait, and "q" at the repeated prompt. That last prompt line ends in
    // "q", so it does not add to the count of prompts answered with FIFO.
    screen.typeLine("FIFO");
    if (c.asksToReplace) screen.press("r");
    screen.press("x");
    screen.typeLine("q");
    c.command(program);
    // Leftover keys would mean that a question or wait expected above never came.
    EXPECT_EQ(screen.keysLeft(), 0u);
    EXPECT_EQ(count(NOT_FOUND), messages + 1);
    EXPECT_EQ(count(std::string(NAME_PROMPT) + "FIFO"), prompts + 1);
    EXPECT_TRUE(std::filesystem::is_fifo(directory.file("FIFO")));
  }
  EXPECT_TRUE(program.flags.unsavedInputs);
}

// At the start the failure is only recorded in a flag; nothing is shown.
TEST_F(SpecialFileTest, AFifoAsTheConfigurationIsNoConfigurationAtTheStart) {
  readConfiguration(program, directory.file("FIFO"));
  EXPECT_TRUE(program.errors.configReadFailed);
  EXPECT_TRUE(screen.transcript().empty());
}

TEST_F(SpecialFileTest, AFifoAsTheConfigurationEndsTheExitWithItsErrorCode) {
  ScreenOnExit exitScreen;
  Console exitConsole{exitScreen};
  Program exiting{exitConsole, realFileSystem(), realProcesses()};
  // The exit happens in a child process, whose status and error output are matched. The FIFO is
  // refused with NOT_A_REGULAR_FILE (EPERM), which errorNumberForHost turns into 75.
  EXPECT_EXIT(saveConfigurationAtExit(exiting, directory.file("FIFO")),
              ::testing::ExitedWithCode(1),
              "\\[Error code is  75 \\]\nLENDAXIS: Path/File access error \\(error 75\\)");
  EXPECT_TRUE(std::filesystem::is_fifo(directory.file("FIFO")));
}

// A character device is an output like a file, written where it stands.
TEST_F(SpecialFileTest, ADeviceTakesAReportOrASaveInPlace) {
  // The typed name is joined to this path, so "null" becomes /dev/null.
  program.directories.defaultPath = "/dev/";
  screen.typeLine("null");
  screen.press("r");
  fileReportCommand(program);
  screen.typeLine("null");
  screen.press("r");
  screen.press("\r");  // no tag
  saveCommand(program);
  EXPECT_EQ(screen.keysLeft(), 0u);
  EXPECT_THAT(screen.transcript(), Contains("WRITING OUTPUT RESULTS TO DISK FILE /dev/null"));
  EXPECT_THAT(screen.transcript(), Contains(" Saving input variables to disk file /dev/null"));
  EXPECT_EQ(count(NOT_FOUND), 0u);
  EXPECT_FALSE(program.flags.unsavedInputs);
}

TEST(ReadFileBytes, StopsAtTheEndByteAndReportsTheHostError) {
  ScratchDirectory directory;
  directory.write("with-end", "1 2\r\n\x1A garbage");
  directory.write("without-end", "1 2");
  // Old contents show that a read replaces the string rather than adding to it.
  std::string bytes = "old";
  EXPECT_EQ(readFileBytes(realFileSystem(), directory.file("with-end"), bytes), 0);
  EXPECT_EQ(bytes, "1 2\r\n");
  EXPECT_EQ(readFileBytes(realFileSystem(), directory.file("without-end"), bytes), 0);
  EXPECT_EQ(bytes, "1 2");
  EXPECT_EQ(readFileBytes(realFileSystem(), directory.file("missing"), bytes), ENOENT);
  EXPECT_EQ(readFileBytes(realFileSystem(), directory.path(), bytes), EISDIR);
  // The missing parent gives ENOENT, while a regular file used as a parent, below, gives ENOTDIR.
  EXPECT_EQ(readFileBytes(realFileSystem(), directory.file("missing/x"), bytes), ENOENT);
  EXPECT_EQ(readFileBytes(realFileSystem(), directory.file("with-end/x"), bytes), ENOTDIR);
}

TEST(ReadFileBytes, ReadsAHugeFileOnlyUpToTheLimit) {
  ScratchDirectory directory;
  directory.write("huge", "");
  // The zeros hold no 1A byte, so only the limit can stop the read before the end of the 2 MiB.
  std::filesystem::resize_file(directory.file("huge"), 2 * MAX_READ_BYTES);  // sparse zeros
  std::string bytes;
  EXPECT_EQ(readFileBytes(realFileSystem(), directory.file("huge"), bytes), 0);
  EXPECT_EQ(bytes.size(), MAX_READ_BYTES);
}

// A FIFO without a writer would block the opening, a device give endless or no bytes: each is
// refused at once, as a directory is.
TEST(ReadFileBytes, RefusesAnythingButARegularFileWithoutBlocking) {
  ScratchDirectory directory;
  ASSERT_EQ(::mkfifo(directory.file("fifo").c_str(), 0600), 0);
  std::string bytes = "old";
  for (std::string path :
       {directory.file("fifo"), std::string("/dev/zero"), std::string("/dev/null")}) {
    EXPECT_EQ(readFileBytes(realFileSystem(), path, bytes), NOT_A_REGULAR_FILE) << path;
    // The string is cleared before the file is opened, so even a refusal leaves it empty.
    EXPECT_EQ(bytes, "");
  }
}

}  // namespace
