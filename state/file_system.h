#pragma once
// The operating-system seam of files: every opening, read, write, sync, rename, link and unlink
// of the program's files, its directory listings, name resolutions and free-space queries, the
// printer's job in memory and the command interpreter's start-up file go through one FileSystem.
// The real side, given by the program's top, calls the system; tests put in its place a side
// that fails a chosen call. Each operation returns 0, or the errno of its failure, and does
// nothing when it fails.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// What link() gives, or-ed with fork's errno, when the helper process that replaces a file cannot
// be started (EAGAIN under a limit of processes): told apart from the same errno of a file step.
constexpr int PROCESS_NOT_STARTED = 1 << 16;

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
  // the program (even by SIGKILL) cannot cut in two (a helper process
  // takes it: see PROCESS_NOT_STARTED).
  virtual int link(int descriptor, const std::string& to, bool replacing) = 0;
  virtual int unlink(const std::string& path) = 0;
  // The entries of a directory, without "." and "..", in the order the system gives them; an
  // entry that is a directory, or a link to one, says so.
  virtual int listDirectory(const std::string& directory, std::vector<DirectoryEntry>& entries) = 0;
  // The bytes an ordinary user can still write on the file system that holds `path`.
  virtual int freeSpace(const std::string& path, unsigned long long& bytes) = 0;
  // The absolute name of what `path` stands for, without links, "." or "..", as realpath(3).
  virtual int resolve(const std::string& path, std::string& resolved) = 0;
  // 0 when `path` is a regular file this process may execute; EACCES for any other kind.
  virtual int checkExecutable(const std::string& path) = 0;
  // An anonymous file in memory (closed on exec); `name` shows only in /proc.
  virtual int createInMemory(const std::string& name, int& descriptor) = 0;
  // A new file of its own (mode 0600) at `pathTemplate`, whose last six characters, "XXXXXX",
  // become those of a name nothing had; the template then holds the name.
  virtual int createUnique(std::string& pathTemplate, int& descriptor) = 0;
  // Back to the start of an open file.
  virtual int rewind(int descriptor) = 0;
  virtual int setMode(int descriptor, mode_t mode) = 0;
  virtual int setOwner(int descriptor, uid_t owner, gid_t group) = 0;
  // An open file's writes wait from now on until it takes them (O_NONBLOCK cleared).
  virtual int setBlocking(int descriptor) = 0;
  // The absolute name of the process's working directory.
  virtual int currentDirectory(std::string& path) = 0;
  // An exclusive lock on the open file (flock(2), without waiting): EWOULDBLOCK while another
  // opening, in this process or another, holds one. It goes when the descriptor is closed, also
  // by the end of the process.
  virtual int lockExclusively(int descriptor) = 0;
  // Where the descriptor is a pipe, asks for its buffer to hold `bytes` (F_SETPIPE_SZ); ENOTSUP
  // for anything else. The kernel may give less or refuse (EPERM beyond its limit).
  virtual int enlargePipe(int descriptor, int bytes) = 0;
};
