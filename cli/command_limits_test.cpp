// The command line under the limits of ulimit, set in the child that runs the real program:
// past the file size limit (-f) a write fails with the disk-full message and status 1, as the
// interactive program says it, instead of the signal ending the command without a word; without
// a process to spare (-u) an output that replaces a file names that cause and keeps the old
// file; with descriptors short (-n) report reads its plans one at a time, whole.

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "file_screens/plan_file.h"
#include "testing/command_run.h"
#include "testing/plan_builder.h"
#include "testing/scratch_directory.h"

namespace {

const std::string DISK_FULL = "It appears that your disk drive may be full.\n";

struct LimitCase {
  const char* name;
  int resource;  // RLIMIT_FSIZE, RLIMIT_NPROC or RLIMIT_NOFILE
  rlim_t limit;
  std::vector<std::string> arguments;
  int status;
  std::string err;             // the whole of standard error; for status 0, none
  bool standardOutputToAFile;  // STDOUT.TXT, not a pipe
};

// Only the standard streams open, the user an ordinary one (whom limits of processes bind; root
// they do not), and the limit set.
bool limited(const LimitCase& c) {
  for (int descriptor = 3; descriptor < 1024; ++descriptor) ::close(descriptor);
  if (c.standardOutputToAFile) {
    int file = ::open("STDOUT.TXT", O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (file < 0 || ::dup2(file, STDOUT_FILENO) < 0) return false;
    ::close(file);
  }
  if (::geteuid() == 0) {
    constexpr uid_t NOBODY = 65534;
    if (::setgroups(0, nullptr) != 0 || ::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0) {
      return false;
    }
  }
  // The leak check at the end of a sanitized build starts a thread, which the limit of
  // processes refuses.
  std::string sanitizer = "detect_leaks=0";
  if (const char* options = std::getenv("ASAN_OPTIONS")) sanitizer = options + (":" + sanitizer);
  ::setenv("ASAN_OPTIONS", sanitizer.c_str(), 1);
  rlimit limit{c.limit, c.limit};
  return ::setrlimit(c.resource, &limit) == 0;
}

// Each limit on the commands that write a file, and on report over many plans.
std::vector<LimitCase> limitCases(const std::vector<std::string>& plans) {
  std::vector<std::string> many = {"report", "--format", "csv"};
  many.insert(many.end(), plans.begin(), plans.end());
  std::vector<std::string> manyToFile = many;
  manyToFile.insert(manyToFile.end(), {"-o", "OUT.TXT"});
  return {
      {"-f, report -o",
       RLIMIT_FSIZE,
       1024,
       {"report", "PLAN1.INP", "-o", "OUT.TXT"},
       1,
       "lendaxis: OUT.TXT: " + DISK_FULL,
       false},
      {"-f, report to a file",
       RLIMIT_FSIZE,
       1024,
       {"report", "PLAN1.INP"},
       1,
       "lendaxis: standard output: " + DISK_FULL,
       true},
      {"-f, compare -o",
       RLIMIT_FSIZE,
       1024,
       {"compare", "PLAN1.INP", "PLAN2.INP", "-o", "OUT.TXT"},
       1,
       "lendaxis: OUT.TXT: " + DISK_FULL,
       false},
      {"-f, offers -o",
       RLIMIT_FSIZE,
       1024,
       {"offers", "PLAN1.INP", "PLAN2.INP", "-o", "OUT.TXT"},
       1,
       "lendaxis: OUT.TXT: " + DISK_FULL,
       false},
      {"-f, plan -o",
       RLIMIT_FSIZE,
       1024,
       {"plan", "--from", "PLAN1.INP", "-o", "OUT.TXT"},
       1,
       "lendaxis: OUT.TXT: " + DISK_FULL,
       false},
      {"-u, report -o",
       RLIMIT_NPROC,
       1,
       {"report", "PLAN1.INP", "-o", "OUT.TXT"},
       1,
       "lendaxis: OUT.TXT: cannot start a process: Resource temporarily unavailable\n",
       false},
      {"-u, report of many plans -o", RLIMIT_NPROC, 1, manyToFile, 1,
       "lendaxis: OUT.TXT: cannot start a process: Resource temporarily unavailable\n", false},
#ifndef __SANITIZE_ADDRESS__
      // (The sanitizers' runtime takes descriptors of its own, a pipe at each check of a
      // pointer, which this limit leaves no room for.)
      {"-n, report of many plans", RLIMIT_NOFILE, 4, many, 0, "", false},
#endif
  };
}

TEST(CommandLimits, EndHonestly) {
  ScratchDirectory directory;
  // The ordinary user writes there too.
  ASSERT_EQ(::chmod(directory.path().c_str(), 0777), 0);
  std::vector<std::string> plans;
  for (int i = 0; i < 200; ++i) {
    std::string name = "PLAN" + std::to_string(i) + ".INP";
    directory.write(name, planFileBytes(PlanBuilder("PLAN " + std::to_string(i))
                                            .years(30)
                                            .principal(200000 + 1000.0f * float(i))
                                            .rate(5 + 0.01f * float(i))
                                            .plan()));
    plans.push_back(name);
  }
  const std::vector<LimitCase> cases = limitCases(plans);
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    directory.write("OUT.TXT", "the old file");
    ASSERT_EQ(::chmod(directory.file("OUT.TXT").c_str(), 0666), 0);
    std::vector<std::string> unlimitedArguments = c.arguments;
    unlimitedArguments.insert(unlimitedArguments.begin(), LENDAXIS_BINARY);
    CommandResult unlimited = runCommand(unlimitedArguments, {}, directory.path());
    ASSERT_TRUE(unlimited.exitedWith(0)) << unlimited.err;
    directory.write("OUT.TXT", "the old file");

    CommandResult run =
        runCommand(unlimitedArguments, {}, directory.path(), [&] { return limited(c); });
    EXPECT_TRUE(run.exitedWith(c.status)) << run.status;
    EXPECT_EQ(run.err, c.err);
    if (c.status == 0) {
      EXPECT_EQ(run.out, unlimited.out);
    } else {
      EXPECT_EQ(directory.read("OUT.TXT"), "the old file");
    }
  }
  ::chmod(directory.path().c_str(), 0700);
}

}  // namespace
