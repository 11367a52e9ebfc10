#include "console/terminal.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "testing/pty_session.h"

namespace {

void sendAll(int fd, std::string_view bytes) {
  ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

// Everything waiting to be read on `fd` now.
std::string drain(int fd) {
  std::string text;
  pollfd ready{fd, POLLIN, 0};
  char buffer[1024];
  while (poll(&ready, 1, 50) > 0) {
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return text;
}

// Gives the pseudo-terminal on `fd` the window size; true when it took it.
bool setWindowSize(int fd, unsigned short columns, unsigned short rows) {
  winsize size{};
  size.ws_col = columns;
  size.ws_row = rows;
  return ioctl(fd, TIOCSWINSZ, &size) == 0;
}

// A terminal of our own: the Terminal runs on the slave side, the test types and reads on the
// master side.
class TerminalOnPty : public ::testing::Test {
 protected:
  TerminalOnPty() {
    EXPECT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    tcgetattr(slave, &original);
  }
  ~TerminalOnPty() override {
    close(master);
    close(slave);
  }
  termios mode() const {
    termios current{};
    tcgetattr(slave, &current);
    return current;
  }
  // A key taken sends what was drawn so far; it is read off, so that a test sees only what
  // comes after.
  void showDrawnScreen(Terminal& terminal) {
    sendAll(master, "0");
    EXPECT_EQ(terminal.waitKey(), "0");
    drain(master);
  }

  int master = -1;
  int slave = -1;
  termios original{};
};

TEST_F(TerminalOnPty, RawWhileHeldNormalForAChildAndAsFoundAfterRestore) {
  Terminal terminal(slave, slave, ColourMode::Standard);
  termios held = mode();
  EXPECT_EQ(held.c_lflag & (ICANON | ECHO | IEXTEN), 0u);
  EXPECT_NE(held.c_lflag & ISIG, 0u) << "Ctrl-C and Ctrl-Z must still signal";
  EXPECT_EQ(held.c_iflag & (ICRNL | IXON), 0u);
  EXPECT_EQ(held.c_oflag & OPOST, 0u);

  terminal.suspend();
  EXPECT_TRUE(sameMode(mode(), original));
  terminal.resume();
  EXPECT_TRUE(sameMode(mode(), held));
  terminal.restore();
  EXPECT_TRUE(sameMode(mode(), original));
}

TEST_F(TerminalOnPty, OutputIsBufferedUntilAWaitAndTranslated) {
  Terminal terminal(slave, slave, ColourMode::Standard);
  terminal.setColours(14, 1);
  terminal.write("A\nB\a\b");
  terminal.setColours(14, 1);  // unchanged: nothing sent
  terminal.clear();
  terminal.setColours(4, 9);
  EXPECT_EQ(drain(master), "");
  EXPECT_EQ(terminal.pollKey(), "");
  EXPECT_EQ(drain(master), "") << "a look for a key that finds none writes nothing";
  sendAll(master, "k");
  EXPECT_EQ(terminal.waitKey(), "k");
  EXPECT_EQ(drain(master), "\x1b[93;44mA\r\nB\a\b\x1b[93;44m\x1b[2J\x1b[H\x1b[31;104m");

  // A key found by a look writes what came before it; looks in between write and find nothing.
  terminal.write("row 1\n");
  EXPECT_EQ(terminal.pollKey(), "");
  sendAll(master, "s");
  terminal.write("row 2\n");
  EXPECT_EQ(terminal.pollKey(), "") << "nothing new on the screen since the last look";
  EXPECT_EQ(drain(master), "");
  terminal.write(std::string(5000, 'x'));  // past the buffer's limit: written
  EXPECT_EQ(terminal.pollKey(), "s");
  EXPECT_EQ(drain(master), "row 1\r\nrow 2\r\n" + std::string(5000, 'x'));

  terminal.suspend();
  EXPECT_EQ(drain(master), RESTORE_SEQUENCE);
  terminal.resume();  // the program's colours come back with the next output
  terminal.restore();
  EXPECT_EQ(drain(master), std::string("\x1b[31;104m") + std::string(RESTORE_SEQUENCE));
}

TEST_F(TerminalOnPty, WithoutColoursOnlyTextClearsAndTheCursorAreSent) {
  Terminal terminal(slave, slave, ColourMode::None);
  terminal.setColours(14, 1);
  terminal.clear();
  terminal.write("A\n");
  terminal.setColours(4, 9);
  terminal.write("B");
  terminal.suspend();
  terminal.resume();
  terminal.restore();
  EXPECT_EQ(drain(master), "\x1b[2J\x1b[HA\r\nB\x1b[?25h\x1b[?25h");
}

TEST_F(TerminalOnPty, TrueColourGivesBrownAsBrown) {
  Terminal terminal(slave, slave, ColourMode::TrueColour);
  terminal.setColours(15, 6);
  terminal.write("help");
  terminal.restore();
  EXPECT_EQ(drain(master),
            "\x1b[38;2;255;255;255;48;2;170;85;0mhelp" + std::string(RESTORE_SEQUENCE));
}

// A window below 80 x 25: the notice on a line of its own, and the key that goes on is taken.
TEST_F(TerminalOnPty, ASmallWindowIsNamedUntilAKeyGoesOn) {
  ASSERT_TRUE(setWindowSize(master, 60, 20));
  Terminal terminal(slave, slave, ColourMode::Standard);
  terminal.write("prompt");
  sendAll(master, "k");
  terminal.checkWindowSize();
  EXPECT_EQ(drain(master),
            "prompt\r\nLENDAXIS needs a window of at least 80 x 25; this one is 60 x 20. Enlarge "
            "it, or press a key to go on.\r\n");

  ASSERT_TRUE(setWindowSize(master, 132, 25));
  sendAll(master, "j");
  terminal.checkWindowSize();  // large enough: nothing shown, nothing taken
  EXPECT_EQ(terminal.waitKey(), "j") << "the notice took its key";
  EXPECT_EQ(drain(master), "");
  terminal.restore();
}

// What spoils the screen, and what the terminal gets from it before the screen is drawn again.
struct SpoiltScreenCase {
  const char* name;
  std::function<void(int master)> spoil;
  const char* before;
};

// After SIGCONT (Ctrl-Z, then fg) and after the small window's notice the screen is drawn again
// as the program drew it since its last clear, colours and all, the bell and the notice left out.
TEST_F(TerminalOnPty, TheScreenIsDrawnAgainAfterAStopAndAfterTheSmallWindowsNotice) {
  const SpoiltScreenCase cases[] = {
      {"continued", [](int) { raise(SIGCONT); }, "\x1b[31;104m"},  // from the handler
      {"small window",
       [](int terminalMaster) {
         ASSERT_TRUE(setWindowSize(terminalMaster, 60, 20));
         raise(SIGWINCH);
         sendAll(terminalMaster, "k");  // goes on past the notice
       },
       "\r\nLENDAXIS needs a window of at least 80 x 25; this one is 60 x 20. Enlarge it, or "
       "press a key to go on.\r\n"},
  };
  for (const SpoiltScreenCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(setWindowSize(master, 80, 25));
    Terminal terminal(slave, slave, ColourMode::Standard);
    terminal.write("before the clear\n");
    terminal.setColours(14, 1);
    terminal.clear();
    terminal.write("A\nB\a");
    terminal.setColours(4, 9);
    terminal.write("FIXED15");
    showDrawnScreen(terminal);
    c.spoil(master);
    sendAll(master, "j");
    EXPECT_EQ(terminal.waitKey(), "j");
    EXPECT_EQ(drain(master),
              std::string(c.before) + "\x1b[93;44m\x1b[2J\x1b[HA\r\nB\x1b[31;104mFIXED15");
    terminal.write("\n");  // the screen goes on where it stood
    terminal.restore();
    EXPECT_EQ(drain(master), std::string("\r\n") + std::string(RESTORE_SEQUENCE));
  }
}

// Ctrl-Z and fg while the small window's notice waits: the screen and the notice are drawn
// again, and the screen alone once the notice is done with.
TEST_F(TerminalOnPty, AStopDuringTheSmallWindowsNoticeDrawsTheNoticeAgain) {
  ASSERT_TRUE(setWindowSize(master, 60, 20));
  Terminal terminal(slave, slave, ColourMode::Standard);
  terminal.setColours(14, 1);
  terminal.clear();
  terminal.write("screen");
  showDrawnScreen(terminal);
  pthread_t waiting = pthread_self();
  std::thread keys([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    pthread_kill(waiting, SIGCONT);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    sendAll(master, "k");
  });
  terminal.checkWindowSize();
  keys.join();
  sendAll(master, "j");
  EXPECT_EQ(terminal.waitKey(), "j") << "the notice took its key";
  const std::string notice =
      "\r\nLENDAXIS needs a window of at least 80 x 25; this one is 60 x 20. Enlarge it, or "
      "press a key to go on.\r\n";
  const std::string screen = "\x1b[93;44m\x1b[2J\x1b[Hscreen";
  EXPECT_EQ(drain(master), notice + "\x1b[93;44m" + screen + notice + screen);
  terminal.restore();
}

// The notice of a screenful stop is drawn again by a redraw while it waits, and no more once it
// is erased: the screen drawn again holds the report's lines alone.
TEST_F(TerminalOnPty, AScreenfulStopsNoticeIsDrawnAgainOnlyWhileItWaits) {
  ASSERT_TRUE(setWindowSize(master, 80, 25));
  Terminal terminal(slave, slave, ColourMode::Standard);
  terminal.setColours(14, 1);
  terminal.clear();
  terminal.write("line 1\n");
  terminal.setColours(4, 9);
  terminal.showNotice("-- more --");
  showDrawnScreen(terminal);
  raise(SIGCONT);
  sendAll(master, "j");
  EXPECT_EQ(terminal.waitKey(), "j");
  const std::string screen = "\x1b[93;44m\x1b[2J\x1b[Hline 1\r\n\x1b[31;104m";
  EXPECT_EQ(drain(master), "\x1b[31;104m" + screen + "-- more --");
  terminal.setColours(14, 1);
  terminal.eraseNotice();
  terminal.write("line 2\n");
  raise(SIGCONT);
  sendAll(master, "k");
  EXPECT_EQ(terminal.waitKey(), "k");
  // The handler's colours come first, then what waited to be sent, then the screen again.
  EXPECT_EQ(drain(master),
            "\x1b[93;44m\x1b[93;44m\r\x1b[2Kline 2\r\n\x1b[93;44m\x1b[2J\x1b[H"
            "line 1\r\n\x1b[31;104m\x1b[93;44mline 2\r\n");
  terminal.restore();
}

// A screenful stop's notice is not left standing where the program stops drawing over it: the
// small window's notice takes its row, and the end erases it after the colours are given back.
TEST_F(TerminalOnPty, AScreenfulStopsNoticeGivesItsRowToTheSmallWindowAndToTheEnd) {
  ASSERT_TRUE(setWindowSize(master, 60, 20));
  Terminal terminal(slave, slave, ColourMode::Standard);
  terminal.setColours(14, 1);
  terminal.clear();
  terminal.write("line 1\n");
  terminal.showNotice("-- more --");
  showDrawnScreen(terminal);
  sendAll(master, "k");  // goes on past the small window's notice
  terminal.checkWindowSize();
  EXPECT_EQ(drain(master),
            "\r\x1b[2KLENDAXIS needs a window of at least 80 x 25; this one is 60 x 20. Enlarge "
            "it, or press a key to go on.\r\n");
  terminal.restore();
  EXPECT_EQ(drain(master), "\x1b[93;44m\x1b[2J\x1b[Hline 1\r\n-- more --" +
                               std::string(RESTORE_SEQUENCE) + "\r\x1b[2K");
}

// A long screen is drawn again from its last lines, in the colours in force where they begin.
TEST_F(TerminalOnPty, ALongScreenIsDrawnAgainFromItsLastLines) {
  // More than the pseudo-terminal holds: read while it is written.
  std::atomic<bool> done = false;
  std::string shown;
  std::thread reader([&] {
    pollfd ready{master, POLLIN, 0};
    char buffer[4096];
    while (!done) {
      if (poll(&ready, 1, 20) <= 0) continue;
      ssize_t got = read(master, buffer, sizeof buffer);
      if (got > 0) shown.append(buffer, static_cast<std::size_t>(got));
    }
  });
  {
    Terminal terminal(slave, slave, ColourMode::Standard);
    terminal.setColours(14, 1);
    terminal.clear();
    terminal.setColours(4, 9);
    std::string lines;
    for (int i = 0; i < 20000; ++i) lines += "line " + std::to_string(i) + "\n";
    terminal.write(lines);
    raise(SIGCONT);
    sendAll(master, "j");
    EXPECT_EQ(terminal.waitKey(), "j");
    terminal.restore();
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  done = true;
  reader.join();
  const std::string redrawn = "\x1b[93;44m\x1b[2J\x1b[H\x1b[31;104mline ";
  std::size_t at = shown.rfind(redrawn);
  ASSERT_NE(at, std::string::npos);
  EXPECT_NE(at, shown.find(redrawn)) << "the first clear is followed by line 0";
  std::string drawn = shown.substr(at);
  EXPECT_TRUE(drawn.ends_with("line 19998\r\nline 19999\r\n" + std::string(RESTORE_SEQUENCE)));
  EXPECT_LT(drawn.size(), 70000u);
  EXPECT_GT(drawn.size(), 30000u);
}

TEST_F(TerminalOnPty, NoSizeIsCheckedWhenTheOutputIsNoTerminal) {
  ASSERT_TRUE(setWindowSize(master, 60, 20));
  int output[2];
  ASSERT_EQ(pipe(output), 0);
  {
    Terminal terminal(slave, output[1], ColourMode::Standard);
    sendAll(master, "k");
    terminal.checkWindowSize();
    EXPECT_EQ(terminal.waitKey(), "k");
    terminal.restore();
  }
  EXPECT_EQ(drain(output[0]), "");
  for (int fd : output) close(fd);
}

TEST_F(TerminalOnPty, KeysAreDecodedAndALoneEscapeStandsAlone) {
  Terminal terminal(slave, slave, ColourMode::Standard);
  EXPECT_EQ(terminal.pollKey(), "");
  sendAll(master, "a\x1b[B\x7f\r\n");
  EXPECT_EQ(terminal.waitKey(), "a");
  EXPECT_EQ(terminal.waitKey(), extendedKey(keys::SCAN_DOWN));
  EXPECT_EQ(terminal.waitKey(), "\b");
  EXPECT_EQ(terminal.waitKey(), "\r");
  EXPECT_EQ(terminal.pollKey(), "\n");

  sendAll(master, "\x1b");
  EXPECT_EQ(terminal.waitKey(), "\x1b");

  // pollKey holds a lone ESC back until it has stood alone long enough.
  sendAll(master, "\x1b");
  EXPECT_EQ(terminal.pollKey(), "");
  std::this_thread::sleep_for(std::chrono::milliseconds(2 * LONE_ESCAPE_MILLISECONDS));
  EXPECT_EQ(terminal.pollKey(), "\x1b");
  terminal.restore();
}

TEST(TerminalOnPipes, KeysAreReadByteByByteAndTextIsPlain) {
  int input[2], output[2];
  ASSERT_EQ(pipe(input), 0);
  ASSERT_EQ(pipe(output), 0);
  {
    Terminal terminal(input[0], output[1], ColourMode::Standard);
    sendAll(input[1], "g\x1b[A");
    terminal.setColours(14, 0);
    terminal.clear();
    terminal.write("line\n");
    EXPECT_EQ(terminal.waitKey(), "g");
    EXPECT_EQ(terminal.waitKey(), extendedKey(keys::SCAN_UP));
    terminal.restore();
  }
  EXPECT_EQ(drain(output[0]), "line\n");
  for (int fd : {input[0], input[1], output[0], output[1]}) close(fd);
}

// From a pipe a NUL waits for its scan code however long it comes after it; a terminal's NUL
// (Ctrl-Space) is no key.
TEST(TerminalOnPipes, NulAndTheNextByteAreOneExtendedKey) {
  int input[2], output[2];
  ASSERT_EQ(pipe(input), 0);
  ASSERT_EQ(pipe(output), 0);
  {
    Terminal terminal(input[0], output[1], ColourMode::Standard);
    sendAll(input[1], std::string("\0Pa\0", 4));
    EXPECT_EQ(terminal.waitKey(), extendedKey(keys::SCAN_DOWN));
    EXPECT_EQ(terminal.waitKey(), "a");
    EXPECT_EQ(terminal.pollKey(), "");
    std::this_thread::sleep_for(std::chrono::milliseconds(2 * LONE_ESCAPE_MILLISECONDS));
    EXPECT_EQ(terminal.pollKey(), "");
    sendAll(input[1], "H");
    EXPECT_EQ(terminal.waitKey(), extendedKey(keys::SCAN_UP));
    terminal.restore();
  }
  for (int fd : {input[0], input[1], output[0], output[1]}) close(fd);
}

TEST_F(TerminalOnPty, ATerminalsNulIsNoKey) {
  Terminal terminal(slave, slave, ColourMode::Standard);
  sendAll(master, std::string("\0Pk", 3));
  EXPECT_EQ(terminal.waitKey(), "P");
  EXPECT_EQ(terminal.waitKey(), "k");
  terminal.restore();
}

// The ways the program is ended while a Terminal holds the terminal, each run in a child process
// (a death test): what ends the process, and what the hook given to setBeforeEnding writes.
struct EndingCase {
  const char* name;
  bool onPty;                              // a pseudo-terminal, else pipes
  bool inputEnds;                          // the pipe ends, or the terminal hangs up, at once
  std::function<void(Terminal&)> hook;     // the work before ending
  std::function<void(Terminal&)> actions;  // what happens; the Terminal must end the process
  std::function<bool(int)> ends;           // how the process must end
  const char* stderrPattern;
};

void say(std::string_view text) {
  ASSERT_EQ(write(STDERR_FILENO, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

// The hook writes "kept" once it has done its work.
void keep(Terminal&) {
  say("kept\n");
}

[[noreturn]] void runEndingCase(const EndingCase& c) {
  alarm(5);  // a wait that is not ended fails the case instead of hanging it
  rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);  // SIGQUIT and SIGXCPU would dump one
  int input[2], output[2];
  if (c.onPty) {
    if (openpty(&input[1], &input[0], nullptr, nullptr, nullptr) != 0) _exit(4);
    output[1] = input[0];
  } else if (pipe(input) != 0 || pipe(output) != 0) {
    _exit(4);
  }
  Terminal terminal(input[0], output[1], ColourMode::Standard);
  terminal.setBeforeEnding([&terminal, &c] { c.hook(terminal); });
  // The pipe ends; the terminal's master side goes, so that its slave hangs up.
  if (c.inputEnds) close(input[1]);
  c.actions(terminal);
  _exit(5);
}

TEST(TerminalEnding, SignalsAndHangUpsEndAtAWaitAfterTheHook) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const EndingCase cases[] = {
      {"a signal while busy is taken at the next wait", false, false, keep,
       [](Terminal& terminal) {
         raise(SIGTERM);
         say("still running\n");
         terminal.waitKey();
       },
       ::testing::KilledBySignal(SIGTERM), "still running\nkept\n"},
      {"a signal during a wait ends it", false, false, keep,
       [](Terminal& terminal) {
         pthread_t waiting = pthread_self();
         std::thread([waiting] {
           std::this_thread::sleep_for(std::chrono::milliseconds(50));
           pthread_kill(waiting, SIGINT);
         }).detach();
         terminal.waitKey();
       },
       ::testing::KilledBySignal(SIGINT), "kept\n"},
      {"a look for a key ends too", false, false, keep,
       [](Terminal& terminal) {
         raise(SIGHUP);
         terminal.pollKey();
       },
       ::testing::KilledBySignal(SIGHUP), "kept\n"},
      {"a signal while handed over ends at resume", false, false, keep,
       [](Terminal& terminal) {
         terminal.suspend();
         raise(SIGTERM);
         say("in the shell\n");
         terminal.resume();
       },
       ::testing::KilledBySignal(SIGTERM), "in the shell\nkept\n"},
      {"a second Ctrl-C ends at once", false, false,
       [](Terminal&) {
         raise(SIGINT);
         _exit(3);
       },
       [](Terminal& terminal) {
         raise(SIGINT);
         terminal.waitKey();
       },
       ::testing::KilledBySignal(SIGINT), ""},
      {"a repeated SIGTERM waits for the first", false, false,
       [](Terminal&) {
         raise(SIGTERM);
         say("finished\n");
       },
       [](Terminal& terminal) {
         raise(SIGTERM);
         terminal.waitKey();
       },
       ::testing::KilledBySignal(SIGTERM), "finished\n"},
      {"keys from a pipe that ends: no hook", false, true, [](Terminal&) { _exit(3); },
       [](Terminal& terminal) { terminal.waitKey(); }, ::testing::ExitedWithCode(1),
       "the input has ended"},
      {"a terminal that hangs up: the hook first", true, true, keep,
       [](Terminal& terminal) { terminal.waitKey(); }, ::testing::ExitedWithCode(1),
       "kept\nLENDAXIS: the input has ended"},
  };
  for (const EndingCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(runEndingCase(c), c.ends, c.stderrPattern);
  }
  // Every signal whose default action ends the process ends it as SIGTERM does.
  for (int signalNumber : ENDING_SIGNALS) {
    SCOPED_TRACE(strsignal(signalNumber));
    EndingCase c{"",
                 false,
                 false,
                 keep,
                 [signalNumber](Terminal& terminal) {
                   raise(signalNumber);
                   terminal.waitKey();
                 },
                 ::testing::KilledBySignal(signalNumber),
                 "kept\n"};
    EXPECT_EXIT(runEndingCase(c), c.ends, c.stderrPattern);
  }
}

// Signals that would end the program at a failed write are ignored: the write fails instead,
// and the caller reports it.
TEST(TerminalEnding, FailedWritesFailWithoutEndingTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const EndingCase cases[] = {
      {"a write to a closed pipe", false, false, keep,
       [](Terminal&) {
         int ends[2];
         if (pipe(ends) != 0) _exit(4);
         close(ends[0]);
         bool failed = write(ends[1], "x", 1) < 0 && errno == EPIPE;
         say(failed ? "EPIPE\n" : "written\n");
         _exit(3);
       },
       ::testing::ExitedWithCode(3), "^EPIPE\n$"},
      {"a write beyond the file size limit", false, false, keep,
       [](Terminal&) {
         std::FILE* file = std::tmpfile();
         rlimit limit{};
         if (file == nullptr || getrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(4);
         rlimit none = limit;
         none.rlim_cur = 0;
         setrlimit(RLIMIT_FSIZE, &none);
         bool failed = write(fileno(file), "x", 1) < 0 && errno == EFBIG;
         setrlimit(RLIMIT_FSIZE, &limit);
         say(failed ? "EFBIG\n" : "written\n");
         _exit(3);
       },
       ::testing::ExitedWithCode(3), "^EFBIG\n$"},
  };
  for (const EndingCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(runEndingCase(c), c.ends, c.stderrPattern);
  }
}

}  // namespace
