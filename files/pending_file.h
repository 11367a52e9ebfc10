#pragma once
// A file that takes its name only when it is complete, so that the name never shows it half
// written: it is written as an unnamed file (O_TMPFILE) in the directory of its name where the
// file system offers one, otherwise under a hidden temporary name beside it, which is removed on
// every way out that can remove it. A character device is written in place instead.

#include <string>
#include <string_view>

#include "state/file_system.h"

class PendingFile {
 public:
  explicit PendingFile(FileSystem& files) : files_(files) {}
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;
  // A file not placed is abandoned.
  ~PendingFile() { abandon(); }

  // Readies a file that replaces the regular file at `path` (through a symbolic link, the file
  // the link names, whose mode and owner it keeps) or is created there; a character device at
  // `path` is opened to be written in place. Returns 0 or errno (the refusals of inspectOutput).
  int startReplacing(const std::string& path);
  // Readies a file that is created at `path` only where nothing stands: not even a symbolic
  // link, which is not followed. Returns 0 or errno.
  int startExclusive(const std::string& path);

  bool isOpen() const { return descriptor_ >= 0; }
  bool inPlace() const { return placement_ == Placement::InPlace; }
  // The hidden name the file has while it is written; empty for an unnamed file or a device.
  const std::string& temporaryName() const { return temporary_; }
  // Appends all of `bytes`. Returns 0 or errno.
  int write(std::string_view bytes);
  // Syncs the file to the disk, gives it its name and syncs the directory; a device is closed.
  // Returns 0 or errno; after an error nothing of the new file stays, and for an exclusive name
  // that is taken (EEXIST) what stands there is untouched.
  int place();
  // Closes the file and removes it without placing it.
  void abandon();

 private:
  enum class Placement { InPlace, Create, Replace, Exclusive };

  int startTemporary(const std::string& directory, mode_t mode);
  int giveName();

  FileSystem& files_;
  int descriptor_ = -1;
  Placement placement_ = Placement::Create;
  std::string target_;
  std::string temporary_;  // the hidden name while the file has one
};
