/*
 * Puts an unsaved plan into a file of its own, and finds such a file again for a later run.
 * keepUnsavedPlan has planToRecover settle a half-entered schedule on a copy; writeRecoveryFile
 * then tries the numbered names in the default path and after that in the current directory.
 * findWaitingRecovery searches the same two places in the same order. No state is kept between
 * calls, and files are reached through the FileSystem passed in.
 */
#include "files/recovery_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "analysis/plan_contents.h"
#include "engine/schedule_completion.h"
#include "files/text_file.h"
#include "help/messages.h"

namespace {

std::string absolutePath(FileSystem& files, const std::string& path) {
  if (!path.empty() && path.front() == '/') return path;
  std::string directory;
  // The file is already written by now, so an unknown current directory gives the relative name,
  // not a failure.
  if (files.currentDirectory(directory) != 0) return path;
  return directory + "/" + path;
}

// The first free recovery name in `directory` (a defaultPath: "" or ending in "/").
RecoveryOutcome writeInto(FileSystem& files, const std::string& directory, std::string_view bytes) {
  RecoveryOutcome outcome;
  for (int number = 1; number <= MAX_RECOVERY_FILES; ++number) {
    std::string path = directory + recoveryFileName(number);
    outcome.error = createFileExclusively(files, path, bytes);
    if (outcome.error == 0) {
      outcome.path = absolutePath(files, path);
      return outcome;
    }
    // Only a taken name leads on to the next number; any other error ends the search in this
    // directory.
    if (outcome.error != EEXIST) return outcome;
  }
  return outcome;
}

// The first recovery name a file (not a directory) holds in `directory`, or "".
std::string firstRecoveryName(FileSystem& files, const std::string& directory) {
  std::vector<DirectoryEntry> entries;
  if (files.listDirectory(directory, entries) != 0) return "";
  // A set makes the result depend on the numbers, not on the order of the listing.
  std::unordered_set<std::string> names;
  for (const DirectoryEntry& entry : entries) {
    if (!entry.isDirectory) names.insert(entry.name);
  }
  for (int number = 1; number <= MAX_RECOVERY_FILES; ++number) {
    if (names.contains(recoveryFileName(number))) return recoveryFileName(number);
  }
  return "";
}

}  // namespace

WaitingRecovery findWaitingRecovery(FileSystem& files, const std::string& defaultPath) {
  std::string name = firstRecoveryName(files, defaultPath.empty() ? "." : defaultPath);
  if (!name.empty()) return {name, false};
  if (defaultPath.empty()) return {};
  // A default path that is the current directory was read already.
  std::string current, resolved;
  if (files.currentDirectory(current) != 0) return {};
  // A default path that does not resolve, such as a missing directory, does not end the search.
  if (files.resolve(defaultPath, resolved) == 0 && resolved == current) return {};
  name = firstRecoveryName(files, ".");
  if (name.empty()) return {};
  return {current + "/" + name, true};
}

LoanPlan planToRecover(const LoanPlan& plan, const ScheduleEntry& entry) {
  LoanPlan recovered = plan;
  if (entry.schedule == nullptr) return recovered;
  // entry.schedule points to a member of LoanPlan, so this picks the schedule in the copy and
  // leaves `plan` unchanged.
  YearSchedule& schedule = recovered.*entry.schedule;
  if (!entry.firstEntryMade) {
    schedule = entry.before;
  } else if (entry.carriedForward) {
    completeSchedule(schedule);
  }
  return recovered;
}

std::string recoveryFileName(int number) {
  if (number <= 1) return "LENDAXIS-RECOVERED.INP";
  return "LENDAXIS-RECOVERED-" + std::to_string(number) + ".INP";
}

RecoveryOutcome writeRecoveryFile(FileSystem& files, const LoanPlan& plan,
                                  const std::string& defaultPath) {
  std::string bytes = planFileBytes(plan);
  RecoveryOutcome outcome = writeInto(files, defaultPath, bytes);
  // An empty path means failure. If both directories fail, the error returned is that of the
  // second.
  if (outcome.path.empty() && !defaultPath.empty()) outcome = writeInto(files, "", bytes);
  return outcome;
}

std::string keepUnsavedPlan(Program& program) {
  if (!program.flags.unsavedInputs) return "";
  RecoveryOutcome outcome =
      writeRecoveryFile(program.fileSystem, planToRecover(program.plan, program.scheduleEntry),
                        program.directories.defaultPath);
  return outcome.path.empty()
             ? std::string(message::RECOVERY_FAILED) + " " + std::strerror(outcome.error)
             : std::string(message::RECOVERY_SAVED) + " " + outcome.path;
}

void reportOnStandardError(FileSystem& files, const std::string& line) {
  std::string text = line + '\n';
  // A write may take only part of the text, so the rest is offered again. Stopping at zero bytes
  // keeps the loop from running forever.
  for (std::string_view rest = text; !rest.empty();) {
    std::size_t written = 0;
    if (files.write(STDERR_FILENO, rest, written) != 0 || written == 0) break;
    rest.remove_prefix(written);
  }
}
