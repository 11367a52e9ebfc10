// The built program ended by Ctrl-C, by its terminal closing and by SIGTERM, at the menu, in a
// line answer, in the report display and in the command interpreter: a plan typed in and not
// saved is kept in LENDAXIS-RECOVERED.INP first, the terminal is given back and no shell is left,
// a stubborn one included, also with every processor busy.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "console/terminal.h"
#include "help/messages.h"
#include "testing/child_process.h"
#include "testing/program_on_pty.h"
#include "testing/typed_plan.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A command interpreter that ignores the signals of a closing terminal, SIGTERM and Ctrl-C, and
// keeps a child of its own in its process group.
constexpr const char* STUBBORN_SHELL =
    "#!/bin/sh\n"
    "trap '' HUP TERM INT\n"
    "echo $$ > \"$HOME/shell.pid\"\n"
    "echo stubborn shell ready\n"
    "while :; do sleep 1; done\n";

enum class Place { Menu, LineAnswer, ReportDisplay, Shell, OutputScreen };
enum class Ending { CtrlC, HangUp, Term, PipeEnds, Signal };

struct InterruptCase {
  const char* name;
  Place place;
  Ending ending;
  const char* shell = "stubborn";  // "stubborn" for the script above, else a path
  bool savedFirst = false;
  int signalNumber = 0;    // for Ending::Signal
  bool underLoad = false;  // every processor kept busy while the program ends
};

const InterruptCase CASES[] = {
    {"CtrlCAtTheMenu", Place::Menu, Ending::CtrlC},
    {"HangUpAtTheMenu", Place::Menu, Ending::HangUp},
    {"TermAtTheMenu", Place::Menu, Ending::Term},
    {"CtrlCInALineAnswer", Place::LineAnswer, Ending::CtrlC},
    {"HangUpInALineAnswer", Place::LineAnswer, Ending::HangUp},
    {"TermInALineAnswer", Place::LineAnswer, Ending::Term},
    {"CtrlCInTheReportDisplay", Place::ReportDisplay, Ending::CtrlC},
    {"HangUpInTheReportDisplay", Place::ReportDisplay, Ending::HangUp},
    {"TermInTheReportDisplay", Place::ReportDisplay, Ending::Term},
    {"InterruptInAStubbornShell", Place::Shell, Ending::CtrlC},
    {"HangUpInAStubbornShell", Place::Shell, Ending::HangUp},
    {"TermInAStubbornShell", Place::Shell, Ending::Term},
    {"TermInBash", Place::Shell, Ending::Term, "/bin/bash"},
    {"HangUpInBash", Place::Shell, Ending::HangUp, "/bin/bash"},
    {"SavedFirstCtrlCAtTheMenu", Place::Menu, Ending::CtrlC, "stubborn", true},
    {"SavedFirstTermInAStubbornShell", Place::Shell, Ending::Term, "stubborn", true},
    {"KeysFromAPipeThatEnds", Place::Menu, Ending::PipeEnds},
    {"Usr1AtTheMenu", Place::Menu, Ending::Signal, "stubborn", false, SIGUSR1},
    {"AlarmInALineAnswer", Place::LineAnswer, Ending::Signal, "stubborn", false, SIGALRM},
    {"PowerFailureInTheReportDisplay", Place::ReportDisplay, Ending::Signal, "stubborn", false,
     SIGPWR},
    {"TermAtTheComparisonOutput", Place::OutputScreen, Ending::Term},
    {"HangUpAtTheComparisonOutput", Place::OutputScreen, Ending::HangUp},
    {"Usr2AtTheComparisonOutput", Place::OutputScreen, Ending::Signal, "stubborn", false, SIGUSR2},
    {"TermInAStubbornShellUnderLoad", Place::Shell, Ending::Term, "stubborn", false, 0, true},
    {"HangUpInAStubbornShellUnderLoad", Place::Shell, Ending::HangUp, "stubborn", false, 0, true},
};

const char* const RESULT_FILES[] = {"AOUT#Q9P.#-_", "BOUT#Q9P.#-_", "DOUT#Q9P.#-_"};

// From the menu, with a plan typed and not saved, to the output screen of a comparison of A.INP
// and B.INP, tax and inflation by PLAN A.
const std::pair<const char*, const char*> COMPARISON_STEPS[] = {
    {"a", " New input data has been entered, but not saved."},
    {"\r", " Type `Q' to Quit to the main menu"},
    {"a", " FILENAME (or Q or *) --->  "},
    {"A.INP\r", "Verifying file A.INP"},
    {"b", " FILENAME (or Q or *) --->  "},
    {"B.INP\r", "Verifying file B.INP"},
    {"G", " Select A or B, H for Help, or Q to Quit"},
    {"A", " Hit ENTER to start analysis"},
    {"\r", "Q  to Quit to the Analysis Menu."},
};

void PrintTo(const InterruptCase& c, std::ostream* os) {
  *os << c.name;
}

// The process group's members that have not ended (zombies count as ended).
int runningInGroup(pid_t group) {
  int count = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
    std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::string stat;
    try {
      stat = fileBytes(entry.path() / "stat");
    } catch (const std::ios_base::failure&) {
      continue;  // any process of the machine that ended while it was read (ESRCH)
    }
    std::size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    int parent = 0, processGroup = 0;
    if (std::sscanf(stat.c_str() + close + 1, " %c %d %d", &state, &parent, &processGroup) != 3) {
      continue;
    }
    if (processGroup == group && state != 'Z') ++count;
  }
  return count;
}

// Busy loops on every processor, in a process group of their own, until the object goes.
std::unique_ptr<ChildProcess> busyProcessors() {
  return std::make_unique<ChildProcess>([]() -> int {
    // Holding no end of the terminal, which would keep it from hanging up.
    for (int descriptor = 3; descriptor < 1024; ++descriptor) ::close(descriptor);
    unsigned others = std::max(2u, std::thread::hardware_concurrency()) - 1;
    for (unsigned i = 0; i<others&& ::fork()> 0; ++i) {
    }
    // Until the group is killed; pause() only where the optimiser could end the loop.
    for (volatile bool spinning = true; spinning;) {
    }
    for (;;) ::pause();
  });
}

bool noneLeftInGroup(pid_t group) {
  for (auto deadline = std::chrono::steady_clock::now() + PTY_WAIT;
       std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(20ms)) {
    if (runningInGroup(group) == 0) return true;
  }
  return false;
}

// The program ended as its ending ends it: by the signal, or, for keys that end, status 1.
void expectEndedAsItsEnding(int status, Ending ending, int signalNumber) {
  switch (ending) {
    case Ending::CtrlC:
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
      break;
    case Ending::Term:
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
      break;
    case Ending::HangUp:  // SIGHUP, or the end of the terminal's input when that came first
      EXPECT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == SIGHUP) ||
                  (WIFEXITED(status) && WEXITSTATUS(status) == 1))
          << status;
      break;
    case Ending::PipeEnds:
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
      break;
    case Ending::Signal:
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << status;
      break;
  }
}

class InterruptedProgram : public ProgramOnPty,
                           public ::testing::WithParamInterface<InterruptCase> {
 protected:
  fs::path shellPidFile() const { return directory / "shell.pid"; }

  std::optional<pid_t> shellPid() const {
    for (auto deadline = std::chrono::steady_clock::now() + PTY_WAIT;
         std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(10ms)) {
      std::string text = fileBytes(shellPidFile());
      if (!text.empty() && text.back() == '\n') return std::stoi(text);
    }
    return std::nullopt;
  }

  // Brings the program from the menu to the place of the case.
  void goTo(PtySession& pty, const InterruptCase& c, std::size_t from) {
    switch (c.place) {
      case Place::Menu:
        return;
      case Place::LineAnswer:
        pty.send("m");
        ASSERT_TRUE(pty.waitForText(" Enter new title or just hit ENTER", from));
        pty.send("Half a tit");
        ASSERT_TRUE(pty.waitForText("Half a tit", from));
        return;
      case Place::ReportDisplay:
        pty.send("m");
        ASSERT_TRUE(pty.waitForText(" Enter new title or just hit ENTER", from));
        pty.send("\r");
        ASSERT_TRUE(pty.waitForText("OUTPUT READY.", from));
        pty.send("k");
        ASSERT_TRUE(pty.waitForText("$768.91", from));
        return;
      case Place::OutputScreen:
        std::ofstream(directory / "A.INP", std::ios::binary) << typedPlanBytes();
        std::ofstream(directory / "B.INP", std::ios::binary) << typedPlanBytes();
        // Each key, then the text it brings, looked for after the text before it.
        for (auto [keys, shown] : COMPARISON_STEPS) {
          pty.send(keys);
          ASSERT_TRUE(pty.waitForText(shown, from)) << shown;
          from = pty.output().find(shown, from);
        }
        for (const char* name : RESULT_FILES) ASSERT_TRUE(fs::exists(directory / name)) << name;
        return;
      case Place::Shell:
        pty.send("e");
        ASSERT_TRUE(pty.waitForText("Type EXIT to return to LENDAXIS", from));
        if (std::string(c.shell) != "stubborn") pty.send("echo $$ > shell.pid\r");
        ASSERT_TRUE(shellPid()) << "the shell did not start";
        return;
    }
  }

  void end(PtySession& pty, const InterruptCase& c) {
    switch (c.ending) {
      case Ending::CtrlC:
        if (c.place == Place::Shell) {
          // The keyboard's Ctrl-C belongs to the shell in the foreground, not to the program.
          pty.send("\x03");
          EXPECT_FALSE(pty.waitForExit(200ms)) << "Ctrl-C in the shell ended the program";
          kill(pty.pid(), SIGINT);
        } else {
          pty.send("\x03");
        }
        return;
      case Ending::HangUp:
        return pty.hangUp();
      case Ending::Term:
        kill(pty.pid(), SIGTERM);
        return;
      case Ending::PipeEnds:
        return pty.closeInput();
      case Ending::Signal:
        kill(pty.pid(), c.signalNumber);
        return;
    }
  }

  // L then S through the program: the file loads, and saving it again gives the same bytes.
  void expectLoadsAndSavesAs(const std::string& expected) {
    PtySession& pty = start();
    toMainMenu(pty);
    ASSERT_TRUE(pty.waitForText(MENU_PROMPT));
    pty.send("l");
    ASSERT_TRUE(pty.waitForText(" FILENAME (or Q or *) --->  "));
    pty.send(RECOVERY_FILE + "\r");
    ASSERT_TRUE(pty.waitForText(" Loading input variables from "));
    std::size_t loaded = pty.output().find(" Loading input variables from ");
    ASSERT_TRUE(pty.waitForText(MENU_PROMPT, loaded));
    pty.send("s");
    ASSERT_TRUE(pty.waitForText(" FILENAME (or Q or *) --->  ", loaded));
    pty.send("AGAIN.INP\r");
    ASSERT_TRUE(pty.waitForText(" key to save the file without a tag.", loaded));
    std::size_t saved = pty.output().find(" key to save the file without a tag.", loaded);
    pty.send("\r");
    ASSERT_TRUE(pty.waitForText(MENU_PROMPT, saved));
    pty.send("xy");
    ASSERT_TRUE(pty.waitForExit());
    EXPECT_EQ(fileBytes(directory / "AGAIN.INP"), expected);
  }
};

TEST_P(InterruptedProgram, KeepsAnUnsavedPlanAndLeavesNothingRunning) {
  const InterruptCase& c = GetParam();
  fs::path stubborn = directory / "stubborn-shell";
  std::ofstream(stubborn) << STUBBORN_SHELL;
  fs::permissions(stubborn, fs::perms::owner_all);
  std::string shell = std::string(c.shell) == "stubborn" ? stubborn.string() : c.shell;
  const std::string expected = typedPlanBytes();

  PtySession& pty = start({"SHELL=" + shell}, c.ending == Ending::PipeEnds);
  termios before = pty.initialMode();
  pty.send(PLAN_KEYS);
  ASSERT_TRUE(pty.waitForText(MENU_PROMPT));
  std::size_t menu = pty.output().find(MENU_PROMPT);
  if (c.savedFirst) {
    pty.send("s");
    ASSERT_TRUE(pty.waitForText(" FILENAME (or Q or *) --->  ", menu));
    pty.send("PLAN.INP\r");
    ASSERT_TRUE(pty.waitForText(" key to save the file without a tag.", menu));
    menu = pty.output().find(" key to save the file without a tag.", menu);
    pty.send("\r");
    ASSERT_TRUE(pty.waitForText(MENU_PROMPT, menu));
    menu = pty.output().find(MENU_PROMPT, menu);
    EXPECT_EQ(fileBytes(directory / "PLAN.INP"), expected) << "S wrote another plan";
  }
  goTo(pty, c, menu);
  if (HasFatalFailure()) return;
  std::size_t ending = pty.output().size();
  std::unique_ptr<ChildProcess> load = c.underLoad ? busyProcessors() : nullptr;
  end(pty, c);

  std::optional<int> status = pty.waitForExit();
  ASSERT_TRUE(status) << "the program did not end";
  expectEndedAsItsEnding(*status, c.ending, c.signalNumber);
  for (const char* name : RESULT_FILES) EXPECT_FALSE(fs::exists(directory / name)) << name;
  if (c.ending != Ending::HangUp) {  // a closed terminal has no mode or screen left to check
    EXPECT_TRUE(sameMode(pty.terminalMode(), before));
    EXPECT_NE(pty.output().find(std::string(RESTORE_SEQUENCE), ending), std::string::npos);
  }
  if (c.place == Place::Shell) {
    // The program itself ended the shell, before this test's end would.
    std::optional<pid_t> shellGroup = shellPid();
    ASSERT_TRUE(shellGroup);
    EXPECT_TRUE(noneLeftInGroup(*shellGroup)) << "the shell or its child still runs";
  }
  load.reset();

  fs::path recovery = directory / RECOVERY_FILE;
  // At the comparison's output screen the plan typed is gone: the analysis menu's caution was
  // answered with ENTER.
  if (c.savedFirst || c.ending == Ending::PipeEnds || c.place == Place::OutputScreen) {
    EXPECT_FALSE(fs::exists(recovery));
    return;
  }
  ASSERT_TRUE(fs::exists(recovery));
  EXPECT_EQ(fileBytes(recovery), expected);
  if (c.ending != Ending::HangUp) {
    EXPECT_NE(
        pty.output().find(std::string(message::RECOVERY_SAVED) + " " + recovery.string(), ending),
        std::string::npos)
        << pty.output().substr(ending);
  }
  expectLoadsAndSavesAs(expected);
}

INSTANTIATE_TEST_SUITE_P(EveryPlaceAndEnding, InterruptedProgram, ::testing::ValuesIn(CASES),
                         [](const auto& named) { return std::string(named.param.name); });

}  // namespace
