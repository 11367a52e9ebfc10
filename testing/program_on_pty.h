#pragma once
// The built program on a pseudo-terminal, each test in an empty directory of its own with HOME
// and TMPDIR inside it. For the test programs only: they name the binary in LENDAXIS_BINARY.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "testing/pty_session.h"
#include "testing/scratch_directory.h"

inline const std::string BANNER_TITLE = " L E N D A X I S";
inline const std::string WELCOME = " WELCOME TO LENDAXIS";
inline const std::string MENU_PROMPT = " Please enter selection . . . ";
// Where an interrupted program keeps a plan that was never saved.
inline const std::string RECOVERY_FILE = "LENDAXIS-RECOVERED.INP";

// A file's bytes; empty where it cannot be read.
inline std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class ProgramOnPty : public ::testing::Test {
 protected:
  ProgramOnPty() : directory(scratch.path()) {
    std::filesystem::create_directory(directory / "tmp");
  }

  PtySession& start(std::vector<std::string> environment = {}, bool pipeInput = false,
                    unsigned short columns = 80, unsigned short rows = 25) {
    environment.push_back("HOME=" + directory.string());
    environment.push_back("TMPDIR=" + (directory / "tmp").string());
    session = std::make_unique<PtySession>(
        LENDAXIS_BINARY, PtyOptions{directory.string(), environment, pipeInput, columns, rows});
    return *session;
  }

  // Past the banner and the welcome screen to the main menu.
  void toMainMenu(PtySession& pty) {
    ASSERT_TRUE(pty.waitForText(BANNER_TITLE));
    pty.send("\r");
    ASSERT_TRUE(pty.waitForText(WELCOME));
    pty.send("\r");
  }

  // L at the main menu and the plan file's name, until the main menu is back; the output's
  // length before the name was typed.
  std::size_t loadPlan(PtySession& pty, const std::string& fileName) {
    EXPECT_TRUE(pty.waitForText(MENU_PROMPT));
    pty.send("l");
    EXPECT_TRUE(pty.waitForText("FILENAME (or Q or *) --->  "));
    std::size_t loading = pty.output().size();
    pty.send(fileName + "\r");
    EXPECT_TRUE(pty.waitForText(MENU_PROMPT, loading));
    return loading;
  }

  ScratchDirectory scratch;
  std::filesystem::path directory;
  std::unique_ptr<PtySession> session;
};
