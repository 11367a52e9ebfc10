/*
 * Turns a failure of a file or device into a message the user can answer with a key, or into an
 * orderly end of the program. An errno value is first mapped to an error number, and that number
 * is looked up in one table of messages. If the table has lines for it, they are shown and control
 * returns to the caller; if not, the program keeps an unsaved plan, shows the fatal screen and
 * exits. The same table decides both what is shown and what is fatal, so the two cannot disagree.
 */
#include "files/error_trap.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "engine/number_text.h"
#include "files/recovery_file.h"
#include "help/messages.h"

namespace {

struct StandardText {
  std::int16_t number;
  std::string_view text;
};

// Covers more numbers than the trap has messages for, since a fatal end needs a text as well: 62
// and 70 are found here but not in trapMessageLines.
constexpr StandardText STANDARD_TEXTS[] = {
    {error_number::ILLEGAL_FUNCTION_CALL, "Illegal function call"},
    {error_number::OVERFLOW_ERROR, "Overflow"},
    {error_number::OUT_OF_MEMORY, "Out of memory"},
    {error_number::DEVICE_FAULT, "Device fault"},
    {error_number::OUT_OF_PAPER, "Out of paper"},
    {error_number::INTERNAL_ERROR, "Internal error"},
    {error_number::BAD_FILE_NUMBER, "Bad file name or number"},
    {error_number::FILE_NOT_FOUND, "File not found"},
    {error_number::DISK_FULL, "Disk full"},
    {error_number::INPUT_PAST_END, "Input past end of file"},
    {error_number::BAD_FILE_NAME, "Bad file name"},
    {error_number::TOO_MANY_FILES, "Too many files"},
    {error_number::DEVICE_UNAVAILABLE, "Device unavailable"},
    {error_number::PERMISSION_DENIED, "Permission denied"},
    {error_number::DISK_NOT_READY, "Disk not ready"},
    {error_number::DISK_MEDIA_ERROR, "Disk-media error"},
    {error_number::PATH_FILE_ACCESS, "Path/File access error"},
    {error_number::PATH_NOT_FOUND, "Path not found"},
};

using Lines = std::span<const std::string_view>;

// Leaves the key wait to the caller, so that noPrintCommandTrap can add a line below the message
// first. It selects no role, so the text takes the one in force.
void showMessage(Program& program, Lines lines) {
  Console& console = program.console;
  bellLine(console);
  clearScreen(console);
  printTopMargin(console);
  for (std::string_view line : lines) printLine(console, line);
}

}  // namespace

// A number added to the constants stays fatal at the general trap until it gets a case here.
std::span<const std::string_view> trapMessageLines(std::int16_t errorNumber) {
  switch (errorNumber) {
    case error_number::DEVICE_FAULT:
    case error_number::OUT_OF_PAPER:
      return message::PRINTER_PROBLEM;
    case error_number::DISK_FULL:
      return message::DISK_FULL;
    case error_number::BAD_FILE_NAME:
      return message::BAD_FILE_NAME;
    case error_number::TOO_MANY_FILES:
      return message::TOO_MANY_FILES;
    case error_number::DEVICE_UNAVAILABLE:
      return message::DEVICE_UNAVAILABLE;
    case error_number::FILE_NOT_FOUND:
    case error_number::PATH_FILE_ACCESS:
    case error_number::PATH_NOT_FOUND:
      return message::NOT_FOUND;
    case error_number::DISK_NOT_READY:
      return message::DISK_NOT_READY;
    case error_number::DISK_MEDIA_ERROR:
      return message::DISK_MEDIA_ERROR;
    default:
      // Empty lines are the sign for "not known" that generalTrap and isTrappedError test for, so
      // a message in this table must have at least one line.
      return {};
  }
}

std::string_view standardErrorText(std::int16_t errorNumber) {
  for (const StandardText& entry : STANDARD_TEXTS) {
    if (entry.number == errorNumber) return entry.text;
  }
  return "Unprintable error";
}

// Call it only after a failure: an errno of 0 has no case and would come out as
// DEVICE_UNAVAILABLE.
std::int16_t errorNumberForHost(int errnoValue, bool directoryExpected) {
  switch (errnoValue) {
    case ENOENT:
      // The flag matters for ENOENT alone; the other values give the same number with or without
      // it.
      return directoryExpected ? error_number::PATH_NOT_FOUND : error_number::FILE_NOT_FOUND;
    case ENOTDIR:
    case ELOOP:
      return error_number::PATH_NOT_FOUND;
    // Refused access becomes 75 and not PERMISSION_DENIED (70), which has no trap message and
    // would end the program.
    case EACCES:
    case EPERM:
    case EISDIR:
    case ETXTBSY:
    case EEXIST:
    case EXDEV:
      return error_number::PATH_FILE_ACCESS;
    // A read-only file system belongs here because the message for this number also speaks of
    // write protection.
    case EROFS:
    case ENOMEDIUM:
    case EMEDIUMTYPE:
    case ETIMEDOUT:
      return error_number::DISK_NOT_READY;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
    case EOVERFLOW:
      return error_number::DISK_FULL;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
      return error_number::BAD_FILE_NAME;
    case EMFILE:
    case ENFILE:
      return error_number::TOO_MANY_FILES;
    case EIO:
    case ESTALE:
      return error_number::DISK_MEDIA_ERROR;
    // This number has no trap message, so passing it to generalTrap leads to fatalEnd.
    case ENOMEM:
      return error_number::OUT_OF_MEMORY;
    default:
      // A file under another's lease (EAGAIN), a network mount whose server went away
      // (ENOTCONN and its kin) and whatever else a file step can give: the device is not
      // there for the program now, which it can go on from.
      return error_number::DEVICE_UNAVAILABLE;
  }
}

bool isTrappedError(std::int16_t errorNumber) {
  return !trapMessageLines(errorNumber).empty();
}

void generalTrap(Program& program, std::int16_t errorNumber) {
  Lines lines = trapMessageLines(errorNumber);
  if (lines.empty()) {
    bellLine(program.console);
    // Does not return, so the code below can count on having lines to show.
    fatalEnd(program, errorNumber);
  }
  showMessage(program, lines);
  bool printer =
      errorNumber == error_number::DEVICE_FAULT || errorNumber == error_number::OUT_OF_PAPER;
  // The flag is only ever set here, never cleared, so an earlier printer fault outlasts a later
  // message of another kind.
  if (printer) program.errors.printerFault = true;
  keyWaitPrompt(program.console);
}

void noPrintCommandTrap(Program& program) {
  showMessage(program, message::PRINTER_PROBLEM);
  printLine(program.console, message::NO_PRINT_COMMAND);
  program.errors.printerFault = true;
  keyWaitPrompt(program.console);
}

std::string_view planRefusalLine(PlanRefusal refusal) {
  // Any refusal other than NumberTooLarge gets the text for a file that ends early.
  // unreadablePlanFileMessage makes the same choice, and the two have to change together.
  return refusal == PlanRefusal::NumberTooLarge ? message::PLAN_FILE_NUMBER_TOO_LARGE[1]
                                                : message::PLAN_FILE_ENDS_EARLY[1];
}

void unreadablePlanFileMessage(Program& program, PlanRefusal refusal) {
  showMessage(program, refusal == PlanRefusal::NumberTooLarge ? message::PLAN_FILE_NUMBER_TOO_LARGE
                                                              : message::PLAN_FILE_ENDS_EARLY);
  keyWaitPrompt(program.console);
}

void showFatalScreen(Console& console, std::int16_t errorNumber) {
  clearScreen(console);
  printTopMargin(console);
  // Two margins of three lines make the six blank lines at the top.
  printTopMargin(console);
  selectRole(console, ColourRole::Prompt);
  printLine(console, message::FATAL_ERROR[0]);
  printLine(console, message::FATAL_ERROR[1]);
  // Printed without a line end, so that the number follows on the same line at the next print
  // zone.
  print(console, message::FATAL_ERROR[2]);
  printZone(console);
  printLine(console, plainText(errorNumber) + " ");
  printLine(console);
}

void endProgramOnError(Program& program, std::int16_t errorNumber) {
  // Must come before the report, so that the text reaches the restored terminal. std::exit does
  // not run the destructors of local objects, so nothing further up the call chain could do it
  // later.
  program.console.device.restore();
  std::string_view text = standardErrorText(errorNumber);
  // A string_view need not end in a null character, so its length is passed along as the
  // precision.
  std::fprintf(stderr, "LENDAXIS: %.*s (error %d)\n", static_cast<int>(text.size()), text.data(),
               static_cast<int>(errorNumber));
  std::exit(EXIT_FAILURE);
}

void fatalEnd(Program& program, std::int16_t errorNumber) {
  // The plan is saved before anything is drawn, so a failure on the screen cannot cost the user's
  // input.
  std::string kept = keepUnsavedPlan(program);
  showFatalScreen(program.console, errorNumber);
  if (!kept.empty()) {
    // endProgramOnError restores the device again, so restore has to bear a second call.
    program.console.device.restore();
    reportOnStandardError(program.fileSystem, kept);
  }
  endProgramOnError(program, errorNumber);
}
