/*
 * Maps a failure to the words shown for it, through plain switches and one table, with no state of
 * its own. A host errno first goes through errorNumberForHost; the number that comes out then
 * selects either the message lines of trapMessageLines or the single text of standardErrorText.
 * isTrappedError asks only whether such lines exist, so the switch in trapMessageLines decides
 * both the message and whether a number counts as trapped.
 */
#include "files/error_words.h"

#include <cerrno>

#include "help/messages.h"

namespace {

struct StandardText {
  std::int16_t number;
  std::string_view text;
};

// Each constant of error_number has one row here; a new one without a row would read as
// "Unprintable error".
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

}  // namespace

// Numbers may share a message: 53, 75 and 76 all give NOT_FOUND. Others have a standard text but
// no lines, such as 62 and 70.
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
      return {};
  }
}

std::string_view standardErrorText(std::int16_t errorNumber) {
  for (const StandardText& entry : STANDARD_TEXTS) {
    if (entry.number == errorNumber) return entry.text;
  }
  return "Unprintable error";
}

// directoryExpected matters for ENOENT alone. Call this only after a failure: an errnoValue of 0
// would fall to the default and come out as 68.
std::int16_t errorNumberForHost(int errnoValue, bool directoryExpected) {
  switch (errnoValue) {
    case ENOENT:
      return directoryExpected ? error_number::PATH_NOT_FOUND : error_number::FILE_NOT_FOUND;
    case ENOTDIR:
    case ELOOP:
      return error_number::PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ETXTBSY:
    case EEXIST:
    case EXDEV:
      return error_number::PATH_FILE_ACCESS;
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
    // The one result of this switch that has no lines in trapMessageLines, so isTrappedError(7) is
    // false.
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

// Any cause but NumberTooLarge gets the ends-early lines, so a new PlanRefusal value would too
// until it is told apart here.
std::span<const std::string_view> unreadablePlanFileLines(PlanRefusal refusal) {
  return refusal == PlanRefusal::NumberTooLarge ? message::PLAN_FILE_NUMBER_TOO_LARGE
                                                : message::PLAN_FILE_ENDS_EARLY;
}

std::string_view planRefusalLine(PlanRefusal refusal) {
  // The index is not checked: both messages must keep at least two lines, with the cause in the
  // second.
  return unreadablePlanFileLines(refusal)[1];
}
