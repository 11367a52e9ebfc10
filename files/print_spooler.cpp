/*
 * Finds a command on PATH and runs a spooler with a print job as its standard input. The whole job
 * is in a memory file before the child starts, so this process never has to feed a pipe while the
 * child reads.
 */
#include "files/print_spooler.h"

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
  // Writing leaves the file offset at the end, and the child shares that offset: without the
  // rewind it would read an empty job.
  if (writeAll(files, descriptor, job) != 0 || files.rewind(descriptor) != 0) {
    files.close(descriptor);
    return -1;
  }
  return descriptor;
}

}  // namespace

bool runSpooler(FileSystem& files, Processes& processes, const std::string& spooler,
                const std::string& job) {
  int input = jobInput(files, job);
  if (input < 0) return false;
  char name[] = "lp";
  char* arguments[] = {name, nullptr};
  // The signals the program ignores for its own writes are the spooler's to act on.
  SpawnRequest request{.path = spooler,
                       .argv = arguments,
                       .envp = environ,
                       .standardInput = input,
                       .outputDiscarded = true,
                       .defaultSignals = {SIGPIPE, SIGXFSZ}};
  pid_t child = 0;
  int failed = processes.spawn(request, child);
  // The child has its own copy of the descriptor by now, so this one is closed whether or not the
  // spawn succeeded.
  files.close(input);
  if (failed != 0) return false;
  pid_t changed = 0;
  int status = 0;
  int error;
  // A signal can interrupt the wait while the child still runs, so only EINTR repeats it.
  while ((error = processes.wait(child, 0, changed, status)) == EINTR) {
  }
  // The exit status means something only after a normal exit, so a child killed by a signal counts
  // as a failure.
  return error == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string findOnPath(FileSystem& files, std::string_view command) {
  const char* path = std::getenv("PATH");
  std::string directories = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  for (;;) {
    std::size_t end = directories.find(':', start);
    // For the last entry `end` is npos, and the huge length makes substr take the rest. "/a::/b"
    // yields "/a", "" and "/b", where the empty entry stands for the current directory.
    std::string directory = directories.substr(start, end - start);
    std::string candidate = (directory.empty() ? "." : directory) + "/" + std::string(command);
    if (files.checkExecutable(candidate) == 0) return candidate;
    if (end == std::string::npos) return "";
    start = end + 1;
  }
}
