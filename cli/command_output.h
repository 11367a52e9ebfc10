#pragma once
// Where the output of the report and compare commands goes: standard output, or the file of
// `-o FILE`, which is replaced only once the whole output is written (a temporary file beside
// it, renamed into place), so that a failed run leaves an old FILE as it was. The output is
// built whole in memory first, so a refused plan file writes nothing at all.

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/report_sink.h"

enum class Destination { Stream, File };

// Report lines as the destination holds them: in a file each line ends in CR LF and the byte
// 1A follows the last (the F command's file); on a stream each ends in LF, so that less, grep
// and diff read them.
class TextLinesSink : public ReportSink {
 public:
  TextLinesSink(std::string& out, Destination destination) : out_(out), destination_(destination) {}
  void line(std::string_view text, ReportStyle style) override;
  // Adds the 1A byte of a file after the last line.
  void finish();

 private:
  std::string& out_;
  Destination destination_;
};

// Makes a closed pipe on standard output a failed write (EPIPE) instead of a signal, so that
// deliverOutput can end quietly.
void ignoreClosedPipes();

// Writes `bytes` to `outputFile` (replacing it whole) or, without one, to `out` (a command's
// output, and --help's and --version's). Returns the exit status: 0 when written, or when
// standard output was a pipe that its reader had closed (nothing is said then); 1 after
// "lendaxis: FILE: cause" on `err` when writing failed.
// `inputs` are the files the command read: an outputFile that is one of them (the same file by
// device and inode, whatever name or link leads to it) is refused, status 1, and left as it is.
int deliverOutput(std::string_view bytes, const std::optional<std::string>& outputFile,
                  std::ostream& out, std::ostream& err, std::span<const std::string> inputs = {});

// "lendaxis: <what>: <cause>" on `err`; returns 1, the status of a run that failed.
int commandError(std::ostream& err, std::string_view what, std::string_view cause);

// The cause of a failed file step in the words of the message the screens show for it.
std::string fileErrorCause(int errnoValue);
