/*
 * Sends a command's bytes to standard output or to a pending file, and words failures for the
 * error stream. The first write(), or finish() when there was none, runs start(), which checks and
 * readies the file. A failure is not returned from write(): fail() keeps it in failed_ and error_,
 * writing() then turns false so that later parts are dropped, and finish() makes the message and
 * the exit status of it. A closed pipe also stops the writing, but leaves error_ empty and so ends
 * with status 0.
 */
#include "cli/command_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "console/signal_removal.h"
#include "files/error_words.h"
#include "files/real_file_system.h"
#include "files/text_file.h"
#include "help/messages.h"
#include "text/display_text.h"

void enlargeOutputPipe() {
  // The most an unprivileged process may ask for by default (/proc/sys/fs/pipe-max-size).
  constexpr int PIPE_BYTES = 1 << 20;
  realFileSystem().enlargePipe(STDOUT_FILENO, PIPE_BYTES);
}

int commandError(std::ostream& err, std::string_view what, std::string_view cause) {
  err << "lendaxis: " << what << ": " << cause << '\n';
  return 1;
}

int commandError(std::ostream& err, std::string_view problem) {
  err << "lendaxis: " << problem << '\n';
  return 1;
}

std::string fileErrorCause(int errnoValue) {
  // The value may carry PROCESS_NOT_STARTED on top of an errno. It is tested first and masked off,
  // because strerror knows only the bare number.
  if ((errnoValue & PROCESS_NOT_STARTED) != 0) {
    return std::string(message::PROCESS_NOT_STARTED) + ": " +
           std::strerror(errnoValue & ~PROCESS_NOT_STARTED);
  }
  std::int16_t number = errorNumberForHost(errnoValue);
  std::span<const std::string_view> lines = trapMessageLines(number);
  if (!lines.empty()) return messageCause(lines);
  // A failure the trap does not know ends the program; its standard text says what it was.
  return std::string(standardErrorText(number)) + " (error " + std::to_string(number) + ")";
}

namespace {

// Both parts are needed: inode numbers are unique only within one device.
struct FileIdentity {
  dev_t device;
  ino_t inode;
  bool operator==(const FileIdentity&) const = default;
};

// The file at `path`, links followed; none when nothing can be opened there.
std::optional<FileIdentity> identityOf(FileSystem& files, const std::string& path) {
  int descriptor = -1;
  // O_PATH needs no permission to read the file itself and does not wait on a FIFO, so the check
  // works for an output that may only be written.
  if (files.open(path, O_PATH | O_CLOEXEC, 0, descriptor) != 0) return std::nullopt;
  struct stat info {};
  int error = files.status(descriptor, info);
  // Closed before the error is looked at, so that neither return leaks the descriptor.
  files.close(descriptor);
  if (error != 0) return std::nullopt;
  return FileIdentity{info.st_dev, info.st_ino};
}

template <class Names>
bool isOneOf(FileSystem& files, const std::string& path, const Names& inputs) {
  std::optional<FileIdentity> output = identityOf(files, path);
  // An output that cannot be opened, such as one not made yet, matches no input. Without this
  // return it would equal an input that cannot be opened either, since two empty optionals compare
  // equal.
  if (!output) return false;
  for (std::string_view input : inputs) {
    if (identityOf(files, std::string(input)) == output) return true;
  }
  return false;
}

}  // namespace

CommandOutput::CommandOutput(const std::optional<std::string>& outputFile, std::ostream& out,
                             std::span<const std::string_view> inputs, FileSystem& files)
    : outputFile_(outputFile), out_(out), inputs_(inputs), files_(files), file_(files) {}

// The plan file names are kept by address, so they must outlive this object. file_ is built from
// files_, which relies on files_ being declared before it in the class.
CommandOutput::CommandOutput(const std::optional<std::string>& outputFile, std::ostream& out,
                             const PlanFileNames& inputs)
    : outputFile_(outputFile),
      out_(out),
      planFiles_(&inputs),
      files_(realFileSystem()),
      file_(files_) {}

CommandOutput::~CommandOutput() {
  abandonFile();
}

void CommandOutput::abandonFile() {
  // The file is dropped before its removal at a signal is forgotten, so that a signal between the
  // two steps still finds the name registered.
  file_.abandon();
  forgetRemovalAtSignal(removedAtSignal_);
  removedAtSignal_.clear();
}

// The cause must not be empty: an empty error_ means that all went well, to writing() and to
// finish() alike.
void CommandOutput::fail(std::string what, std::string cause) {
  failed_ = std::move(what);
  error_ = std::move(cause);
}

void CommandOutput::start() {
  // Set before anything can fail, so that a refused file is not tried again at the next part.
  started_ = true;
  if (!outputFile_) return;
  if (planFiles_ ? isOneOf(files_, *outputFile_, *planFiles_)
                 : isOneOf(files_, *outputFile_, inputs_)) {
    fail(*outputFile_, std::string(message::OUTPUT_IS_AN_INPUT));
  } else if (int error = file_.startReplacing(*outputFile_); error != 0) {
    fail(*outputFile_, fileErrorCause(error));
  } else if (!file_.temporaryName().empty()) {
    // A file system without unnamed files: a signal while it is written removes its name.
    removedAtSignal_ = file_.temporaryName();
    removeAtEndingSignal(removedAtSignal_);
  }
}

void CommandOutput::write(std::string_view bytes) {
  if (!started_) start();
  // An empty part has already run start() by now, so the file is checked even though nothing is
  // written.
  if (!writing() || bytes.empty()) return;
  if (outputFile_) {
    if (int error = file_.write(bytes); error != 0) {
      abandonFile();
      fail(*outputFile_, fileErrorCause(error));
    }
    return;
  }
  if (!shownAsText_) return writeToStream(bytes);
  // A character cut between two parts is shown whole with the next.
  unfinished_ += bytes;
  // For "caf\xC3" followed by "\xA9", the first call shows the three bytes of "caf" and keeps
  // \xC3; the second joins it with \xA9 and shows both bytes as one character.
  std::size_t whole = wholeCharactersLength(unfinished_);
  writeToStream(displayText(std::string_view(unfinished_).substr(0, whole)));
  unfinished_.erase(0, whole);
}

void CommandOutput::writeToStream(std::string_view bytes) {
  // Cleared first because a successful call does not reset errno; streamFailed() would otherwise
  // blame an older error.
  errno = 0;
  out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out_) streamFailed();
}

void CommandOutput::streamFailed() {
  // The reader of a pipe has had all it wanted.
  if (errno == EPIPE) {
    // EPIPE is seen only while SIGPIPE is ignored; by default that signal ends the process.
    pipeClosed_ = true;
    return;
  }
  // A stream can fail without setting errno; EIO then stands in, so that the cause is not worded
  // from 0.
  fail(std::string(message::STANDARD_OUTPUT), fileErrorCause(errno == 0 ? EIO : errno));
}

int CommandOutput::finish(std::ostream& err) {
  // A command that wrote nothing still gets its FILE checked and placed, empty.
  if (!started_) start();
  if (writing()) {
    if (outputFile_) {
      if (int error = file_.place(); error != 0) fail(*outputFile_, fileErrorCause(error));
      forgetRemovalAtSignal(removedAtSignal_);
      removedAtSignal_.clear();
    } else {
      // A character left unfinished at the end is no character: its bytes are shown as '?'.
      if (!unfinished_.empty()) writeToStream(displayText(unfinished_));
      // Asked again, since writing the leftover bytes may just have failed.
      if (writing()) {
        errno = 0;
        // Buffered bytes may meet their error only here, so the flush is checked like a write.
        out_.flush();
        if (!out_) streamFailed();
      }
    }
  }
  if (error_.empty()) return 0;
  return commandError(err, failed_, error_);
}

int deliverOutput(std::string_view bytes, const std::optional<std::string>& outputFile,
                  std::ostream& out, std::ostream& err, std::span<const std::string_view> inputs,
                  bool shownAsText) {
  CommandOutput output(outputFile, out, inputs);
  if (shownAsText) output.showAsText();
  output.write(bytes);
  return output.finish(err);
}
