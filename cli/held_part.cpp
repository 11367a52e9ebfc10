/*
 * Keeps output bytes in a temporary file until they are due. The first append creates it, giveBack
 * reads it from the start, and the destructor lets it go.
 */
#include "cli/held_part.h"

#include <fcntl.h>

#include <cstdlib>

#include "console/signal_removal.h"
#include "files/file_opening.h"

// The name is unlinked before its signal removal is forgotten, so a signal in between still finds
// it registered.
HeldPart::~HeldPart() {
  if (descriptor_ >= 0) files_.close(descriptor_);
  if (temporary_.empty()) return;
  files_.unlink(temporary_);
  forgetRemovalAtSignal(temporary_);
}

std::string HeldPart::directory() {
  const char* set = std::getenv("TMPDIR");
  return set != nullptr && set[0] != '\0' ? set : "/tmp";
}

int HeldPart::create() {
  std::string where = directory();
  int error = files_.open(where, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600, descriptor_);
  // A file system without unnamed files says so; a kernel without them opens the directory.
  if (error != EOPNOTSUPP && error != EISDIR && error != EINVAL) return error;
  for (int attempt = 0; attempt < HIDDEN_NAME_ATTEMPTS; ++attempt) {
    std::string name = hiddenNameIn(where);
    error =
        files_.open(name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600, descriptor_);
    // The name is taken; O_EXCL refuses to open another's file, so the next attempt asks for a
    // name again.
    if (error == EEXIST) continue;
    if (error != 0) break;
    removeAtEndingSignal(name);
    // A name that will not go now is tried again when the part is let go.
    if (files_.unlink(name) == 0) {
      forgetRemovalAtSignal(name);
    } else {
      temporary_ = name;
    }
    break;
  }
  return error;
}

int HeldPart::append(std::string_view bytes) {
  if (descriptor_ < 0) {
    if (int error = create(); error != 0) {
      // A failed open must not leave a descriptor behind: the destructor would close it and the
      // next append would write to it.
      descriptor_ = -1;
      return error;
    }
  }
  return writeAll(files_, descriptor_, bytes);
}

int HeldPart::giveBack(const std::function<void(std::string_view)>& take) {
  // Nothing was appended, so take is not called.
  if (descriptor_ < 0) return 0;
  if (int error = files_.rewind(descriptor_); error != 0) return error;
  std::string buffer(std::size_t{64} * 1024, '\0');
  for (;;) {
    std::size_t count = 0;
    if (int error = files_.read(descriptor_, buffer.data(), buffer.size(), count); error != 0) {
      return error;
    }
    if (count == 0) return 0;
    take(std::string_view(buffer).substr(0, count));
  }
}
