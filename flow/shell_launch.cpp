#include "flow/shell_launch.h"

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "flow/foreground_job.h"

extern char** environ;

namespace {

// Start-up files that give the interpreter an EXIT that leaves it, after the user's own set-up.
constexpr std::string_view BASH_STARTUP =
    "if [ -f ~/.bashrc ]; then . ~/.bashrc; fi\n"
    "alias EXIT=exit\n";
// Read through ENV; the user's own ENV file, if any, is passed on in LENDAXIS_USER_ENV and put
// back in place for the shells started from this one.
constexpr std::string_view POSIX_STARTUP =
    "if [ -n \"${LENDAXIS_USER_ENV-}\" ]; then\n"
    "  ENV=$LENDAXIS_USER_ENV; export ENV; unset LENDAXIS_USER_ENV\n"
    "  if [ -r \"$ENV\" ]; then . \"$ENV\"; fi\n"
    "else\n"
    "  unset ENV\n"
    "fi\n"
    "alias EXIT=exit\n";

enum class ShellFamily { Bash, Posix, Other };

ShellFamily shellFamily(std::string_view path) {
  std::string_view name = path.substr(path.find_last_of('/') + 1);
  if (name == "bash") return ShellFamily::Bash;
  for (std::string_view posix : {"sh", "dash", "ash", "ksh", "ksh93", "mksh", "lksh", "pdksh",
                                 "oksh", "yash", "posh", "busybox"}) {
    if (name == posix) return ShellFamily::Posix;
  }
  return ShellFamily::Other;
}

// A start-up file in the temporary directory, removed when it goes out of scope.
struct StartupFile {
  std::string path;
  StartupFile(const StartupFile&) = delete;
  StartupFile& operator=(const StartupFile&) = delete;
  StartupFile(FileSystem& files, std::string_view text) : files_(files) {
    const char* directory = std::getenv("TMPDIR");
    std::string name =
        std::string(directory && *directory ? directory : "/tmp") + "/lendaxis-shell-XXXXXX";
    int fd = -1;
    if (files.createUnique(name, fd) != 0) return;
    std::size_t count = 0;
    bool written = files.write(fd, text, count) == 0 && count == text.size();
    files.close(fd);
    if (written) {
      path = name;
    } else {
      files.unlink(name);
    }
  }
  ~StartupFile() {
    if (!path.empty()) files_.unlink(path);
  }

 private:
  FileSystem& files_;
};

// The inherited environment with the entries for `names` replaced by `additions`.
std::vector<std::string> childEnvironment(std::initializer_list<std::string_view> names,
                                          const std::vector<std::string>& additions) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    std::string_view text = *entry;
    bool replaced = false;
    for (std::string_view name : names) {
      replaced = replaced || (text.size() > name.size() && text.substr(0, name.size()) == name &&
                              text[name.size()] == '=');
    }
    if (!replaced) entries.emplace_back(text);
  }
  entries.insert(entries.end(), additions.begin(), additions.end());
  return entries;
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> list;
  list.reserve(texts.size() + 1);
  for (std::string& text : texts) list.push_back(text.data());
  list.push_back(nullptr);
  return list;
}

// Starts the interpreter with an argument vector (nothing passes through a command line) as a
// job of its own in the terminal's foreground, and waits for it. A quit signal sent to this process
// meanwhile is ignored, so that it cannot leave the interpreter behind. False when the interpreter
// could not be started.
bool runInterpreter(FileSystem& files, Processes& processes, const std::string& shellPath) {
  ShellFamily family = shellFamily(shellPath);
  std::vector<std::string> arguments{shellPath};
  std::vector<std::string> environment = childEnvironment({}, {});
  std::optional<StartupFile> startup;
  if (family == ShellFamily::Bash) {
    startup.emplace(files, BASH_STARTUP);
    if (!startup->path.empty()) arguments.insert(arguments.end(), {"--rcfile", startup->path});
  } else if (family == ShellFamily::Posix) {
    startup.emplace(files, POSIX_STARTUP);
    if (!startup->path.empty()) {
      const char* userEnv = std::getenv("ENV");
      std::vector<std::string> additions{"ENV=" + startup->path};
      if (userEnv != nullptr && *userEnv != '\0') {
        additions.push_back(std::string("LENDAXIS_USER_ENV=") + userEnv);
      }
      environment = childEnvironment({"ENV", "LENDAXIS_USER_ENV"}, additions);
    }
  }
  arguments.push_back("-i");  // interactive even when the input is not a terminal

  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction previousQuit {};
  bool quitIgnored = processes.setSignalAction(SIGQUIT, ignore, previousQuit) == 0;
  std::vector<char*> argv = pointers(arguments);
  std::vector<char*> envp = pointers(environment);
  bool started = runForegroundJob(files, processes, shellPath, argv.data(), envp.data());
  struct sigaction replaced {};
  if (quitIgnored) processes.setSignalAction(SIGQUIT, previousQuit, replaced);
  return started;
}

}  // namespace

std::string interpreterPath() {
  const char* shell = std::getenv("SHELL");
  return shell != nullptr && *shell != '\0' ? shell : "/bin/sh";
}

bool launchShell(FileSystem& files, Processes& processes) {
  return runInterpreter(files, processes, interpreterPath());
}
