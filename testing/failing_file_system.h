#pragma once
// A file system for tests: every call goes to the real one, except the one chosen to fail,
// which fails with a chosen errno and does nothing (a close still releases its descriptor). It
// names each step it is asked for, so that a test can list the steps of a file operation and
// fail each in turn.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "files/real_file_system.h"
#include "state/file_system.h"

class FailingFileSystem : public FileSystem {
 public:
  // The step numbered `step` (1 for the next one) fails with `error`; the steps are counted and
  // named afresh from here on.
  void failStep(std::size_t step, int error);
  // Every step named `step` fails with `error` from now on, as each write does on a full disk
  // (until the next failStep); the steps are counted and named afresh from here on.
  void failEvery(std::string step, int error);
  // Unnamed files (O_TMPFILE) are refused with EOPNOTSUPP from now on, as on a file system that
  // has none; such a refusal is not a step.
  void refuseUnnamedFiles() { refuseUnnamed_ = true; }
  // The steps so far, e.g. "open for reading", "read", "close after reading".
  const std::vector<std::string>& steps() const { return steps_; }

  int open(const std::string& path, int flags, mode_t mode, int& descriptor) override;
  int status(int descriptor, struct stat& info) override;
  int read(int descriptor, char* buffer, std::size_t size, std::size_t& count) override;
  int write(int descriptor, std::string_view bytes, std::size_t& count) override;
  int sync(int descriptor) override;
  int close(int descriptor) override;
  int rename(const std::string& from, const std::string& to) override;
  int link(int descriptor, const std::string& to, bool replacing) override;
  int unlink(const std::string& path) override;
  int listDirectory(const std::string& directory, std::vector<DirectoryEntry>& entries) override;
  int freeSpace(const std::string& path, unsigned long long& bytes) override;
  int resolve(const std::string& path, std::string& resolved) override;
  int checkExecutable(const std::string& path) override;
  int createInMemory(const std::string& name, int& descriptor) override;
  int createUnique(std::string& pathTemplate, int& descriptor) override;
  int rewind(int descriptor) override;
  int setMode(int descriptor, mode_t mode) override;
  int setOwner(int descriptor, uid_t owner, gid_t group) override;
  int setBlocking(int descriptor) override;
  int currentDirectory(std::string& path) override;
  int lockExclusively(int descriptor) override;
  int enlargePipe(int descriptor, int bytes) override;

 private:
  // Records the step; true when it is the one to fail.
  bool fails(std::string name);
  // How an open descriptor was opened: "reading", "directory" or "" (anything written).
  std::string kindOf(int descriptor) const;

  FileSystem& real_ = realFileSystem();
  std::vector<std::string> steps_;
  std::size_t failingStep_ = 0;  // 0: none
  std::string failingName_;      // "": none
  int error_ = 0;
  bool refuseUnnamed_ = false;
  std::map<int, std::string> kinds_;
};
