/*
 * Runs a command and gathers its exit status and both outputs, either as a child process over
 * pipes (runCommand) or inside this process through string streams (runCommandLineHere). Both fill
 * a CommandResult whose status has waitpid's form, so exitedWith serves either. One deadline of 10
 * s covers a child's output and its end.
 */
#include "testing/command_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <sstream>
#include <stdexcept>

#include "cli/command_line.h"

// A program ended by a signal gives false for every code.
bool CommandResult::exitedWith(int code) const {
  return WIFEXITED(status) && WEXITSTATUS(status) == code;
}

// argv[0] must be a path, since execv does not search PATH. `setUp` runs in the child after the
// directory change; if either fails the status is 126, and 127 means the program could not be
// started.
CommandResult runCommand(const std::vector<std::string>& argv, std::string_view input,
                         const std::string& workingDirectory, const std::function<bool()>& setUp) {
  int in[2], out[2], err[2];
  // The copies dup2 makes lose the close-on-exec flag, so the program keeps only those. Holding
  // the input's write end itself, it would never see the end of its input.
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  std::vector<std::string> arguments = argv;
  std::vector<char*> pointers;
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);

  pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    setpgid(0, 0);
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    // An ignored signal would stay ignored across exec.
    signal(SIGPIPE, SIG_DFL);
    if (!workingDirectory.empty() && chdir(workingDirectory.c_str()) != 0) _exit(126);
    if (setUp && !setUp()) _exit(126);
    execv(pointers[0], pointers.data());
    _exit(127);
  }
  setpgid(child, child);
  // While this process held the outputs' write ends, reading them would never reach the end.
  close(in[0]);
  close(out[1]);
  close(err[1]);

  // Feed the input and read both outputs together, so that no pipe fills up and blocks.
  CommandResult result;
  std::size_t written = 0;
  int inputEnd = in[1];
  // A blocking write larger than the pipe's free room could stall here while the child waits for
  // its output to be read.
  fcntl(inputEnd, F_SETFL, O_NONBLOCK);
  // A program that ends without reading all of its input must not end this one.
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &previous);
  if (input.empty()) {
    close(inputEnd);
    inputEnd = -1;
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int open = 2;
  while (open > 0 && std::chrono::steady_clock::now() < deadline) {
    // poll skips descriptors of -1, so closed ends can keep their places.
    pollfd waits[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {inputEnd, POLLOUT, 0}};
    if (poll(waits, 3, 100) < 0 && errno != EINTR) break;
    for (int i = 0; i < 2; ++i) {
      if (waits[i].fd < 0 || (waits[i].revents & (POLLIN | POLLHUP)) == 0) continue;
      char buffer[4096];
      ssize_t got = read(waits[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        (i == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(got));
      } else {
        close(waits[i].fd);
        (i == 0 ? out[0] : err[0]) = -1;
        --open;
      }
    }
    if (inputEnd >= 0 && (waits[2].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
      ssize_t sent = write(inputEnd, input.data() + written, input.size() - written);
      if (sent > 0) written += static_cast<std::size_t>(sent);
      // EAGAIN only means a full pipe, to be tried again on the next turn. Closing after the last
      // byte gives the program its end of input.
      if ((sent < 0 && errno != EAGAIN) || written == input.size()) {
        close(inputEnd);
        inputEnd = -1;
      }
    }
  }
  if (inputEnd >= 0) close(inputEnd);
  sigaction(SIGPIPE, &previous, nullptr);
  for (int fd : {out[0], err[0]}) {
    if (fd >= 0) close(fd);
  }
  // A program that closed its outputs but runs on is waited for until the deadline too.
  pid_t ended = 0;
  while ((ended = waitpid(child, &result.status, WNOHANG)) == 0 &&
         std::chrono::steady_clock::now() < deadline) {
    poll(nullptr, 0, 5);
  }
  // Also ends what the program left running in its group. After a missed deadline the status
  // reports SIGKILL, so exitedWith is false.
  killpg(child, SIGKILL);
  if (ended == child) return result;
  while (waitpid(child, &result.status, 0) < 0 && errno == EINTR) {
  }
  return result;
}

CommandResult runCommandLineHere(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "lendaxis");
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  std::ostringstream out, err;
  CommandResult result;
  int code = runCommandLine(static_cast<int>(argv.size()), argv.data(), out, err).value_or(-1);
  // Exit code 2 becomes 512, as waitpid stores it; no code at all becomes -1 and reads as 255.
  result.status = (code & 0xff) << 8;
  result.out = out.str();
  result.err = err.str();
  return result;
}
