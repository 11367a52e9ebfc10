#pragma once
// Where the output of the commands goes: standard output, or the file of `-o FILE`, which is
// replaced only once the whole output is written (a PendingFile), so that a failed run leaves an
// old FILE as it was. The output is written as it is made, a part at a time; a command that is
// refused halfway leaves what it wrote on standard output and nothing at all at FILE.

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_options.h"
#include "console/signal_removal.h"
#include "files/pending_file.h"
#include "files/real_file_system.h"
#include "present/text_lines_sink.h"

// Asks for a larger buffer where standard output is a pipe, so that writer and reader take turns
// less often; nothing happens for anything else, or where the kernel refuses.
void enlargeOutputPipe();

// A command's output written a part at a time. The FILE of -o is checked and readied at the
// first part, so that a plan refused before it is named first, as when nothing was written; a
// failure there, or in a later write, is kept and reported by finish(), and the parts after it
// are dropped. Output that is not finished, as after a refused plan, leaves no file.
class CommandOutput {
 public:
  // `inputs` as deliverOutput's; the span and the file name are kept, not copied.
  // `files` is the real file system but in tests.
  CommandOutput(const std::optional<std::string>& outputFile, std::ostream& out,
                std::span<const std::string_view> inputs, FileSystem& files = realFileSystem());
  CommandOutput(const std::optional<std::string>& outputFile, std::ostream& out,
                const PlanFileNames& inputs);
  CommandOutput(const CommandOutput&) = delete;
  CommandOutput& operator=(const CommandOutput&) = delete;
  // Output not finished leaves no file.
  ~CommandOutput();
  Destination destination() const { return outputFile_ ? Destination::File : Destination::Stream; }
  // From now on what goes to standard output is shown as the screens show text
  // (text/display_text.h): no control character reaches a terminal through a pipe either.
  void showAsText() { shownAsText_ = true; }
  // False once a write has failed (or its pipe was closed): the rest need not be made.
  bool writing() const { return error_.empty() && !pipeClosed_; }
  void write(std::string_view bytes);
  // Completes the output: FILE takes its name, standard output is flushed. Returns the exit
  // status as deliverOutput does, after the one line on `err` for a failure.
  int finish(std::ostream& err);

 private:
  void start();
  // The file is dropped: nothing of it stays, nor is a signal to remove it.
  void abandonFile();
  void fail(std::string what, std::string cause);
  // After a failed write or flush of standard output (errno tells): a closed pipe ends the
  // output quietly, anything else is kept as its failure.
  void streamFailed();
  void writeToStream(std::string_view bytes);

  const std::optional<std::string>& outputFile_;
  std::ostream& out_;
  std::span<const std::string_view> inputs_;
  const PlanFileNames* planFiles_ = nullptr;  // the inputs instead, where given
  FileSystem& files_;
  PendingFile file_;
  std::string removedAtSignal_;  // the file's hidden name, while an ending signal removes it
  bool shownAsText_ = false;
  std::string unfinished_;  // a character begun at the end of the last part shown as text
  bool started_ = false;
  bool pipeClosed_ = false;
  std::string failed_;  // what failed: FILE or standard output
  std::string error_;   // its cause; empty while all went well
};

// Writes `bytes` to `outputFile` (replacing it whole) or, without one, to `out` (a command's
// output, and --help's and --version's). Returns the exit status: 0 when written, or when
// standard output was a pipe that its reader had closed (nothing is said then); 1 after
// "lendaxis: FILE: cause" on `err` when writing failed.
// `inputs` are the files the command read: an outputFile that is one of them (the same file by
// device and inode, whatever name or link leads to it) is refused, status 1, and left as it is.
// `shownAsText`: standard output gets the bytes as CommandOutput::showAsText shows them.
int deliverOutput(std::string_view bytes, const std::optional<std::string>& outputFile,
                  std::ostream& out, std::ostream& err,
                  std::span<const std::string_view> inputs = {}, bool shownAsText = false);

// "lendaxis: <what>: <cause>" on `err`; returns 1, the status of a run that failed.
int commandError(std::ostream& err, std::string_view what, std::string_view cause);
// "lendaxis: <problem>", a problem that names what it is about.
int commandError(std::ostream& err, std::string_view problem);

// The cause of a failed file step in the words of the message the screens show for it.
std::string fileErrorCause(int errnoValue);
