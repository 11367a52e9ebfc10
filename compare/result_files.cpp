/*
 * Locks the default path for a comparison run, and writes, reloads and deletes the run's temporary
 * files there. A caller takes a ResultFilesHold first and checks its refusal before writing
 * anything. The loaders share one template that differs only in the reader passed in, and both
 * deletion functions clear resultFilesOnDisk, the flag by which the quiet one decides whether to
 * act.
 */
#include "compare/result_files.h"

#include <fcntl.h>

#include <cerrno>
#include <optional>

#include "analysis/plan_contents.h"
#include "file_screens/error_trap.h"
#include "file_screens/plan_file.h"
#include "files/text_file.h"

namespace {

std::string pathOf(const Program& program, std::string_view name) {
  return inDefaultPath(program.directories, name);
}

// Loads what `read` takes from the file into the plan; false, with the plan unchanged, after the
// message of a file that could not be opened or read.
template <typename Reader>
bool loadResults(Program& program, std::string_view name, Reader read) {
  std::optional<std::string> bytes = openFileBytes(program, pathOf(program, name));
  if (!bytes) return false;
  PlanReading<LoanPlan> reading = read(*bytes, program.plan, program.comparison.comparisonLength);
  if (!planFileAccepted(program, reading.refusal)) return false;
  // Assigned only once the reading is accepted, so a refused file leaves the plan as it was.
  program.plan = reading.fields;
  return true;
}

}  // namespace

ResultFilesHold::ResultFilesHold(Program& program) : files_(program.fileSystem) {
  const std::string& path = program.directories.defaultPath;
  int error =
      files_.open(path.empty() ? "." : path, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0, descriptor_);
  if (error != 0) {
    descriptor_ = -1;
    // Any other error, such as ENOENT, leaves refusal_ empty, so the run may start without a lock.
    if (error == EACCES || error == EPERM) refusal_ = message::RESULT_FILES_PATH_UNREADABLE;
    return;
  }
  error = files_.lockExclusively(descriptor_);
  if (error != 0) {
    // The span must view the message array itself, because heldElsewhere() compares its data
    // pointer.
    refusal_ = error == EWOULDBLOCK ? std::span(message::RESULT_FILES_IN_USE)
                                    : std::span(message::RESULT_FILES_NOT_LOCKABLE);
    files_.close(descriptor_);
    // Keeps the destructor from closing the descriptor a second time.
    descriptor_ = -1;
  }
}

ResultFilesHold::~ResultFilesHold() {
  if (descriptor_ >= 0) files_.close(descriptor_);
}

bool writeResultFile(Program& program, std::string_view name, std::string_view bytes) {
  if (int error = recreateFile(program.fileSystem, pathOf(program, name), bytes); error != 0) {
    generalTrap(program, errorNumberForHost(error));
    return false;
  }
  return true;
}

bool loadAsUsedResults(Program& program, std::string_view name) {
  return loadResults(program, name, readAsUsedResults);
}

bool loadSummaryResults(Program& program) {
  return loadResults(program, DIFFERENCE_RESULTS, readSummaryResults);
}

void deleteResultFiles(Program& program) {
  for (std::string_view name : {PLAN_A_RESULTS, PLAN_B_RESULTS, DIFFERENCE_RESULTS}) {
    // A file that cannot be deleted gets its message.
    if (int error = program.fileSystem.unlink(pathOf(program, name)); error != 0) {
      generalTrap(program, errorNumberForHost(error));
    }
  }
  // Cleared even after a failed deletion, so removeResultFilesQuietly does not try again.
  program.comparison.resultFilesOnDisk = false;
}

void removeResultFilesQuietly(Program& program) {
  // Without files of its own, this program must not unlink those another comparison may have under
  // the same names.
  if (!program.comparison.resultFilesOnDisk) return;
  for (std::string_view name : {PLAN_A_RESULTS, PLAN_B_RESULTS, DIFFERENCE_RESULTS}) {
    program.fileSystem.unlink(pathOf(program, name));
  }
  program.comparison.resultFilesOnDisk = false;
}
