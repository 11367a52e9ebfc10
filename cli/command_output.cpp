#include "cli/command_output.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <optional>

#include "files/error_trap.h"
#include "files/real_file_system.h"
#include "files/text_file.h"
#include "help/messages.h"

void TextLinesSink::line(std::string_view text, ReportStyle) {
  if (destination_ == Destination::File) {
    appendFileLine(out_, text);
  } else {
    out_ += text;
    out_ += '\n';
  }
}

void TextLinesSink::finish() {
  if (destination_ == Destination::File) endTextFile(out_);
}

void ignoreClosedPipes() {
  ::signal(SIGPIPE, SIG_IGN);
}

int commandError(std::ostream& err, std::string_view what, std::string_view cause) {
  err << "lendaxis: " << what << ": " << cause << '\n';
  return 1;
}

std::string fileErrorCause(int errnoValue) {
  std::int16_t number = errorNumberForHost(errnoValue);
  std::span<const std::string_view> lines = trapMessageLines(number);
  if (!lines.empty()) return messageCause(lines);
  // A failure the trap does not know ends the program; its standard text says what it was.
  return std::string(standardErrorText(number)) + " (error " + std::to_string(number) + ")";
}

namespace {

struct FileIdentity {
  dev_t device;
  ino_t inode;
  bool operator==(const FileIdentity&) const = default;
};

// The file at `path`, links followed; none when nothing can be opened there.
std::optional<FileIdentity> identityOf(FileSystem& files, const std::string& path) {
  int descriptor = -1;
  if (files.open(path, O_PATH | O_CLOEXEC, 0, descriptor) != 0) return std::nullopt;
  struct stat info {};
  int error = files.status(descriptor, info);
  files.close(descriptor);
  if (error != 0) return std::nullopt;
  return FileIdentity{info.st_dev, info.st_ino};
}

bool isOneOf(FileSystem& files, const std::string& path, std::span<const std::string> inputs) {
  std::optional<FileIdentity> output = identityOf(files, path);
  if (!output) return false;
  for (const std::string& input : inputs) {
    if (identityOf(files, input) == output) return true;
  }
  return false;
}

}  // namespace

int deliverOutput(std::string_view bytes, const std::optional<std::string>& outputFile,
                  std::ostream& out, std::ostream& err, std::span<const std::string> inputs) {
  if (outputFile) {
    if (isOneOf(realFileSystem(), *outputFile, inputs)) {
      return commandError(err, *outputFile, message::OUTPUT_IS_AN_INPUT);
    }
    if (int error = replaceFile(realFileSystem(), *outputFile, bytes); error != 0) {
      return commandError(err, *outputFile, fileErrorCause(error));
    }
    return 0;
  }
  errno = 0;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.flush();
  if (out) return 0;
  // The reader of a pipe has had all it wanted.
  if (errno == EPIPE) return 0;
  return commandError(err, message::STANDARD_OUTPUT, fileErrorCause(errno == 0 ? EIO : errno));
}
