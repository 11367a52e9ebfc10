#pragma once
// The operating-system seam of files: every opening, read, write, sync, rename, link and unlink
// of the program's files, its directory listings and its free-space queries go through one
// FileSystem. The real side calls the system; tests put in its place a side that fails a chosen
// call. Each operation returns 0, or the errno of its failure, and does nothing when it fails.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct DirectoryEntry {
  std::string name;
  bool isDirectory = false;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // open(2): flags and mode as the system takes them.
  virtual int open(const std::string& path, int flags, mode_t mode, int& descriptor) = 0;
  // fstat(2) of an open file.
  virtual int status(int descriptor, struct stat& info) = 0;
  // At most `size` bytes into `buffer`; `count` is 0 at the end of the file.
  virtual int read(int descriptor, char* buffer, std::size_t size, std::size_t& count) = 0;
  // Some of `bytes`, at least one; `count` says how many.
  virtual int write(int descriptor, std::string_view bytes, std::size_t& count) = 0;
  // fsync(2): the file's data and its size on the disk.
  virtual int sync(int descriptor) = 0;
  // The descriptor is released even when the close reports an error.
  virtual int close(int descriptor) = 0;
  virtual int rename(const std::string& from, const std::string& to) = 0;
  // Gives the open file the name `to`, also when it has none yet (O_TMPFILE). Unless
  // `replacing`, whatever stands at `to` (a symbolic link included) is neither followed nor
  // replaced: EEXIST. When `replacing`, a file at `to` is replaced, in one step that the end of
  // the program (even by SIGKILL) cannot cut in two.
  virtual int link(int descriptor, const std::string& to, bool replacing) = 0;
  virtual int unlink(const std::string& path) = 0;
  // The entries of a directory, without "." and "..", in the order the system gives them; an
  // entry that is a directory, or a link to one, says so.
  virtual int listDirectory(const std::string& directory, std::vector<DirectoryEntry>& entries) = 0;
  // The bytes an ordinary user can still write on the file system that holds `path`.
  virtual int freeSpace(const std::string& path, unsigned long long& bytes) = 0;
};

// The real side, which calls the system. It holds no state.
FileSystem& realFileSystem();
