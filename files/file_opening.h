#pragma once
// How the program opens what a name stands for: never in a way that blocks (a FIFO without a
// writer or reader would hold open() for good), and only what the step can use. A plan file,
// the configuration or a result file must be a regular file; an output may also be a character
// device (/dev/null, a terminal, a printer), which is written in place.

#include <cerrno>
#include <string>
#include <string_view>

#include "analysis/item_reader.h"
#include "state/file_system.h"

// The errno with which a FIFO, a socket, a block device, or a device where a file is read, is
// refused: it is classified as the file-access error (75), as a directory is.
constexpr int NOT_A_REGULAR_FILE = EPERM;

// Opens a regular file for reading without blocking. A directory gives EISDIR, any other kind of
// file NOT_A_REGULAR_FILE, and nothing stays open then. Returns 0 or errno.
int openForReading(FileSystem& files, const std::string& path, int& descriptor);

// What stands at a name that output is to be written to.
enum class OutputKind { Absent, RegularFile, Device };

// Looks at what stands at `path` without blocking and without changing it. For a character
// device `descriptor` is left open for writing in place (blocking writes); nothing else stays
// open. A directory gives EISDIR, a regular file that may not be written the error of opening it
// for writing, any other kind of file NOT_A_REGULAR_FILE. Returns 0 or errno.
int inspectOutput(FileSystem& files, const std::string& path, OutputKind& kind, struct stat& info,
                  int& descriptor);

// The directory part of a path: "." for a bare name.
std::string directoryOf(const std::string& path);

// A hidden name in `directory`, chosen at random, for a file while it is written; so many are
// tried before a name already taken (EEXIST) is given up on.
std::string hiddenNameIn(const std::string& directory);
constexpr int HIDDEN_NAME_ATTEMPTS = 100;

// Writes all of `bytes`. Returns 0 or errno.
int writeAll(FileSystem& files, int descriptor, std::string_view bytes);

// At most this much of a file is read; what lies beyond counts as past its end.
constexpr std::size_t MAX_READ_BYTES = std::size_t{1} << 20;

// Reads a regular file's bytes (openForReading), stopping at the first 1A byte or after
// MAX_READ_BYTES. Returns 0, or the errno of the failed opening or reading.
int readFileBytes(FileSystem& files, const std::string& path, std::string& bytes);
// Reads a regular file's bytes as they are, 1A bytes included: all of them, or the first
// MAX_READ_BYTES and one more where it is larger, so that the caller can tell it is. Returns 0,
// or the errno of the failed opening or reading.
int readAllFileBytes(FileSystem& files, const std::string& path, std::string& bytes);
