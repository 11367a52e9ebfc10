#pragma once
// A temporary directory for tests that touch real files: created empty, removed with everything
// in it when the test ends.

#include <string>
#include <string_view>
#include <vector>

class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  // The directory with a trailing "/", ready to stand in defaultPath.
  const std::string& path() const { return path_; }
  std::string file(std::string_view name) const { return path_ + std::string(name); }
  void write(std::string_view name, std::string_view bytes) const;
  // The file's whole content; "" when it cannot be read.
  std::string read(std::string_view name) const;
  bool exists(std::string_view name) const;
  // The names in the directory, hidden ones included, sorted.
  std::vector<std::string> entries() const;
  // Removes everything in the directory.
  void empty() const;

 private:
  std::string path_;
};

// Sets or clears the immutable attribute (which even root cannot write past); false when the
// file system has no such attribute.
bool setImmutable(const std::string& path, bool immutable);
