/*
 * Saves and loads plan input files for the screens, turning host error codes into trap messages
 * and a false or empty result, so callers only test what comes back. Loading goes in stages: the
 * bytes, a complete PlanContents, the refusal check, and only then the store into program.plan.
 * Saving and loading both clear unsavedInputs as their last step, once nothing can fail any more.
 */
#include "file_screens/plan_file.h"

#include "file_screens/error_trap.h"
#include "files/file_opening.h"
#include "files/plan_on_disk.h"

bool writePlanFile(Program& program, const std::string& fileName) {
  int error =
      savePlanFile(program.fileSystem, inDefaultPath(program.directories, fileName), program.plan);
  if (error != 0) {
    generalTrap(program, errorNumberForHost(error));
    return false;
  }
  program.flags.unsavedInputs = false;
  return true;
}

std::optional<std::string> openFileBytes(Program& program, const std::string& fullPath) {
  std::string bytes;
  if (int error = readFileBytes(program.fileSystem, fullPath, bytes); error != 0) {
    generalTrap(program, errorNumberForHost(error));
    return std::nullopt;
  }
  return bytes;
}

std::optional<ItemReader> openItemFile(Program& program, const std::string& fullPath) {
  std::optional<std::string> bytes = openFileBytes(program, fullPath);
  if (!bytes) return std::nullopt;
  return itemReaderFor(*bytes);
}

bool planFileAccepted(Program& program, std::optional<PlanRefusal> refusal) {
  if (!refusal) return true;
  unreadablePlanFileMessage(program, *refusal);
  return false;
}

bool readPlanFile(Program& program, const std::string& fileName, bool quiet) {
  std::string fullPath = inDefaultPath(program.directories, fileName);
  std::optional<std::string> bytes = openFileBytes(program, fullPath);
  if (!bytes) return false;
  Console& console = program.console;
  // Reached only with the bytes in hand, so a file that cannot be opened shows the trap's message
  // without this blank line or the Loading line.
  printLine(console);
  if (!quiet) {
    print(console, " Loading input variables from ");
    printLine(console, fullPath);
  }
  // Nothing is stored unless the whole file was read, so that a file that ends early leaves the
  // plan in memory alone.
  PlanReading<PlanContents> reading = readPlanContents(*bytes);
  if (!planFileAccepted(program, reading.refusal)) return false;
  storePlanContents(program.plan, reading.fields);
  program.flags.unsavedInputs = false;
  return true;
}
