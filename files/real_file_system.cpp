// The real side of the file seam declared in state/file_system.h.

#include <dirent.h>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>

#include "state/file_system.h"

namespace {

// 0, or errno when the call returned -1.
int outcome(int result) {
  return result < 0 ? errno : 0;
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

  int link(int descriptor, const std::string& to) override {
    // linkat never follows a link at its new name; through /proc it names the open file itself.
    std::string self = "/proc/self/fd/" + std::to_string(descriptor);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, to.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    int error = errno;
    if (error == ENOENT && ::access("/proc/self/fd", F_OK) != 0) {
      // No /proc: the descriptor itself, where the system allows this process to.
      error = outcome(::linkat(descriptor, "", AT_FDCWD, to.c_str(), AT_EMPTY_PATH));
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
      bool isDirectory =
          ::stat((directory + "/" + name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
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
};

}  // namespace

FileSystem& realFileSystem() {
  static RealFileSystem real;
  return real;
}
