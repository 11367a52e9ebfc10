/*
 * Runs a program as a child on a pseudo-terminal and lets a test type to it, read its output and
 * wait for its end. The constructor opens the terminal, merges the environment and forks. From
 * then on output_ grows only through readOutput, which both waits call in a loop until their
 * deadline, so output() shows what those waits have read so far. A descriptor set to -1 is closed
 * or was never opened, and the other methods and the destructor go by that.
 */
#include "testing/pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "testing/child_process.h"

extern char** environ;

namespace {

// The inherited environment with the changes; a later change of a name wins over an earlier one.
std::vector<std::string> mergedEnvironment(const std::vector<std::string>& changes) {
  // The name is compared with its "=", so a change of TERM leaves TERMINFO alone. Each change must
  // hold an "=": without one, npos + 1 wraps to 0 and the empty name matches every entry.
  auto named = [](std::string_view entry, const std::string& change) {
    std::string_view name = std::string_view(change).substr(0, change.find('=') + 1);
    return entry.substr(0, name.size()) == name;
  };
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    bool replaced = false;
    for (const std::string& change : changes) replaced = replaced || named(*entry, change);
    if (!replaced) entries.emplace_back(*entry);
  }
  // Only the last change of a name is kept: with "TERM=xterm" from the defaults and "TERM=dumb"
  // from the caller, the first finds the second after it and is dropped.
  for (std::size_t i = 0; i < changes.size(); ++i) {
    bool later = false;
    for (std::size_t j = i + 1; j < changes.size(); ++j)
      later = later || named(changes[j], changes[i]);
    if (!later) entries.push_back(changes[i]);
  }
  return entries;
}

}  // namespace

PtySession::PtySession(const std::string& binary, const PtyOptions& options) {
  winsize size{};
  size.ws_row = options.rows;
  size.ws_col = options.columns;
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
    throw std::runtime_error("openpty failed");
  }
  // Read before the fork, while the program cannot have changed the mode yet.
  tcgetattr(slave_, &initialMode_);
  int pipeEnds[2] = {-1, -1};
  if (options.pipeInput && pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");

  std::vector<std::string> changes = {"TERM=xterm", "COLORTERM=", "NO_COLOR="};
  changes.insert(changes.end(), options.environment.begin(), options.environment.end());
  std::vector<std::string> environment = mergedEnvironment(changes);
  std::vector<char*> envp;
  // envp points into the strings of environment, which must stay unchanged until execve.
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string program = binary;
  char* argv[] = {program.data(), nullptr};

  child_ = fork();
  if (child_ < 0) throw std::runtime_error("fork failed");
  if (child_ == 0) {
    // A session leader without a controlling terminal is what TIOCSCTTY needs, so setsid comes
    // first. It also makes the child's pid the id of its session.
    setsid();
    ioctl(slave_, TIOCSCTTY, 0);
    dup2(options.pipeInput ? pipeEnds[0] : slave_, STDIN_FILENO);
    dup2(slave_, STDOUT_FILENO);
    dup2(slave_, STDERR_FILENO);
    // The child must not keep the master, or closing it in hangUp would not hang up the terminal,
    // nor the pipe's write end, or it would never see its input end. The test below spares the
    // standard descriptors and skips the -1 of an unused pipe.
    for (int fd : {master_, slave_, pipeEnds[0], pipeEnds[1]}) {
      if (fd > STDERR_FILENO) close(fd);
    }
    if (!options.workingDirectory.empty() && chdir(options.workingDirectory.c_str()) != 0) {
      // _exit leaves the parent's exit handlers and buffered output, copied by the fork,
      // untouched. Status 126 means the directory could not be entered, 127 that the program could
      // not be started.
      _exit(126);
    }
    execve(argv[0], argv, envp.data());
    _exit(127);
  }
  if (options.pipeInput) {
    close(pipeEnds[0]);
    inputPipe_ = pipeEnds[1];
  }
}

PtySession::~PtySession() {
  // Whatever the test's outcome: the program, and every process of its session that outlived it
  // (a job it started, in a group of its own).
  killSession(child_);
  // A child already reaped by waitForExit must not be waited for again, as its pid may belong to
  // another process by then.
  if (child_ > 0 && !exited_) {
    int status = 0;
    waitpid(child_, &status, 0);
  }
  for (int fd : {master_, slave_, inputPipe_}) {
    if (fd >= 0) close(fd);
  }
}

void PtySession::send(std::string_view bytes) {
  int fd = inputPipe_ >= 0 ? inputPipe_ : master_;
  while (!bytes.empty()) {
    // write may take only part of the bytes, so the loop goes on with the rest.
    ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("cannot send to the program");
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void PtySession::resize(unsigned short columns, unsigned short rows) {
  winsize size{};
  size.ws_row = rows;
  size.ws_col = columns;
  ioctl(master_, TIOCSWINSZ, &size);
}

void PtySession::closeInput() {
  if (inputPipe_ >= 0) close(inputPipe_);
  inputPipe_ = -1;
}

void PtySession::hangUp() {
  if (master_ >= 0) close(master_);
  master_ = -1;
}

bool PtySession::readOutput(std::chrono::milliseconds timeout) {
  if (master_ < 0) {
    poll(nullptr, 0, static_cast<int>(timeout.count()));  // hung up: only the time passes
    return false;
  }
  pollfd output{master_, POLLIN, 0};
  // Since slave_ stays open here, the program's end does not show as an end of file on the master;
  // the poll simply times out.
  if (poll(&output, 1, static_cast<int>(timeout.count())) <= 0) return false;
  char buffer[4096];
  ssize_t got = read(master_, buffer, sizeof buffer);
  if (got <= 0) return false;
  output_.append(buffer, static_cast<std::size_t>(got));
  return true;
}

bool PtySession::waitForText(std::string_view text, std::size_t from,
                             std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // The whole text after `from` is searched again after each read, so a match split between two
    // reads is found, and text already read needs no wait. Passing the output's size from before a
    // send keeps an earlier copy of a prompt from matching.
    if (output_.size() >= from && output_.find(text, from) != std::string::npos) return true;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    readOutput(left);
  }
}

std::optional<int> PtySession::waitForExit(std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    int status = 0;
    if (waitpid(child_, &status, WNOHANG) == child_) {
      exited_ = true;
      // What the program wrote just before it ended may still wait in the terminal, so it is
      // drained before the status is returned.
      while (readOutput(std::chrono::milliseconds(0))) {
      }
      return status;
    }
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    // This read serves as the pause between two checks and also keeps the terminal's buffer from
    // filling up, which would block the program in a write and keep it from ending.
    readOutput(std::chrono::milliseconds(10));
  }
}

termios PtySession::terminalMode() const {
  termios mode{};
  tcgetattr(slave_, &mode);
  return mode;
}

bool isRaw(const termios& mode) {
  return (mode.c_lflag & (ICANON | ECHO)) == 0 && (mode.c_lflag & ISIG) != 0 &&
         (mode.c_iflag & ICRNL) == 0;
}

bool sameMode(const termios& a, const termios& b) {
  // Control characters and line speeds are not compared.
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag &&
         a.c_cflag == b.c_cflag;
}
