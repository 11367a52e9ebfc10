// The built program killed (SIGKILL) at random moments while it saves a plan, writes a report
// file and writes the configuration at its exit: after every kill each of the three files is the
// old file or the new one, complete, and no temporary file is left beside them.
// LENDAXIS_KILL_SOAK_KILLS sets the number of kills (`make kill-soak` runs many), and
// LENDAXIS_KILL_SOAK_SEED replays the moments of a run, whose seed is printed.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "analysis/plan_contents.h"
#include "console/colour_schemes.h"
#include "files/configuration.h"
#include "testing/scratch_directory.h"
#include "testing/worked_example.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned long DEFAULT_KILLS = 200;
const std::vector<std::string> TARGETS = {"SAVED.INP", "REPORT.PRN", "LENDAXIS.CFG"};

unsigned long fromEnvironment(const char* name, unsigned long otherwise) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::strtoul(value, nullptr, 10) : otherwise;
}

// The keys of one run, from a pipe: past the banner and the welcome screen, the plan loaded,
// saved over SAVED.INP, reported into REPORT.PRN, the input file spec changed so that the
// configuration differs, and the exit.
std::string keysOfRun(int variant) {
  std::string v = std::to_string(variant);
  return "\r\r"
         "LPLAN" +
         v +
         ".INP\r"
         "SSAVED.INP\rR\r"
         "F\rREPORT.PRN\rR"
         "DI*.V" +
         v +
         "\rQ"
         "XY";
}

// Starts the program in `directory` with the keys on its standard input and its output thrown
// away; returns its process id.
pid_t startProgram(const std::string& directory, const std::string& keys) {
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return -1;
  pid_t child = ::fork();
  if (child == 0) {
    int null = ::open("/dev/null", O_WRONLY);
    ::dup2(pipeEnds[0], STDIN_FILENO);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    if (::chdir(directory.c_str()) != 0) ::_exit(127);
    ::execl(LENDAXIS_BINARY, LENDAXIS_BINARY, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipeEnds[0]);
  // The keys fit in the pipe at once; the program reads them as it goes.
  if (::write(pipeEnds[1], keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
    ADD_FAILURE() << "the keys did not fit in the pipe";
  }
  ::close(pipeEnds[1]);
  return child;
}

int waitFor(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

// Waits for the processes a killed program had started, which this one has adopted: a step the
// program handed to a helper process is finished before its files are looked at.
void waitForOrphans() {
  int status = 0;
  while (::waitpid(-1, &status, 0) > 0 || errno == EINTR) {
  }
}

TEST(KillSoak, EveryFileIsOldOrNewAndNoTemporaryIsLeft) {
  const unsigned long kills = fromEnvironment("LENDAXIS_KILL_SOAK_KILLS", DEFAULT_KILLS);
  const unsigned long seed = fromEnvironment("LENDAXIS_KILL_SOAK_SEED", std::random_device{}());
  std::cout << "kill soak: " << kills << " kills, seed " << seed << std::endl;

  // The orphans of the killed programs become this process's children.
  ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  ScratchDirectory directory;
  LoanPlan second = workedExampleOneInputs().title("The second plan").principal(95000).plan();
  directory.write("PLAN1.INP", planFileBytes(workedExampleOne()));
  directory.write("PLAN2.INP", planFileBytes(second));
  directory.write("SAVED.INP", "the first save");
  directory.write("REPORT.PRN", "the first report");
  directory.write("LENDAXIS.CFG", configurationBytes(readyMadeScheme(2), DirectorySettings{}));
  const std::vector<std::string> entries = directory.entries();

  // Each variant run whole once: the files it writes, and how long it takes.
  std::vector<std::string> written[3];
  Clock::duration longest{};
  for (int variant : {1, 2}) {
    Clock::time_point start = Clock::now();
    int status = waitFor(startProgram(directory.path(), keysOfRun(variant)));
    longest = std::max(longest, Clock::now() - start);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    for (const std::string& target : TARGETS) written[variant].push_back(directory.read(target));
  }
  ASSERT_NE(written[1], written[2]);

  std::mt19937 moments(static_cast<std::mt19937::result_type>(seed));
  std::uniform_int_distribution<long long> delay(
      0, std::chrono::duration_cast<std::chrono::microseconds>(longest).count());
  std::vector<int> replaced(TARGETS.size(), 0);
  for (unsigned long kill = 0; kill < kills; ++kill) {
    int variant = 1 + static_cast<int>(kill % 2);
    std::vector<std::string> old;
    for (const std::string& target : TARGETS) old.push_back(directory.read(target));
    pid_t child = startProgram(directory.path(), keysOfRun(variant));
    std::this_thread::sleep_for(std::chrono::microseconds(delay(moments)));
    ::kill(child, SIGKILL);
    waitFor(child);
    waitForOrphans();

    SCOPED_TRACE("kill " + std::to_string(kill + 1));
    ASSERT_EQ(directory.entries(), entries) << "a file was left beside the targets";
    for (std::size_t t = 0; t < TARGETS.size(); ++t) {
      std::string now = directory.read(TARGETS[t]);
      ASSERT_TRUE(now == old[t] || now == written[variant][t])
          << TARGETS[t] << " is neither the old file nor the new one: " << now.size() << " bytes";
      if (now != old[t]) ++replaced[t];
    }
  }
  std::cout << "kill soak: of " << kills << " kills, the new file stood at";
  for (std::size_t t = 0; t < TARGETS.size(); ++t) {
    std::cout << (t == 0 ? " " : ", ") << TARGETS[t] << " after " << replaced[t];
  }
  std::cout << "; a whole run takes "
            << std::chrono::duration_cast<std::chrono::microseconds>(longest).count() << " us"
            << std::endl;
}

}  // namespace
