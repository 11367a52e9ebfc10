#include "files/pending_file.h"

#include <fcntl.h>

#include <cerrno>

#include "files/file_opening.h"

namespace {

// fsync, tried again when a signal interrupts it (on a network or user-space file system): an
// interruption is no failure of the device.
int syncAgainAfterInterrupts(FileSystem& files, int descriptor) {
  int error;
  while ((error = files.sync(descriptor)) == EINTR) {
  }
  return error;
}

// The directory's entry of the new name on the disk too. A failure changes nothing that can be
// undone: the file is in place.
void syncDirectory(FileSystem& files, const std::string& directory) {
  int descriptor = -1;
  if (files.open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0, descriptor) != 0) return;
  syncAgainAfterInterrupts(files, descriptor);
  files.close(descriptor);
}

}  // namespace

int PendingFile::startReplacing(const std::string& path) {
  OutputKind kind = OutputKind::Absent;
  struct stat old {};
  int device = -1;
  if (int error = inspectOutput(files_, path, kind, old, device); error != 0) return error;
  if (kind == OutputKind::Device) {
    descriptor_ = device;
    placement_ = Placement::InPlace;
    return 0;
  }
  target_ = path;
  if (kind == OutputKind::Absent) {
    placement_ = Placement::Create;
    return startTemporary(directoryOf(target_), 0666);
  }
  // Through a link, the file the link names is replaced and the link stays.
  if (std::string resolved; files_.resolve(path, resolved) == 0) target_ = resolved;
  placement_ = Placement::Replace;
  mode_t mode = old.st_mode & 07777;
  if (int error = startTemporary(directoryOf(target_), mode); error != 0) return error;
  // The old file's mode exactly, which the umask applied at the opening may have cut.
  files_.setMode(descriptor_, mode);
  // Only root may give a file away; an ordinary user's new file is their own.
  files_.setOwner(descriptor_, old.st_uid, old.st_gid);
  return 0;
}

int PendingFile::startExclusive(const std::string& path) {
  target_ = path;
  placement_ = Placement::Exclusive;
  return startTemporary(directoryOf(path), 0666);
}

int PendingFile::startTemporary(const std::string& directory, mode_t mode) {
  int error = files_.open(directory, O_TMPFILE | O_WRONLY | O_CLOEXEC, mode, descriptor_);
  // A file system without unnamed files says so; a kernel without them opens the directory.
  if (error != EOPNOTSUPP && error != EISDIR && error != EINVAL) return error;
  for (int attempt = 0; attempt < HIDDEN_NAME_ATTEMPTS; ++attempt) {
    std::string name = hiddenNameIn(directory);
    int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    error = files_.open(name, flags, mode, descriptor_);
    if (error == 0) temporary_ = name;
    if (error != EEXIST) break;
  }
  return error;
}

int PendingFile::write(std::string_view bytes) {
  return writeAll(files_, descriptor_, bytes);
}

int PendingFile::place() {
  if (placement_ == Placement::InPlace) {
    int error = files_.close(descriptor_);
    descriptor_ = -1;
    return error;
  }
  int error = syncAgainAfterInterrupts(files_, descriptor_);
  if (error == 0) error = giveName();
  if (error != 0) {
    abandon();
    return error;
  }
  // From here on the new file stands at its name, whatever a later step reports.
  files_.close(descriptor_);
  descriptor_ = -1;
  syncDirectory(files_, directoryOf(target_));
  return 0;
}

int PendingFile::giveName() {
  bool unnamed = temporary_.empty();
  switch (placement_) {
    case Placement::Exclusive: {
      int error = files_.link(descriptor_, target_, false);
      // A hidden name that will not go now is tried again when the file is let go.
      if (error == 0 && !unnamed && files_.unlink(temporary_) == 0) temporary_.clear();
      return error;
    }
    case Placement::Create:
      if (unnamed) {
        int error = files_.link(descriptor_, target_, false);
        // Something took the name meanwhile (or a link that leads nowhere stands there).
        if (error != EEXIST) return error;
      }
      [[fallthrough]];
    case Placement::Replace:
    case Placement::InPlace:
      break;
  }
  if (unnamed) return files_.link(descriptor_, target_, true);
  int error = files_.rename(temporary_, target_);
  if (error == 0) temporary_.clear();
  return error;
}

void PendingFile::abandon() {
  if (descriptor_ >= 0) files_.close(descriptor_);
  descriptor_ = -1;
  if (!temporary_.empty()) files_.unlink(temporary_);
  temporary_.clear();
}
