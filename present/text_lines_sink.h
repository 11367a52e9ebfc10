#pragma once
// Report lines as the destination holds them: in a file each line ends in CR LF and the byte 1A
// follows the last (the F command's file); on a stream each ends in LF, so that less, grep and
// diff read them.

#include <string>
#include <string_view>

#include "engine/report_sink.h"

enum class Destination { Stream, File };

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
