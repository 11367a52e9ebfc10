/*
 * Checks where a recovery file is put, under which name, and how a waiting one is found. The tests
 * that touch the disk build their own ScratchDirectory, and InDirectory makes it the current one
 * where relative names matter. Expected contents come from planFileBytes, which writeRecoveryFile
 * also uses, so the tests check that the bytes arrive and not the plan format itself. One test
 * uses a FailingFileSystem to make a chosen step fail.
 */
#include "files/recovery_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "analysis/plan_contents.h"
#include "files/real_file_system.h"
#include "testing/failing_file_system.h"
#include "testing/scratch_directory.h"
#include "testing/worked_example.h"

namespace {

namespace fs = std::filesystem;

// Any plan will do; this one has been typed in.
LoanPlan typedPlan() {
  return workedExampleOne();
}

// Lists entries of every kind without following links, so a dangling link or a leftover temporary
// shows up too.
std::set<std::string> namesIn(const std::string& directory) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// The current directory for the length of a test.
class InDirectory {
 public:
  // The old directory is stored before the change. Declare an InDirectory after its
  // ScratchDirectory: it is then destroyed first, and the process has left the directory when the
  // scratch destructor runs.
  explicit InDirectory(const std::string& directory) : previous_(fs::current_path()) {
    fs::current_path(directory);
  }
  ~InDirectory() { fs::current_path(previous_); }

 private:
  fs::path previous_;
};

TEST(RecoveryFile, NamesCountFromTheSecond) {
  EXPECT_EQ(recoveryFileName(1), "LENDAXIS-RECOVERED.INP");
  EXPECT_EQ(recoveryFileName(2), "LENDAXIS-RECOVERED-2.INP");
  EXPECT_EQ(recoveryFileName(17), "LENDAXIS-RECOVERED-17.INP");
}

// What stands in the default path before, and the name the plan must get.
struct TakenCase {
  const char* name;
  bool file, link, danglingLink;  // at the first name: a file; at the first or the second: links
  const char* expected;
};

TEST(RecoveryFile, GoesToTheFirstFreeNameAndLeavesWhatStandsThereAlone) {
  // In the last row the first two names are both held by links, so the plan must get number 3.
  const TakenCase cases[] = {
      {"nothing there", false, false, false, "LENDAXIS-RECOVERED.INP"},
      {"an older recovery file", true, false, false, "LENDAXIS-RECOVERED-2.INP"},
      {"a link to another file", false, true, false, "LENDAXIS-RECOVERED-2.INP"},
      {"a link, then a dangling link", false, true, true, "LENDAXIS-RECOVERED-3.INP"},
  };
  const std::string bytes = planFileBytes(typedPlan());
  for (const TakenCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory scratch;
    if (c.file) scratch.write("LENDAXIS-RECOVERED.INP", "old plan");
    if (c.link) {
      scratch.write("elsewhere", "someone else's");
      fs::create_symlink(scratch.file("elsewhere"), scratch.file("LENDAXIS-RECOVERED.INP"));
    }
    // A dangling link must count as a taken name. Following it would create the file "nothing",
    // which is checked for below.
    if (c.danglingLink) {
      fs::create_symlink(scratch.file("nothing"), scratch.file("LENDAXIS-RECOVERED-2.INP"));
    }
    // Taken once the case is set up, so that the plan's file is the only entry the call may add.
    std::set<std::string> before = namesIn(scratch.path());

    RecoveryOutcome outcome = writeRecoveryFile(realFileSystem(), typedPlan(), scratch.path());
    EXPECT_EQ(outcome.path, scratch.file(c.expected));
    EXPECT_EQ(scratch.read(c.expected), bytes);
    std::set<std::string> after = before;
    after.insert(c.expected);
    EXPECT_EQ(namesIn(scratch.path()), after) << "a temporary file was left";
    if (c.file) {
      EXPECT_EQ(scratch.read("LENDAXIS-RECOVERED.INP"), "old plan");
    }
    if (c.link) {
      EXPECT_EQ(scratch.read("elsewhere"), "someone else's");
    }
    if (c.danglingLink) {
      EXPECT_FALSE(scratch.exists("nothing")) << "the link was followed";
    }
  }
}

TEST(RecoveryFile, TheCurrentDirectoryWhenTheDefaultPathCannotTakeIt) {
  ScratchDirectory current;
  InDirectory in(current.path());
  // The directory "missing" does not exist, so the first attempt fails with something other than
  // EEXIST and the second goes to the current directory. The name found there is relative, and
  // absolutePath completes it.
  RecoveryOutcome outcome =
      writeRecoveryFile(realFileSystem(), typedPlan(), current.file("missing/"));
  EXPECT_EQ(outcome.path, current.file("LENDAXIS-RECOVERED.INP")) << "named absolutely";
  EXPECT_EQ(current.read("LENDAXIS-RECOVERED.INP"), planFileBytes(typedPlan()));
}

TEST(RecoveryFile, ARelativeDefaultPathIsNamedAbsolutely) {
  ScratchDirectory current;
  fs::create_directory(current.file("loans"));
  InDirectory in(current.path());
  RecoveryOutcome outcome = writeRecoveryFile(realFileSystem(), typedPlan(), "loans/");
  EXPECT_EQ(outcome.path, current.file("loans/LENDAXIS-RECOVERED.INP"));
  EXPECT_EQ(current.read("loans/LENDAXIS-RECOVERED.INP"), planFileBytes(typedPlan()));
}

TEST(RecoveryFile, ARelativeNameStaysRelativeWhenTheCurrentDirectoryIsUnknown) {
  ScratchDirectory current;
  fs::create_directory(current.file("loans"));
  InDirectory in(current.path());
  FailingFileSystem files;
  // This first run, with no failure wanted, records the steps, so the position of the "current
  // directory" step is looked up and not written into the test.
  files.failStep(0, 0);
  writeRecoveryFile(files, typedPlan(), "loans/");
  const std::vector<std::string> steps = files.steps();
  auto asked = std::find(steps.begin(), steps.end(), "current directory");
  ASSERT_NE(asked, steps.end());
  // The first run's file must go, or the second run would find its name taken, move on to number 2
  // and go through other steps.
  fs::remove(current.file("loans/LENDAXIS-RECOVERED.INP"));
  // failStep counts from 1 and the offset in the vector from 0, hence the added 1.
  files.failStep(static_cast<std::size_t>(asked - steps.begin()) + 1, ENOENT);
  RecoveryOutcome outcome = writeRecoveryFile(files, typedPlan(), "loans/");
  // The plan was written, so failing to learn the current directory is no error; only the name
  // stays relative.
  EXPECT_EQ(outcome.error, 0);
  EXPECT_EQ(outcome.path, "loans/LENDAXIS-RECOVERED.INP");
  EXPECT_EQ(current.read("loans/LENDAXIS-RECOVERED.INP"), planFileBytes(typedPlan()));
}

TEST(RecoveryFile, NowhereToGoGivesTheError) {
  ScratchDirectory current;
  // An immutable directory accepts no new entries. Where the flag cannot be set, the test has
  // nothing to check.
  if (!setImmutable(current.path(), true)) GTEST_SKIP() << "no immutable directories here";
  {
    InDirectory in(current.path());
    RecoveryOutcome outcome =
        writeRecoveryFile(realFileSystem(), typedPlan(), current.file("missing/"));
    EXPECT_EQ(outcome.path, "");
    // This is the error of the second attempt, in the immutable current directory, not the one the
    // missing directory gave. The checks are EXPECT and not ASSERT, because a fatal one would
    // return before the flag is taken off again.
    EXPECT_EQ(outcome.error, EPERM);
  }
  // The flag has to be off before `current` is destroyed, since an immutable directory cannot be
  // removed.
  setImmutable(current.path(), false);
}

struct WaitingCase {
  const char* name;
  std::vector<std::string> inCurrent;  // names ending in "/" are directories
  std::vector<std::string> inLoans;
  const char* defaultPath;  // "@" stands for the current directory's absolute name
  const char* shown;        // "@" likewise
  bool needsPath;
};

TEST(RecoveryFile, AWaitingOneIsFoundInTheDefaultPathThenTheCurrentDirectory) {
  // In "a directory is none" the second name is no match either: recoveryFileName(2) gives "-2",
  // never "-02". In the last row the file is found through the default path itself, so the bare
  // name is enough and needsPath stays false.
  const WaitingCase cases[] = {
      {"none", {"LOAN.INP"}, {}, "", "", false},
      {"the lowest number",
       {"LENDAXIS-RECOVERED-3.INP", "LENDAXIS-RECOVERED-2.INP"},
       {},
       "",
       "LENDAXIS-RECOVERED-2.INP",
       false},
      {"a directory is none",
       {"LENDAXIS-RECOVERED.INP/", "LENDAXIS-RECOVERED-02.INP"},
       {},
       "",
       "",
       false},
      {"the default path first",
       {"LENDAXIS-RECOVERED.INP"},
       {"LENDAXIS-RECOVERED-4.INP"},
       "loans/",
       "LENDAXIS-RECOVERED-4.INP",
       false},
      {"else the current directory",
       {"LENDAXIS-RECOVERED.INP"},
       {},
       "loans/",
       "@LENDAXIS-RECOVERED.INP",
       true},
      {"a default path that cannot be read",
       {"LENDAXIS-RECOVERED.INP"},
       {},
       "missing/",
       "@LENDAXIS-RECOVERED.INP",
       true},
      {"the current directory as the default path",
       {"LENDAXIS-RECOVERED.INP"},
       {},
       "@",
       "LENDAXIS-RECOVERED.INP",
       false},
  };
  for (const WaitingCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory current;
    fs::create_directory(current.file("loans"));
    for (const std::string& name : c.inCurrent) {
      if (name.back() == '/') {
        fs::create_directory(current.file(name));
      } else {
        current.write(name, "plan");
      }
    }
    for (const std::string& name : c.inLoans) current.write("loans/" + name, "plan");
    InDirectory in(current.path());
    // Read back from the process after entering, because findWaitingRecovery builds its name from
    // the current directory, which may be spelled differently from a scratch path that runs
    // through a link.
    std::string absolute = fs::current_path().string() + "/";
    // "@" alone becomes the directory with its closing slash, as a default path needs;
    // "@LENDAXIS-RECOVERED.INP" becomes the file's absolute name.
    auto withCurrent = [&](std::string text) {
      return !text.empty() && text.front() == '@' ? absolute + text.substr(1) : text;
    };
    WaitingRecovery waiting = findWaitingRecovery(realFileSystem(), withCurrent(c.defaultPath));
    EXPECT_EQ(waiting.name, withCurrent(c.shown));
    EXPECT_EQ(waiting.needsPath, c.needsPath);
  }
}

}  // namespace
