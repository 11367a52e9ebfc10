/*
 * Checks the ways of writing a text file: replacing, creating exclusively, recreating, and line by
 * line through TextFileWriter. The fixture supplies the real file system and a scratch directory.
 * Tests that need a failure use a FailingFileSystem, which records the steps by name and can make
 * a chosen one fail. Those tests depend on the order of the system calls, so a change to that
 * order has to be followed here. Several tests also compare the directory's entries at the end,
 * which would show a temporary file left behind.
 */
#include "files/text_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "files/file_opening.h"
#include "files/real_file_system.h"
#include "testing/failing_file_system.h"
#include "testing/scratch_directory.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// symlink_status does not follow a link, so the mode is that of the entry itself.
fs::perms permissionsOf(const std::string& path) {
  return fs::symlink_status(path).permissions();
}

// GoogleTest builds a new fixture object for each test, so no test sees the files of another.
class TextFileTest : public ::testing::Test {
 protected:
  FileSystem& files = realFileSystem();
  ScratchDirectory directory;
};

TEST_F(TextFileTest, ReplaceWritesANewFileOrReplacesAnOldOneKeepingItsMode) {
  // The umask belongs to the whole process, so it is fixed here for a known result and put back
  // after the calls. With 022 a new file gets 0666 less 022, which is 0644.
  mode_t mask = ::umask(022);
  EXPECT_EQ(replaceFile(files, directory.file("NEW"), "new"), 0);
  directory.write("OLD", "old");
  // 0604 differs from the 0644 of a new file, so a mode that was not carried over would show.
  fs::permissions(directory.file("OLD"), fs::perms(0604));
  EXPECT_EQ(replaceFile(files, directory.file("OLD"), "replaced"), 0);
  ::umask(mask);
  EXPECT_EQ(directory.read("NEW"), "new");
  EXPECT_EQ(permissionsOf(directory.file("NEW")), fs::perms(0644)) << "0666 less the umask";
  EXPECT_EQ(directory.read("OLD"), "replaced");
  EXPECT_EQ(permissionsOf(directory.file("OLD")), fs::perms(0604)) << "the umask does not cut it";
  EXPECT_THAT(directory.entries(), UnorderedElementsAre("NEW", "OLD"));
}

// Where the system has no unnamed files, a hidden temporary beside the file takes their place
// and is gone afterwards, also when the writing failed.
TEST_F(TextFileTest, WithoutUnnamedFilesAHiddenTemporaryIsUsedAndRemoved) {
  FailingFileSystem named;
  named.refuseUnnamedFiles();
  directory.write("OLD", "old");
  EXPECT_EQ(replaceFile(named, directory.file("OLD"), "replaced"), 0);
  EXPECT_EQ(createFileExclusively(named, directory.file("NEW"), "created"), 0);
  EXPECT_THAT(named.steps(), ::testing::Contains("create"));
  // Counting starts again at this call and from 1. Step 8 is the write, as the list below shows;
  // the close and the unlink after it are the clean-up.
  named.failStep(8, ENOSPC);
  EXPECT_EQ(replaceFile(named, directory.file("OLD"), "lost"), ENOSPC);
  EXPECT_THAT(named.steps(),
              ElementsAre("open for writing", "status", "close", "resolve path", "create",
                          "set mode", "set owner", "write", "close", "unlink"));
  // The failed third write, "lost", must leave the result of the earlier replacement.
  EXPECT_EQ(directory.read("OLD"), "replaced");
  EXPECT_EQ(directory.read("NEW"), "created");
  EXPECT_THAT(directory.entries(), UnorderedElementsAre("NEW", "OLD"));
}

// Saves, reports and the configuration are refused on anything but a regular file, except that a
// character device is written in place; none of them blocks.
// A sync that a signal interrupts (EINTR, on a network or user-space file system) is tried
// again: the file is placed, not reported as a failed device.
TEST_F(TextFileTest, AnInterruptedSyncIsTriedAgain) {
  FailingFileSystem failing;
  directory.write("OLD", "old");
  // OLD exists before this run as before the next, so both take the same steps and their lists can
  // be compared.
  ASSERT_EQ(replaceFile(failing, directory.file("OLD"), "first"), 0);
  std::vector<std::string> steps = failing.steps();
  auto sync = std::find(steps.begin(), steps.end(), "sync");
  ASSERT_NE(sync, steps.end());
  // The offset in the vector is from 0 and failStep counts from 1, so the first sync is the one
  // interrupted.
  failing.failStep(static_cast<std::size_t>(sync - steps.begin()) + 1, EINTR);
  EXPECT_EQ(replaceFile(failing, directory.file("OLD"), "second"), 0);
  EXPECT_EQ(directory.read("OLD"), "second");
  // The expected list is the undisturbed run with one more sync: the interrupted call is recorded,
  // then its repetition.
  steps.insert(sync, "sync");
  EXPECT_EQ(failing.steps(), steps);
}

TEST_F(TextFileTest, ReplaceRefusesSpecialFilesButWritesToACharacterDevice) {
  // Nobody reads this fifo, so an open for writing that waited for a reader would hang the test.
  ASSERT_EQ(::mkfifo(directory.file("fifo").c_str(), 0600), 0);
  fs::create_directory(directory.file("dir"));
  EXPECT_EQ(replaceFile(files, directory.file("fifo"), "x"), NOT_A_REGULAR_FILE);
  EXPECT_EQ(replaceFile(files, directory.file("dir"), "x"), EISDIR);
  EXPECT_EQ(replaceFile(files, "/dev/null", "x"), 0);
  // /dev/full answers each write with ENOSPC, which shows that the bytes really go to the device
  // and that its error comes back.
  EXPECT_EQ(replaceFile(files, "/dev/full", "x"), ENOSPC);
  EXPECT_TRUE(fs::is_fifo(directory.file("fifo")));
  EXPECT_THAT(directory.entries(), UnorderedElementsAre("fifo", "dir"));
}

TEST_F(TextFileTest, ExclusiveCreationNeverReplacesNorFollowsWhatStandsAtTheName) {
  directory.write("FILE", "mine");
  fs::create_symlink(directory.file("FILE"), directory.file("LINK"));
  fs::create_symlink(directory.file("NOWHERE"), directory.file("DANGLING"));
  fs::create_directory(directory.file("DIR"));
  // A link counts as taken whether or not its target exists, and a directory gives EEXIST like the
  // rest.
  for (const char* name : {"FILE", "LINK", "DANGLING", "DIR"}) {
    EXPECT_EQ(createFileExclusively(files, directory.file(name), "recovered"), EEXIST) << name;
  }
  EXPECT_EQ(directory.read("FILE"), "mine");
  EXPECT_TRUE(fs::is_symlink(directory.file("LINK")));
  EXPECT_TRUE(fs::is_symlink(directory.file("DANGLING")));
  // Creating a file through the dangling link would have made this one.
  EXPECT_FALSE(fs::exists(directory.file("NOWHERE")));
  EXPECT_EQ(createFileExclusively(files, directory.file("FRESH"), "recovered"), 0);
  EXPECT_EQ(directory.read("FRESH"), "recovered");
  EXPECT_THAT(directory.entries(),
              UnorderedElementsAre("FILE", "LINK", "DANGLING", "DIR", "FRESH"));
}

TEST_F(TextFileTest, RecreationRemovesALinkAtTheNameInsteadOfFollowingIt) {
  directory.write("VICTIM", "someone else's");
  fs::create_symlink(directory.file("VICTIM"), directory.file("RESULTS"));
  fs::create_symlink(directory.file("ELSEWHERE"), directory.file("DANGLING"));
  EXPECT_EQ(recreateFile(files, directory.file("RESULTS"), "results"), 0);
  // The unlink takes away the link itself, so it does not matter that its target is missing.
  EXPECT_EQ(recreateFile(files, directory.file("DANGLING"), "results"), 0);
  EXPECT_FALSE(fs::is_symlink(directory.file("RESULTS")));
  EXPECT_FALSE(fs::is_symlink(directory.file("DANGLING")));
  EXPECT_EQ(directory.read("RESULTS"), "results");
  EXPECT_EQ(directory.read("VICTIM"), "someone else's");
  EXPECT_FALSE(fs::exists(directory.file("ELSEWHERE")));
  EXPECT_EQ(recreateFile(files, directory.file("RESULTS"), "again"), 0);
  EXPECT_EQ(directory.read("RESULTS"), "again");
  fs::create_directory(directory.file("DIR"));
  // On Linux, unlink refuses a directory with EISDIR. recreateFile passes on any unlink error but
  // ENOENT, so it stops before creating anything.
  EXPECT_EQ(recreateFile(files, directory.file("DIR"), "x"), EISDIR);
}

TEST_F(TextFileTest, AReportTakesTheOldFilesPlaceOnlyWhenClosedComplete) {
  directory.write("REPORT", "old report");
  {
    // The inner block destroys the writer without a close. "half" and its line end are 6 bytes,
    // far below the 4096 that cause a write, so they never leave the buffer.
    TextFileWriter dropped(files);
    ASSERT_EQ(dropped.open(directory.file("REPORT")), 0);
    EXPECT_EQ(dropped.writeLine("half"), 0);
    EXPECT_EQ(directory.read("REPORT"), "old report");
  }
  EXPECT_EQ(directory.read("REPORT"), "old report") << "a writer never closed leaves no trace";

  FailingFileSystem failing;
  TextFileWriter report(failing);
  ASSERT_EQ(report.open(directory.file("REPORT")), 0);
  EXPECT_THAT(failing.steps(), ElementsAre("open for writing", "status", "close", "resolve path",
                                           "open unnamed", "set mode", "set owner"));
  // The count starts anew, so step 1 is the next call made: the buffer write inside writeLine.
  failing.failStep(1, ENOSPC);
  // 5000 characters and CR LF make 5002 bytes, more than the 4096 of the buffer, so this line is
  // written at once and meets the failure.
  EXPECT_EQ(report.writeLine(std::string(5000, 'x')), ENOSPC);
  // After a failed write the line is dropped and 0 returned, so a caller hears of the failure
  // once.
  EXPECT_EQ(report.writeLine("the rest"), 0);
  EXPECT_EQ(report.close(), 0) << "the failure was told when it happened";
  EXPECT_EQ(directory.read("REPORT"), "old report");

  // The same writer is used again: open clears the buffer and the mark of the failed write, so the
  // earlier failure does not spoil this report.
  ASSERT_EQ(report.open(directory.file("REPORT")), 0);
  EXPECT_EQ(report.writeLine("new"), 0);
  EXPECT_EQ(report.close(), 0);
  EXPECT_EQ(directory.read("REPORT"), "new\r\n\x1A");
  // Neither the dropped report nor the failed one has left a temporary file.
  EXPECT_THAT(directory.entries(), ElementsAre("REPORT"));
}

}  // namespace
