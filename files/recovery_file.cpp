#include "files/recovery_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "files/plan_file.h"
#include "files/text_file.h"

namespace {

// Creates `path` with `bytes` only where nothing stands at the name: the name is claimed by an
// exclusive create that follows no link, then filled by the durable save. EEXIST when it is taken.
int createNewFile(const std::string& path, std::string_view bytes) {
  int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (descriptor < 0) return errno;
  ::close(descriptor);
  int error = replaceFile(path, bytes);
  if (error != 0) ::unlink(path.c_str());
  return error;
}

std::string absolutePath(const std::string& path) {
  if (!path.empty() && path.front() == '/') return path;
  char directory[PATH_MAX];
  if (::getcwd(directory, sizeof directory) == nullptr) return path;
  return std::string(directory) + "/" + path;
}

// The first free recovery name in `directory` (a defaultPath: "" or ending in "/").
RecoveryOutcome writeInto(const std::string& directory, std::string_view bytes) {
  RecoveryOutcome outcome;
  for (int number = 1; number <= MAX_RECOVERY_FILES; ++number) {
    std::string path = directory + recoveryFileName(number);
    outcome.error = createNewFile(path, bytes);
    if (outcome.error == 0) {
      outcome.path = absolutePath(path);
      return outcome;
    }
    if (outcome.error != EEXIST) return outcome;
  }
  return outcome;
}

}  // namespace

std::string recoveryFileName(int number) {
  if (number <= 1) return "LENDAXIS-RECOVERED.INP";
  return "LENDAXIS-RECOVERED-" + std::to_string(number) + ".INP";
}

RecoveryOutcome writeRecoveryFile(const LoanPlan& plan, const std::string& defaultPath) {
  std::string bytes = planFileBytes(plan);
  RecoveryOutcome outcome = writeInto(defaultPath, bytes);
  if (outcome.path.empty() && !defaultPath.empty()) outcome = writeInto("", bytes);
  return outcome;
}
