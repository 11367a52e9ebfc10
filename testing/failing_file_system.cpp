/*
 * Puts a counting and naming layer in front of the real file system. Each operation first reports
 * its step name to fails(), which records it and decides whether the chosen error is returned in
 * place of the real call. Opening and closing do more: open() derives the step name from the flags
 * and remembers what kind of descriptor it gave out, and sync() and close() use that kind to name
 * their own steps.
 */
#include "testing/failing_file_system.h"

#include <fcntl.h>

#include <cerrno>
#include <utility>

namespace {

// The step an opening is, by its flags.
std::string openingStep(int flags) {
  // The order of these tests matters. On Linux O_TMPFILE contains the O_DIRECTORY bit, so it is
  // compared as a whole and before O_DIRECTORY; otherwise an unnamed file would be named as a
  // directory.
  if ((flags & O_TMPFILE) == O_TMPFILE) return "open unnamed";
  if ((flags & O_PATH) != 0) return "open to look";
  if ((flags & O_CREAT) != 0) return "create";
  if ((flags & O_DIRECTORY) != 0) return "open directory";
  // The access mode is a small number within the flags, not a set of bits, and O_RDONLY is 0, so
  // it has to be masked out and compared.
  if ((flags & O_ACCMODE) == O_RDWR) return "open for reading and writing";
  if ((flags & O_ACCMODE) != O_RDONLY) return "open for writing";
  return "open for reading";
}

}  // namespace

// Kinds of descriptors still open are kept, so a file opened before this call is still named
// rightly when it is closed after it.
void FailingFileSystem::failStep(std::size_t step, int error) {
  steps_.clear();
  failingStep_ = step;
  failingName_.clear();
  error_ = error;
}

void FailingFileSystem::failEvery(std::string step, int error) {
  // Must come first, since failStep clears the failing name. Step 0 matches no step, because the
  // count is at least 1 when it is compared.
  failStep(0, error);
  failingName_ = std::move(step);
}

// The step is recorded before the count is compared, so failStep(3, error) hits the third call
// from then on, and the failing step itself appears in the list. The name is compared first
// because it is then moved away.
bool FailingFileSystem::fails(std::string name) {
  bool named = !failingName_.empty() && name == failingName_;
  steps_.push_back(std::move(name));
  return named || steps_.size() == failingStep_;
}

// Descriptors that did not come from open(), such as those of createInMemory and createUnique,
// have no entry and count as written ones.
std::string FailingFileSystem::kindOf(int descriptor) const {
  auto found = kinds_.find(descriptor);
  return found == kinds_.end() ? "" : found->second;
}

int FailingFileSystem::open(const std::string& path, int flags, mode_t mode, int& descriptor) {
  // Returns before fails() is asked, so the refusal neither appears in the list nor shifts the
  // numbers of later steps.
  if (refuseUnnamed_ && (flags & O_TMPFILE) == O_TMPFILE) return EOPNOTSUPP;
  std::string step = openingStep(flags);
  if (fails(step)) return error_;
  int error = real_.open(path, flags, mode, descriptor);
  // Only a successful opening gives a descriptor to remember.
  if (error == 0) {
    kinds_[descriptor] = step == "open directory"                               ? "directory"
                         : step == "open for reading" || step == "open to look" ? "reading"
                                                                                : "";
  }
  return error;
}

// As in the one-line methods below, fails() is asked once per call, and when it says yes the real
// call is not made and the output arguments stay as they were.
int FailingFileSystem::status(int descriptor, struct stat& info) {
  return fails("status") ? error_ : real_.status(descriptor, info);
}

int FailingFileSystem::read(int descriptor, char* buffer, std::size_t size, std::size_t& count) {
  return fails("read") ? error_ : real_.read(descriptor, buffer, size, count);
}

int FailingFileSystem::write(int descriptor, std::string_view bytes, std::size_t& count) {
  return fails("write") ? error_ : real_.write(descriptor, bytes, count);
}

int FailingFileSystem::sync(int descriptor) {
  std::string kind = kindOf(descriptor);
  return fails(kind == "directory" ? "sync directory" : "sync") ? error_ : real_.sync(descriptor);
}

int FailingFileSystem::close(int descriptor) {
  std::string kind = kindOf(descriptor);
  // The system may give the same number to the next file opened, so the kind is read first and
  // then forgotten.
  kinds_.erase(descriptor);
  bool failing = fails(kind == "directory" ? "close directory"
                       : kind == "reading" ? "close after reading"
                                           : "close");
  // The real close runs even when the step is to fail, so tests of failing closes leak no
  // descriptors. The chosen error then takes the place of the real result.
  int error = real_.close(descriptor);
  return failing ? error_ : error;
}

int FailingFileSystem::rename(const std::string& from, const std::string& to) {
  return fails("rename") ? error_ : real_.rename(from, to);
}

// The two forms have names of their own, so a test can fail one and let the other through.
int FailingFileSystem::link(int descriptor, const std::string& to, bool replacing) {
  return fails(replacing ? "link replacing" : "link") ? error_
                                                      : real_.link(descriptor, to, replacing);
}

int FailingFileSystem::unlink(const std::string& path) {
  return fails("unlink") ? error_ : real_.unlink(path);
}

int FailingFileSystem::listDirectory(const std::string& directory,
                                     std::vector<DirectoryEntry>& entries) {
  return fails("list directory") ? error_ : real_.listDirectory(directory, entries);
}

int FailingFileSystem::freeSpace(const std::string& path, unsigned long long& bytes) {
  return fails("free space") ? error_ : real_.freeSpace(path, bytes);
}

int FailingFileSystem::resolve(const std::string& path, std::string& resolved) {
  return fails("resolve path") ? error_ : real_.resolve(path, resolved);
}

int FailingFileSystem::checkExecutable(const std::string& path) {
  return fails("look for command") ? error_ : real_.checkExecutable(path);
}

int FailingFileSystem::createInMemory(const std::string& name, int& descriptor) {
  return fails("create in memory") ? error_ : real_.createInMemory(name, descriptor);
}

int FailingFileSystem::createUnique(std::string& pathTemplate, int& descriptor) {
  return fails("create unique") ? error_ : real_.createUnique(pathTemplate, descriptor);
}

int FailingFileSystem::rewind(int descriptor) {
  return fails("rewind") ? error_ : real_.rewind(descriptor);
}

int FailingFileSystem::setMode(int descriptor, mode_t mode) {
  return fails("set mode") ? error_ : real_.setMode(descriptor, mode);
}

int FailingFileSystem::setOwner(int descriptor, uid_t owner, gid_t group) {
  return fails("set owner") ? error_ : real_.setOwner(descriptor, owner, group);
}

int FailingFileSystem::setBlocking(int descriptor) {
  return fails("set blocking") ? error_ : real_.setBlocking(descriptor);
}

int FailingFileSystem::currentDirectory(std::string& path) {
  return fails("current directory") ? error_ : real_.currentDirectory(path);
}

int FailingFileSystem::enlargePipe(int descriptor, int bytes) {
  return fails("enlarge pipe") ? error_ : real_.enlargePipe(descriptor, bytes);
}

int FailingFileSystem::lockExclusively(int descriptor) {
  return fails("lock") ? error_ : real_.lockExclusively(descriptor);
}
