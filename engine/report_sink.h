#pragma once
// Where the lines of a report go: the monitor, the printer or a text file. The report describes
// its lines and their styles once; each target decides what a style and a row end mean.

#include <string_view>

enum class OutputTarget { Monitor, Printer, TextFile };

// The two colour roles a report line can have on the monitor; the other targets ignore them.
enum class ReportStyle { Title, Regular };

class ReportSink {
 public:
  virtual ~ReportSink() = default;
  // One whole report line, without its line end.
  virtual void line(std::string_view text, ReportStyle style) = 0;
  // Called after every table row: the monitor pauses here when a key is waiting.
  virtual void rowDone() {}
  // Called right after the heading line; false ends the report there (a printer that failed).
  virtual bool headingAccepted() { return true; }
};
