#include "files/real_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "files/file_opening.h"

namespace {

// 0, or errno when the call returned -1.
int outcome(int result) {
  return result < 0 ? errno : 0;
}

// The open file as a name: through /proc it is the file itself, named or not.
std::string selfPath(int descriptor) {
  return "/proc/self/fd/" + std::to_string(descriptor);
}

// linkat never follows a link at its new name. Allocates nothing, for the helper below.
int linkOpenFile(int descriptor, const char* self, const char* to) {
  if (::linkat(AT_FDCWD, self, AT_FDCWD, to, AT_SYMLINK_FOLLOW) == 0) return 0;
  int error = errno;
  if (error == ENOENT && ::access("/proc/self/fd", F_OK) != 0) {
    // No /proc: the descriptor itself, where the system allows this process to.
    error = outcome(::linkat(descriptor, "", AT_FDCWD, to, AT_EMPTY_PATH));
  }
  return error;
}

// An unnamed file can replace another only by way of a name of its own, from which it is
// renamed over the other. A helper process (vfork: this one's memory, a copy of its descriptors)
// takes both steps, so that the end of this process cannot fall between them and leave the
// hidden name behind; this process waits for it. Returns 0 or errno.
int linkAndRename(int descriptor, const char* self, const char* hidden, const char* to) {
  pid_t helper = ::vfork();
  if (helper == 0) {
    // Nor can a key at the terminal (Ctrl-C reaches the whole process group).
    sigset_t all;
    ::sigfillset(&all);
    ::sigprocmask(SIG_SETMASK, &all, nullptr);
    int error = linkOpenFile(descriptor, self, hidden);
    if (error == 0 && ::rename(hidden, to) != 0) {
      error = errno;
      ::unlink(hidden);
    }
    ::_exit(error);
  }
  if (helper < 0) return PROCESS_NOT_STARTED | errno;
  int status = 0;
  while (::waitpid(helper, &status, 0) < 0) {
    if (errno != EINTR) return errno;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : EIO;
}

class RealFileSystem : public FileSystem {
 public:
  int open(const std::string& path, int flags, mode_t mode, int& descriptor) override {
    int opened;
    do {
      opened = ::open(path.c_str(), flags, mode);
    } while (opened < 0 && errno == EINTR);
    if (opened < 0) return errno;
    descriptor = opened;
    return 0;
  }

  int status(int descriptor, struct stat& info) override {
    return outcome(::fstat(descriptor, &info));
  }

  int read(int descriptor, char* buffer, std::size_t size, std::size_t& count) override {
    ssize_t got;
    do {
      got = ::read(descriptor, buffer, size);
    } while (got < 0 && errno == EINTR);
    if (got < 0) return errno;
    count = static_cast<std::size_t>(got);
    return 0;
  }

  int write(int descriptor, std::string_view bytes, std::size_t& count) override {
    ssize_t put;
    do {
      put = ::write(descriptor, bytes.data(), bytes.size());
    } while (put < 0 && errno == EINTR);
    if (put < 0) return errno;
    count = static_cast<std::size_t>(put);
    return 0;
  }

  int sync(int descriptor) override { return outcome(::fsync(descriptor)); }

  int close(int descriptor) override {
    // Linux releases the descriptor even when close() fails, so it is never retried.
    return outcome(::close(descriptor));
  }

  int rename(const std::string& from, const std::string& to) override {
    return outcome(::rename(from.c_str(), to.c_str()));
  }

  int link(int descriptor, const std::string& to, bool replacing) override {
    std::string self = selfPath(descriptor);
    if (!replacing) return linkOpenFile(descriptor, self.c_str(), to.c_str());
    int error = EEXIST;
    for (int attempt = 0; attempt < HIDDEN_NAME_ATTEMPTS && error == EEXIST; ++attempt) {
      std::string hidden = hiddenNameIn(directoryOf(to));
      error = linkAndRename(descriptor, self.c_str(), hidden.c_str(), to.c_str());
    }
    return error;
  }

  int unlink(const std::string& path) override { return outcome(::unlink(path.c_str())); }

  int listDirectory(const std::string& directory, std::vector<DirectoryEntry>& entries) override {
    DIR* stream = ::opendir(directory.c_str());
    if (stream == nullptr) return errno;
    while (const dirent* found = ::readdir(stream)) {
      std::string name = found->d_name;
      if (name == "." || name == "..") continue;
      struct stat info {};
      std::string path = directory;
      path.append("/").append(name);
      bool isDirectory = ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
      entries.push_back({name, isDirectory});
    }
    ::closedir(stream);
    return 0;
  }

  int freeSpace(const std::string& path, unsigned long long& bytes) override {
    struct statvfs disk {};
    if (::statvfs(path.c_str(), &disk) != 0) return errno;
    bytes = static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize;
    return 0;
  }

  int resolve(const std::string& path, std::string& resolved) override {
    char found[PATH_MAX];
    if (::realpath(path.c_str(), found) == nullptr) return errno;
    resolved = found;
    return 0;
  }

  int checkExecutable(const std::string& path) override {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return errno;
    if (!S_ISREG(info.st_mode)) return EACCES;
    return outcome(::access(path.c_str(), X_OK));
  }

  int createInMemory(const std::string& name, int& descriptor) override {
    int created = ::memfd_create(name.c_str(), MFD_CLOEXEC);
    if (created < 0) return errno;
    descriptor = created;
    return 0;
  }

  int createUnique(std::string& pathTemplate, int& descriptor) override {
    int created = ::mkstemp(pathTemplate.data());
    if (created < 0) return errno;
    descriptor = created;
    return 0;
  }

  int rewind(int descriptor) override { return ::lseek(descriptor, 0, SEEK_SET) < 0 ? errno : 0; }

  int setMode(int descriptor, mode_t mode) override { return outcome(::fchmod(descriptor, mode)); }

  int setOwner(int descriptor, uid_t owner, gid_t group) override {
    return outcome(::fchown(descriptor, owner, group));
  }

  int setBlocking(int descriptor) override {
    int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0) return errno;
    return outcome(::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK));
  }

  int currentDirectory(std::string& path) override {
    char found[PATH_MAX];
    if (::getcwd(found, sizeof found) == nullptr) return errno;
    path = found;
    return 0;
  }

  int enlargePipe(int descriptor, int bytes) override {
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) return errno;
    if (!S_ISFIFO(info.st_mode)) return ENOTSUP;
    return outcome(::fcntl(descriptor, F_SETPIPE_SZ, bytes));
  }

  int lockExclusively(int descriptor) override {
    int result;
    do {
      result = ::flock(descriptor, LOCK_EX | LOCK_NB);
    } while (result < 0 && errno == EINTR);
    return outcome(result);
  }
};

}  // namespace

FileSystem& realFileSystem() {
  static RealFileSystem real;
  return real;
}
