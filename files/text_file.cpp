#include "files/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>

#include "files/item_reader.h"

namespace {

// Bytes collected before a report file is written to, like the buffer of a DOS file.
constexpr std::size_t WRITE_BUFFER_BYTES = 4096;

// Writes all of `bytes`; returns 0 or errno.
int writeAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t count = ::write(descriptor, bytes.data(), bytes.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return 0;
}

int writeInPlace(const std::string& path, std::string_view bytes) {
  int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (descriptor < 0) return errno;
  int error = writeAll(descriptor, bytes);
  if (::close(descriptor) != 0 && error == 0) error = errno;
  return error;
}

std::string directoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

mode_t currentUmask() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

}  // namespace

void appendFileLine(std::string& file, std::string_view line) {
  file += line;
  file += "\r\n";
}

void endTextFile(std::string& file) {
  file += END_OF_FILE_BYTE;
}

int replaceFile(const std::string& path, std::string_view bytes) {
  std::string target = path;
  struct stat old {};
  bool exists = ::stat(path.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) return EISDIR;
  if (exists && !S_ISREG(old.st_mode)) return writeInPlace(path, bytes);
  // A file we could not open for writing is not replaced behind its back either.
  if (exists && ::access(path.c_str(), W_OK) != 0) return errno;
  struct stat link {};
  if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    // The new file takes the place of the file the link names; the link stays.
    char resolved[PATH_MAX];
    if (!exists || ::realpath(path.c_str(), resolved) == nullptr) return writeInPlace(path, bytes);
    target = resolved;
  }

  std::string temporary = directoryOf(target) + "/.lendaxis-XXXXXX";
  int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (descriptor < 0) return errno;
  if (exists) {
    ::fchmod(descriptor, old.st_mode & 07777);
    if (::fchown(descriptor, old.st_uid, old.st_gid) != 0) {
      // Only root may give a file away; an ordinary user's new file is their own.
    }
  } else {
    ::fchmod(descriptor, 0666 & ~currentUmask());
  }
  int error = writeAll(descriptor, bytes);
  if (error == 0 && ::fsync(descriptor) != 0) error = errno;
  if (::close(descriptor) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    return error;
  }
  int directory = ::open(directoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory >= 0) {
    ::fsync(directory);
    ::close(directory);
  }
  return 0;
}

TextFileWriter::TextFileWriter(TextFileWriter&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), pending_(std::move(other.pending_)) {}

TextFileWriter& TextFileWriter::operator=(TextFileWriter&& other) noexcept {
  if (this != &other) {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = std::exchange(other.descriptor_, -1);
    pending_ = std::move(other.pending_);
  }
  return *this;
}

TextFileWriter::~TextFileWriter() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

int TextFileWriter::open(const std::string& path) {
  if (descriptor_ >= 0) ::close(descriptor_);
  pending_.clear();
  descriptor_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  return descriptor_ < 0 ? errno : 0;
}

int TextFileWriter::writeLine(std::string_view line) {
  appendFileLine(pending_, line);
  return pending_.size() >= WRITE_BUFFER_BYTES ? flush() : 0;
}

int TextFileWriter::flush() {
  int error = writeAll(descriptor_, pending_);
  pending_.clear();
  return error;
}

int TextFileWriter::close() {
  if (descriptor_ < 0) return 0;
  endTextFile(pending_);
  int error = flush();
  if (::close(descriptor_) != 0 && error == 0) error = errno;
  descriptor_ = -1;
  return error;
}
