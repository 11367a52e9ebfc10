#include "files/text_file.h"

#include <fcntl.h>

#include <cerrno>

#include "analysis/item_reader.h"
#include "files/file_opening.h"

namespace {

// Bytes collected before a report file is written to, like the buffer of a DOS file.
constexpr std::size_t WRITE_BUFFER_BYTES = 4096;

// The bytes into a file readied by `start`, which is then put in place.
int writeWhole(PendingFile& file, int (PendingFile::*start)(const std::string&),
               const std::string& path, std::string_view bytes) {
  int error = (file.*start)(path);
  if (error == 0) error = file.write(bytes);
  if (error == 0) error = file.place();
  return error;
}

}  // namespace

int replaceFile(FileSystem& files, const std::string& path, std::string_view bytes) {
  PendingFile file(files);
  return writeWhole(file, &PendingFile::startReplacing, path, bytes);
}

int createFileExclusively(FileSystem& files, const std::string& path, std::string_view bytes) {
  PendingFile file(files);
  return writeWhole(file, &PendingFile::startExclusive, path, bytes);
}

int recreateFile(FileSystem& files, const std::string& path, std::string_view bytes) {
  int error = files.unlink(path);
  if (error != 0 && error != ENOENT) return error;
  int descriptor = -1;
  int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  error = files.open(path, flags, 0666, descriptor);
  if (error != 0) return error;
  error = writeAll(files, descriptor, bytes);
  // Unsynced data can still fail to reach the disk at the close (on a network file system).
  int closed = files.close(descriptor);
  if (error == 0) error = closed;
  if (error != 0) files.unlink(path);
  return error;
}

int TextFileWriter::open(const std::string& path) {
  file_.abandon();
  pending_.clear();
  writeFailed_ = false;
  return file_.startReplacing(path);
}

int TextFileWriter::writeLine(std::string_view line) {
  if (writeFailed_) return 0;  // the failure was returned once; the rest goes unwritten
  appendFileLine(pending_, line);
  return pending_.size() >= WRITE_BUFFER_BYTES ? flush() : 0;
}

int TextFileWriter::flush() {
  int error = file_.write(pending_);
  pending_.clear();
  if (error != 0) writeFailed_ = true;
  return error;
}

int TextFileWriter::close() {
  if (!file_.isOpen()) return 0;
  // A write that failed before was returned then.
  int error = 0;
  if (!writeFailed_) {
    endTextFile(pending_);
    error = flush();
  }
  if (writeFailed_ && !file_.inPlace()) {
    // An incomplete report never takes the place of the old one.
    file_.abandon();
    return error;
  }
  int placed = file_.place();
  return error != 0 ? error : placed;
}
