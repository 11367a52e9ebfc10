#pragma once
// The words of the error traps, which show nothing themselves: the error numbers, their standard
// texts, the one classification of the host's errno values, and the lines of each number's
// message. The traps that show them are in file_screens/error_trap.h; the command line writes
// the same lines.

#include <cstdint>
#include <span>
#include <string_view>

#include "analysis/plan_contents.h"

namespace error_number {
constexpr std::int16_t ILLEGAL_FUNCTION_CALL = 5;
constexpr std::int16_t OVERFLOW_ERROR = 6;
constexpr std::int16_t OUT_OF_MEMORY = 7;
constexpr std::int16_t DEVICE_FAULT = 25;
constexpr std::int16_t OUT_OF_PAPER = 27;
constexpr std::int16_t INTERNAL_ERROR = 51;
constexpr std::int16_t BAD_FILE_NUMBER = 52;
constexpr std::int16_t FILE_NOT_FOUND = 53;
constexpr std::int16_t DISK_FULL = 61;
constexpr std::int16_t INPUT_PAST_END = 62;
constexpr std::int16_t BAD_FILE_NAME = 64;
constexpr std::int16_t TOO_MANY_FILES = 67;
constexpr std::int16_t DEVICE_UNAVAILABLE = 68;
constexpr std::int16_t PERMISSION_DENIED = 70;
constexpr std::int16_t DISK_NOT_READY = 71;
constexpr std::int16_t DISK_MEDIA_ERROR = 72;
constexpr std::int16_t PATH_FILE_ACCESS = 75;
constexpr std::int16_t PATH_NOT_FOUND = 76;
}  // namespace error_number

// The standard text of an error number, e.g. "Input past end of file" for 62.
std::string_view standardErrorText(std::int16_t errorNumber);

// The one place where the host's errno values are classified into error numbers. Every failure
// of a file or device lands in the general trap's table, the ones without a number of their own
// as a device that is not available (68); only a lack of memory is fatal (7).
// With directoryExpected, a missing name is a missing path (76) rather than a missing file (53).
std::int16_t errorNumberForHost(int errnoValue, bool directoryExpected = false);

// The lines of the message generalTrap shows for the number; empty for a number it does not know.
std::span<const std::string_view> trapMessageLines(std::int16_t errorNumber);

// True when generalTrap shows a message for the number instead of ending the program.
bool isTrappedError(std::int16_t errorNumber);

// The lines of the unreadable plan file message for its cause; the second names the cause.
std::span<const std::string_view> unreadablePlanFileLines(PlanRefusal refusal);

// The line of the unreadable plan file message that names the cause, as the screen shows it
// (with its leading blank).
std::string_view planRefusalLine(PlanRefusal refusal);
