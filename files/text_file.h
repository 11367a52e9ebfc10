#pragma once
// Writing the program's text files: lines end in CR LF and the byte 1A follows the last line.
// Failures are returned as errno values for the caller to hand to the error trap.

#include <string>
#include <string_view>

// Appends one line and its CR LF to a file built in memory.
void appendFileLine(std::string& file, std::string_view line);
// Appends the end-of-file byte after the last line.
void endTextFile(std::string& file);

// Replaces the file at `path` with `bytes` only once they are complete: they go to a temporary
// file beside it, flushed to disk and renamed over the old one (which keeps its mode), so a
// failure leaves the old file as it was. A device or other non-regular file is written in
// place. Returns 0, or the errno of the first failure.
int replaceFile(const std::string& path, std::string_view bytes);

// A text file written line by line through a buffer (the operating-system seam of report
// files). A failed write loses the buffered lines, is returned, and writing goes on.
class TextFileWriter {
 public:
  TextFileWriter() = default;
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;
  TextFileWriter(TextFileWriter&& other) noexcept;
  TextFileWriter& operator=(TextFileWriter&& other) noexcept;
  // Closes the file without the end byte if close() was not called.
  ~TextFileWriter();

  // Opens `path` for writing, emptying an existing file. Returns 0 or errno.
  int open(const std::string& path);
  bool isOpen() const { return descriptor_ >= 0; }
  // Adds the line and its CR LF. Returns 0, or the errno of a buffer write that failed.
  int writeLine(std::string_view line);
  // Adds the 1A byte, writes what is buffered and closes. Returns 0 or the first errno.
  int close();

 private:
  int flush();

  int descriptor_ = -1;
  std::string pending_;
};
