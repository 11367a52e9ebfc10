#pragma once
// Writing the program's text files: lines end in CR LF and the byte 1A follows the last line.
// Failures are returned as errno values for the caller to hand to the error trap.

#include <string>
#include <string_view>

#include "analysis/text_lines.h"
#include "files/pending_file.h"
#include "state/file_system.h"

// Replaces the file at `path` with `bytes` only once they are complete and on the disk (a
// PendingFile, synced with its directory): a failure, or the program's end at any moment, leaves
// the old file as it was and no temporary file. A character device is written in place; any
// other kind of file is refused (see inspectOutput). Returns 0, or the errno of the failure.
int replaceFile(FileSystem& files, const std::string& path, std::string_view bytes);

// Creates the file at `path` with `bytes`, complete and on the disk or not at all, only where
// nothing stands at that name: a file, a directory or a symbolic link there gives EEXIST and is
// neither followed nor touched. Returns 0, or the errno of the failure.
int createFileExclusively(FileSystem& files, const std::string& path, std::string_view bytes);

// For a file that lives only while the program uses it: removes whatever entry stands at `path`
// (a symbolic link itself, never the file it names) and creates the file anew, exclusively and
// without following links, written without syncs. A failure removes what was written. Returns 0,
// or the errno of the failure.
int recreateFile(FileSystem& files, const std::string& path, std::string_view bytes);

// A report file written line by line through a buffer into a PendingFile: it replaces an old
// file at its name only when closed complete. A failed write is returned once (a full disk fails
// every write after it too): the lines after it are not written, and the file is dropped at the
// close.
class TextFileWriter {
 public:
  explicit TextFileWriter(FileSystem& files) : file_(files) {}
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;
  // A file not closed is dropped, as after a failed write.
  ~TextFileWriter() = default;

  // Readies the file at `path` (PendingFile::startReplacing). Returns 0 or errno.
  int open(const std::string& path);
  bool isOpen() const { return file_.isOpen(); }
  // Adds the line and its CR LF. Returns 0, or the errno of a buffer write that failed; after
  // one, nothing more is written and 0 is returned.
  int writeLine(std::string_view line);
  // Adds the 1A byte and writes what is buffered; then the file takes its name, unless a write
  // failed, which leaves an old file at the name as it was. Returns 0, or the errno of the last
  // write (when none failed before) or of the placing.
  int close();

 private:
  int flush();

  PendingFile file_;
  std::string pending_;
  bool writeFailed_ = false;
};
