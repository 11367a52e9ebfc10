#pragma once
// The real program on a pseudo-terminal (80x25 unless asked otherwise), for end-to-end tests.
// Every wait is bounded, so a failing test never hangs.

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr std::chrono::milliseconds PTY_WAIT{5000};

struct PtyOptions {
  std::string workingDirectory;
  // NAME=value, replacing or adding to the inherited ones. TERM is xterm and COLORTERM and
  // NO_COLOR are empty unless named here, so that the program shows the sixteen standard colours.
  std::vector<std::string> environment;
  bool pipeInput = false;  // keys from a pipe instead of the terminal
  unsigned short columns = 80;
  unsigned short rows = 25;
};

class PtySession {
 public:
  // Starts `binary` as a session leader with the pseudo-terminal as its controlling terminal,
  // standard output and error (and standard input unless `pipeInput`).
  PtySession(const std::string& binary, const PtyOptions& options);
  // Kills the program and everything of its session that still runs, and reaps the program.
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // Bytes typed at the terminal (or written to the input pipe).
  void send(std::string_view bytes);
  // Ends the input pipe.
  void closeInput();
  // Closes the terminal's master side, as closing a terminal window does: the terminal hangs up.
  // Nothing is read from it afterwards.
  void hangUp();
  // Gives the terminal a new size; the program gets SIGWINCH.
  void resize(unsigned short columns, unsigned short rows);
  // Reads the output until `text` appears in what came after `from`; false after the timeout.
  bool waitForText(std::string_view text, std::size_t from = 0,
                   std::chrono::milliseconds timeout = PTY_WAIT);
  // Everything the program wrote so far.
  const std::string& output() const { return output_; }
  // The status as waitpid gives it, or nullopt when the program still runs after the timeout.
  std::optional<int> waitForExit(std::chrono::milliseconds timeout = PTY_WAIT);
  // The terminal's mode as a program on it sees it.
  termios terminalMode() const;
  // The mode the terminal had before the program started.
  const termios& initialMode() const { return initialMode_; }
  pid_t pid() const { return child_; }

 private:
  // Reads what is waiting, for at most `timeout`; false when nothing came.
  bool readOutput(std::chrono::milliseconds timeout);

  int master_ = -1;
  int slave_ = -1;  // kept open, so that the mode can be read after the program ends
  int inputPipe_ = -1;
  pid_t child_ = -1;
  bool exited_ = false;
  std::string output_;
  termios initialMode_{};
};

// The program's raw mode: no echo or line editing, CR not translated, signal keys still working.
bool isRaw(const termios& mode);
// The same input, output, local and control modes.
bool sameMode(const termios& a, const termios& b);
