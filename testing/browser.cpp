/*
 * Looks up programs on PATH and runs the headless browser on a page in a scratch directory. The
 * path that browserPath finds goes back in through runBrowser's first argument; runBrowser builds
 * the command line, hands it to runCommand and returns what the browser printed.
 */
#include "testing/browser.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

#include "testing/command_run.h"

namespace fs = std::filesystem;

// The first match in PATH order wins. Empty entries, which a shell reads as the current directory,
// are skipped.
std::string onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    fs::path found = fs::path(dir) / program;
    if (!dir.empty() && ::access(found.c_str(), X_OK) == 0) return found.string();
  }
  return {};
}

std::string browserPath() {
  std::string browser = onPath("chromium");
  return browser.empty() ? onPath("chromium-browser") : browser;
}

std::string runBrowser(const std::string& browser, const ScratchDirectory& directory,
                       const std::string& action, const std::string& file, int width, int height) {
  // The process id keeps test processes that share a directory out of each other's profile.
  std::string profile = directory.file("profile-" + std::to_string(::getpid()));
  fs::create_directory(profile);
  std::vector<std::string> command = {
      browser,
      "--headless",
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--hide-scrollbars",
      "--user-data-dir=" + profile,
      "--window-size=" + std::to_string(width) + "," + std::to_string(height)};
  // The browser will not start as root without it; the program's users are not root.
  if (::geteuid() == 0) command.push_back("--no-sandbox");
  command.push_back(action);
  command.push_back("file://" + directory.file(file));
  // runCommand ends a browser that hangs after 10 s.
  CommandResult result = runCommand(command);
  // A later run in this process uses the same profile name, so removing it lets that run start
  // empty.
  fs::remove_all(profile);
  EXPECT_TRUE(result.exitedWith(0)) << action << ": " << result.err;
  return result.out;
}
