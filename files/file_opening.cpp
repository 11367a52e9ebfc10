#include "files/file_opening.h"

#include <fcntl.h>

#include <random>

namespace {

// The kinds of file an output may be, besides a directory.
int refusalFor(const struct stat& info, bool deviceAllowed) {
  if (S_ISREG(info.st_mode)) return 0;
  if (S_ISDIR(info.st_mode)) return EISDIR;
  if (deviceAllowed && S_ISCHR(info.st_mode)) return 0;
  return NOT_A_REGULAR_FILE;
}

// What a name stands for, when it could not be opened for writing without blocking: a FIFO
// without a reader (or a socket) gives ENXIO, as a device without its hardware does.
int kindBehindNoReader(FileSystem& files, const std::string& path) {
  int descriptor = -1;
  if (files.open(path, O_PATH | O_CLOEXEC, 0, descriptor) != 0) return ENXIO;
  struct stat info {};
  int error = files.status(descriptor, info);
  files.close(descriptor);
  if (error != 0) return error;
  return S_ISCHR(info.st_mode) ? ENXIO : NOT_A_REGULAR_FILE;
}

}  // namespace

int openForReading(FileSystem& files, const std::string& path, int& descriptor) {
  int opened = -1;
  int error = files.open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0, opened);
  if (error != 0) return error;
  struct stat info {};
  error = files.status(opened, info);
  if (error == 0) error = refusalFor(info, false);
  if (error != 0) {
    files.close(opened);
    return error;
  }
  descriptor = opened;
  return 0;
}

int inspectOutput(FileSystem& files, const std::string& path, OutputKind& kind, struct stat& info,
                  int& descriptor) {
  int opened = -1;
  int error = files.open(path, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0, opened);
  if (error == ENOENT) {
    kind = OutputKind::Absent;
    return 0;
  }
  if (error == ENXIO) return kindBehindNoReader(files, path);
  if (error != 0) return error;
  error = files.status(opened, info);
  if (error == 0) error = refusalFor(info, true);
  if (error != 0) {
    files.close(opened);
    return error;
  }
  if (S_ISREG(info.st_mode)) {
    // A regular file is only looked at: it is replaced by a new file, never written in place.
    files.close(opened);
    kind = OutputKind::RegularFile;
    return 0;
  }
  // A device is written as a terminal would be: each write waits until the device takes it.
  files.setBlocking(opened);
  kind = OutputKind::Device;
  descriptor = opened;
  return 0;
}

std::string directoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string hiddenNameIn(const std::string& directory) {
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string name = directory + "/.lendaxis-";
  unsigned int bits = std::random_device{}();
  for (int i = 0; i < 8; ++i, bits >>= 4) name += DIGITS[bits & 15];
  return name;
}

int writeAll(FileSystem& files, int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    std::size_t count = 0;
    if (int error = files.write(descriptor, bytes, count); error != 0) return error;
    bytes.remove_prefix(count);
  }
  return 0;
}

namespace {

// The file's bytes up to `most`, or to its first 1A byte where `toEndByte`.
int readBytes(FileSystem& files, const std::string& path, std::size_t most, bool toEndByte,
              std::string& bytes) {
  bytes.clear();
  int descriptor = -1;
  if (int error = openForReading(files, path, descriptor); error != 0) return error;
  int error = 0;
  char buffer[8192];
  while (bytes.size() < most) {
    std::size_t count = 0;
    error = files.read(descriptor, buffer, sizeof buffer, count);
    if (error != 0 || count == 0) break;
    std::string_view chunk(buffer, count);
    std::size_t end = toEndByte ? chunk.find(END_OF_FILE_BYTE) : std::string_view::npos;
    bytes.append(chunk.substr(0, end));
    if (end != std::string_view::npos) break;
  }
  if (bytes.size() > most) bytes.resize(most);
  files.close(descriptor);
  return error;
}

}  // namespace

int readFileBytes(FileSystem& files, const std::string& path, std::string& bytes) {
  return readBytes(files, path, MAX_READ_BYTES, true, bytes);
}

int readAllFileBytes(FileSystem& files, const std::string& path, std::string& bytes) {
  return readBytes(files, path, MAX_READ_BYTES + 1, false, bytes);
}
