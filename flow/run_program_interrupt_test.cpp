// The built program ended by Ctrl-C, by its terminal closing and by SIGTERM, at the menu, in a
// line answer, in the report display and in the command interpreter: a plan typed in and not
// saved is kept in LENDAXIS-RECOVERED.INP first, the terminal is given back and no shell is left.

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
#include "entry/input_sequence.h"
#include "file_screens/plan_file.h"
#include "files/real_file_system.h"
#include "files/real_processes.h"
#include "flow/startup.h"
#include "help/messages.h"
#include "testing/child_process.h"
#include "testing/memory_console.h"
#include "testing/program_on_pty.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string RECOVERY_FILE = "LENDAXIS-RECOVERED.INP";

// The banner, G at the welcome screen, the introduction, then the eight input screens: 30 years,
// $100,000, 8.5 % changing to 9.25 % in year 5, a 28 % bracket, 2 points in year 1, no refinance
// points, $450 of direct costs in year 1, 4 % inflation.
constexpr const char* PLAN_KEYS_TEXT =
    "kGk30\r100000\r8.5\r5\r9.25\rQ\r28\rQ\r1\r2\rQ\rQ\r1\r450\rQ\r4\rQ\r";
const std::string PLAN_KEYS = PLAN_KEYS_TEXT;

// What S writes for the plan typed with `keys` (from the banner through the eight input
// screens): the same keys through the program on the in-memory console.
std::string typedPlanBytes(const std::string& keys = PLAN_KEYS) {
  MemoryConsole screen;
  Console console{screen};
  Program program{console, realFileSystem(), realProcesses()};
  screen.type(keys);
  if (startUp(program) == StartChoice::DataEntry) runInputScreens(program, 1);
  return planFileBytes(program.plan);
}

std::string fileBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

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
  switch (c.ending) {
    case Ending::CtrlC:
      EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGINT) << *status;
      break;
    case Ending::Term:
      EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << *status;
      break;
    case Ending::HangUp:  // SIGHUP, or the end of the terminal's input when that came first
      EXPECT_TRUE((WIFSIGNALED(*status) && WTERMSIG(*status) == SIGHUP) ||
                  (WIFEXITED(*status) && WEXITSTATUS(*status) == 1))
          << *status;
      break;
    case Ending::PipeEnds:
      EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << *status;
      break;
    case Ending::Signal:
      EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == c.signalNumber) << *status;
      break;
  }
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

// Ctrl-C at a prompt of an input screen, the change command or the title entry, after `typed`
// (from the banner, or at the menu after PLAN_KEYS); the recovery file is the plan that
// `asCompleted` types from the banner, and it loads and computes.
struct RecoveryCase {
  const char* name;
  const char* typed;
  const char* prompt;  // the prompt the program waits at
  const char* asCompleted;
  // A plan interrupted before its first interest rate, on the first start, has none to compute
  // with.
  bool computes = true;
};

// Every screen's answers, typed up to a prompt. A schedule interrupted after its first entry is
// completed as Q completes it; before its first entry, it is as it stood before (all 0 on the
// first start, the plan typed before in the change command).
const RecoveryCase RECOVERY_CASES[] = {
    {"LoanPrincipal", "kGk30\r", "for help)    $", "kGk30\r0\r0\rQ\rQ\rQ\rQ\rQ\rQ\r", false},
    {"PartlyTypedPrincipal", "kGk30\r1000", "for help)    $1000", "kGk30\r0\r0\rQ\rQ\rQ\rQ\rQ\rQ\r",
     false},
    {"FirstInterestRate", "kGk30\r100000\r8", "Enter here--> 8",
     "kGk30\r100000\r0\rQ\rQ\rQ\rQ\rQ\rQ\r", false},
    {"InterestYear", "kGk30\r100000\r8.5\r5\r9.25\r", " YEAR--> ",
     "kGk30\r100000\r8.5\r5\r9.25\rQ\rQ\rQ\rQ\rQ\rQ\r"},
    {"InterestValue", "kGk30\r100000\r8.5\r5\r", " INTEREST RATE--> ",
     "kGk30\r100000\r8.5\rQ\rQ\rQ\rQ\rQ\rQ\r"},
    {"FirstTaxBracket", "kGk30\r100000\r8.5\rQ\r", "for help) --> ",
     "kGk30\r100000\r8.5\rQ\rQ\rQ\rQ\rQ\rQ\r"},
    {"TaxYear", "kGk30\r100000\r8.5\rQ\r28\r", " YEAR--> ",
     "kGk30\r100000\r8.5\rQ\r28\rQ\rQ\rQ\rQ\rQ\r"},
    {"TaxValue", "kGk30\r100000\r8.5\rQ\r28\r10\r", " TAX BRACKET--> ",
     "kGk30\r100000\r8.5\rQ\r28\rQ\rQ\rQ\rQ\rQ\r"},
    {"FirstPointsYear", "kGk30\r100000\r8.5\rQ\rQ\r", " YEAR--> ",
     "kGk30\r100000\r8.5\rQ\rQ\rQ\rQ\rQ\rQ\r"},
    {"FirstPointsValue", "kGk30\r100000\r8.5\rQ\rQ\r1\r", " POINTS--> ",
     "kGk30\r100000\r8.5\rQ\rQ\rQ\rQ\rQ\rQ\r"},
    {"PointsYear", "kGk30\r100000\r8.5\rQ\rQ\r1\r2\r", " YEAR--> ",
     "kGk30\r100000\r8.5\rQ\rQ\r1\r2\rQ\rQ\rQ\rQ\r"},
    {"DirectCostsValue", "kGk30\r100000\r8.5\rQ\rQ\rQ\rQ\r1\r450\r3\r", " DIRECT COSTS-->  $",
     "kGk30\r100000\r8.5\rQ\rQ\rQ\rQ\r1\r450\rQ\rQ\r"},
    {"FirstInflationRate", "kGk30\r100000\r8.5\rQ\rQ\rQ\rQ\rQ\r", " ENTER INFLATION ESTIMATE--> ",
     "kGk30\r100000\r8.5\rQ\rQ\rQ\rQ\rQ\rQ\r"},
    {"InflationYear", "kGk30\r100000\r8.5\rQ\rQ\rQ\rQ\rQ\r4\r7\r5\r", " YEAR--> ",
     "kGk30\r100000\r8.5\rQ\rQ\rQ\rQ\rQ\r4\r7\r5\rQ\r"},
    {"ChangedLoanLength", "c12", "for help)   2", PLAN_KEYS_TEXT},
    {"ChangedFirstInterestRate", "c3", "Enter here--> ", PLAN_KEYS_TEXT},
    {"ChangedInterestYear", "c39\r", " YEAR--> ",
     "kGk30\r100000\r9\rQ\r28\rQ\r1\r2\rQ\rQ\r1\r450\rQ\r4\rQ\r"},
    {"ChangedFirstTaxBracket", "c4", "for help) --> ", PLAN_KEYS_TEXT},
    {"ChangedFirstDirectCostsYear", "c7", " YEAR--> ", PLAN_KEYS_TEXT},
    {"ChangedDirectCostsYear", "c73\r90\r", " YEAR--> ",
     "kGk30\r100000\r8.5\r5\r9.25\rQ\r28\rQ\r1\r2\rQ\rQ\r3\r90\rQ\r4\rQ\r"},
    {"ChangedInflationValue", "c81\r3\r", " INFLATION RATE--> ",
     "kGk30\r100000\r8.5\r5\r9.25\rQ\r28\rQ\r1\r2\rQ\rQ\r1\r450\rQ\r1\rQ\r"},
    {"Title", "mNew tit", "New tit", PLAN_KEYS_TEXT},
};

void PrintTo(const RecoveryCase& c, std::ostream* os) {
  *os << c.name;
}

class RecoveredPlan : public ProgramOnPty, public ::testing::WithParamInterface<RecoveryCase> {
 protected:
  // Waits until the program has shown all it will show for the keys sent.
  void settle(PtySession& pty) {
    std::size_t shown = 0;
    do {
      shown = pty.output().size();
      pty.waitForText("\x01", shown, 300ms);
    } while (shown != pty.output().size());
  }
};

TEST_P(RecoveredPlan, LoadsAndComputesWithEveryValueTyped) {
  const RecoveryCase& c = GetParam();
  const std::string changed = c.typed[0] == 'k' ? "" : c.typed;
  {
    PtySession& pty = start();
    if (changed.empty()) {
      pty.send(c.typed);
    } else {
      pty.send(PLAN_KEYS);
      ASSERT_TRUE(pty.waitForText(MENU_PROMPT));
      pty.send(changed);
    }
    settle(pty);
    std::string_view output = pty.output();
    std::size_t prompt = output.rfind(c.prompt);
    ASSERT_TRUE(prompt != std::string::npos &&
                prompt + std::string_view(c.prompt).size() + 40 >= output.size())
        << output.substr(output.size() > 300 ? output.size() - 300 : 0);
    pty.send("\x03");
    ASSERT_TRUE(pty.waitForExit());
  }
  ASSERT_TRUE(fs::exists(directory / RECOVERY_FILE));
  EXPECT_EQ(fileBytes(directory / RECOVERY_FILE), typedPlanBytes(c.asCompleted));

  PtySession& pty = start();
  toMainMenu(pty);
  ASSERT_TRUE(pty.waitForText(MENU_PROMPT));
  pty.send("l" + RECOVERY_FILE + "\r");
  ASSERT_TRUE(pty.waitForText(" Loading input variables from "));
  std::size_t loaded = pty.output().find(" Loading input variables from ");
  ASSERT_TRUE(pty.waitForText(MENU_PROMPT, loaded));
  if (!c.computes) return;
  pty.send("m\r");
  ASSERT_TRUE(pty.waitForText("OUTPUT READY.", loaded)) << pty.output().substr(loaded);
  EXPECT_EQ(pty.output().find(message::CALCULATION_ERROR, loaded), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfPrompt, RecoveredPlan, ::testing::ValuesIn(RECOVERY_CASES),
                         [](const auto& named) { return std::string(named.param.name); });

INSTANTIATE_TEST_SUITE_P(EveryPlaceAndEnding, InterruptedProgram, ::testing::ValuesIn(CASES),
                         [](const auto& named) { return std::string(named.param.name); });

}  // namespace
