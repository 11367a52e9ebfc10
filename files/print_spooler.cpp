#include "files/print_spooler.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "files/file_opening.h"

namespace {

// Writes the job to an anonymous file, which becomes lp's standard input; -1 on failure.
int jobInput(FileSystem& files, const std::string& job) {
  int descriptor = -1;
  if (files.createInMemory("lendaxis-print-job", descriptor) != 0) return -1;
  if (writeAll(files, descriptor, job) != 0 || files.rewind(descriptor) != 0) {
    files.close(descriptor);
    return -1;
  }
  return descriptor;
}

}  // namespace

bool runSpooler(FileSystem& files, const std::string& spooler, const std::string& job) {
  int input = jobInput(files, job);
  if (input < 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // The signals the program ignores for its own writes are the spooler's to act on.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGXFSZ);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  char name[] = "lp";
  char* arguments[] = {name, nullptr};
  pid_t child = 0;
  int failed = ::posix_spawn(&child, spooler.c_str(), &actions, &attributes, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  files.close(input);
  if (failed != 0) return false;
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string findOnPath(FileSystem& files, std::string_view command) {
  const char* path = std::getenv("PATH");
  std::string directories = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  for (;;) {
    std::size_t end = directories.find(':', start);
    std::string directory = directories.substr(start, end - start);
    std::string candidate = (directory.empty() ? "." : directory) + "/" + std::string(command);
    if (files.checkExecutable(candidate) == 0) return candidate;
    if (end == std::string::npos) return "";
    start = end + 1;
  }
}
