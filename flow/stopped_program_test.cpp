// The program stopped by Ctrl-Z under a job-control shell: ended in the background at once with
// the plan kept, and after fg its screen drawn again, a screenful stop's notice included.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "help/messages.h"
#include "testing/program_on_pty.h"
#include "testing/typed_plan.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The program stopped by Ctrl-Z under a job-control shell.
class StoppedProgram : public ProgramOnPty {
 protected:
  // The program under a job-control shell, at the main menu after PLAN_KEYS (or where
  // `keysAtMenu` lead), stopped by Ctrl-Z; `stopped` is where the shell's "Stopped" begins in the
  // output.
  void stopAtMenu(std::size_t& stopped) {
    session = std::make_unique<PtySession>(
        "/bin/bash", PtyOptions{directory.string(), {"HOME=" + directory.string()}});
    PtySession& pty = *session;
    pty.send("echo sh''ell ready\r");
    ASSERT_TRUE(pty.waitForText("shell ready")) << pty.output();
    pty.send("stty -tostop; " + std::string(LENDAXIS_BINARY) + "\r");
    ASSERT_TRUE(pty.waitForText(BANNER_TITLE));
    pty.send(PLAN_KEYS);
    ASSERT_TRUE(pty.waitForText(MENU_PROMPT));
    std::size_t menu = pty.output().find(MENU_PROMPT);
    pty.send(keysAtMenu);
    ASSERT_TRUE(pty.waitForText(waitingAt, menu));
    std::size_t waiting = pty.output().find(waitingAt, menu);
    pty.send("\x1a");
    ASSERT_TRUE(pty.waitForText("Stopped", waiting));
    stopped = pty.output().find("Stopped", waiting);
  }

  std::string keysAtMenu;  // typed at the menu before Ctrl-Z, once `waitingAt` is shown
  std::string waitingAt = MENU_PROMPT;
};

// `kill %1` and `kill -HUP %1` (which send SIGCONT with the signal) end the program in the
// background at once, the plan kept, and leave the shell's terminal as it was.
TEST_F(StoppedProgram, EndsInTheBackgroundWithoutWaitingForFg) {
  for (auto [kill, ended] : {std::pair{"kill %1", "Terminated"}, {"kill -HUP %1", "Hangup"}}) {
    SCOPED_TRACE(kill);
    fs::remove(directory / RECOVERY_FILE);
    std::size_t stopped = 0;
    ASSERT_NO_FATAL_FAILURE(stopAtMenu(stopped));
    PtySession& pty = *session;
    pty.send(std::string(kill) + "\r");
    ASSERT_TRUE(pty.waitForText(message::RECOVERY_SAVED, stopped)) << pty.output().substr(stopped);
    // The shell tells of the job's end at a prompt after the end.
    bool told = false;
    for (int prompt = 0; prompt < 20 && !told; ++prompt) {
      pty.send("\r");
      told = pty.waitForText(ended, stopped, 250ms);
    }
    EXPECT_TRUE(told) << pty.output().substr(stopped);
    EXPECT_EQ(fileBytes(directory / RECOVERY_FILE), typedPlanBytes());
  }
}

// After Ctrl-Z and fg the screen the program was showing is drawn again at once, no key pressed.
TEST_F(StoppedProgram, DrawsItsScreenAgainAfterFg) {
  std::size_t stopped = 0;
  ASSERT_NO_FATAL_FAILURE(stopAtMenu(stopped));
  PtySession& pty = *session;
  pty.send("fg\r");
  ASSERT_TRUE(pty.waitForText(" TYPE NUMBER TO DISPLAY CURRENT INPUTS", stopped))
      << pty.output().substr(stopped);
  ASSERT_TRUE(pty.waitForText(MENU_PROMPT, stopped)) << pty.output().substr(stopped);
  // The menu still takes its keys.
  std::size_t redrawn = pty.output().size();
  pty.send("1");
  EXPECT_TRUE(pty.waitForText("Hit any key to continue", redrawn)) << pty.output().substr(redrawn);
}

// Ctrl-Z at a screenful stop of the report: the notice's row is erased before the shell writes
// on it, and after fg the notice is back and Q still ends the display.
TEST_F(StoppedProgram, AtAScreenfulStopLeavesNoNoticeBehindAndShowsItAgainAfterFg) {
  keysAtMenu = "m\rk";  // the title kept, the display started
  waitingAt = std::string(message::SCREENFUL_STOP);
  std::size_t stopped = 0;
  ASSERT_NO_FATAL_FAILURE(stopAtMenu(stopped));
  PtySession& pty = *session;
  std::size_t notice = pty.output().rfind(message::SCREENFUL_STOP, stopped);
  std::string untilStopped = pty.output().substr(notice, stopped - notice);
  EXPECT_NE(untilStopped.find("\r\x1b[2K"), std::string::npos) << untilStopped;
  pty.send("fg\r");
  ASSERT_TRUE(pty.waitForText(message::SCREENFUL_STOP, stopped)) << pty.output().substr(stopped);
  std::size_t redrawn = pty.output().size();
  pty.send("q");
  EXPECT_TRUE(pty.waitForText("Hit spacebar to continue", redrawn)) << pty.output().substr(redrawn);
}

}  // namespace
