#pragma once
// A part of a command's output that follows parts still being written, so that it is held back
// until they are done: appended to as it grows, in a temporary file of its own in the system's
// temporary directory that nothing else sees, and given back whole at the end. The file is
// unnamed (O_TMPFILE); where the file system has none, it has a hidden name only from its
// creation to the removal that follows at once (or, where that fails, until the part is let go),
// and an ending signal meanwhile removes it.

#include <functional>
#include <string>
#include <string_view>

#include "files/real_file_system.h"
#include "state/file_system.h"

class HeldPart {
 public:
  // `files` is the real file system but in tests.
  explicit HeldPart(FileSystem& files = realFileSystem()) : files_(files) {}
  ~HeldPart();
  HeldPart(const HeldPart&) = delete;
  HeldPart& operator=(const HeldPart&) = delete;

  // Appends `bytes`, the file made at the first. Returns 0 or errno.
  int append(std::string_view bytes);
  // Gives `take` the bytes appended, in order, a piece at a time. Returns 0 or errno.
  int giveBack(const std::function<void(std::string_view)>& take);

  // The directory of the temporary files: TMPDIR where it is set, else /tmp.
  static std::string directory();

 private:
  int create();

  FileSystem& files_;
  int descriptor_ = -1;
  std::string temporary_;  // the hidden name, where it could not be removed at once
};
