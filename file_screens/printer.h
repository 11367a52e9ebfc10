#pragma once
// Printed reports go to the system spooler's `lp` command (files/print_spooler.h), as one job
// holding the whole report; the printer's messages when it cannot take it.

#include <string>
#include <string_view>

#include "engine/report_sink.h"
#include "state/program.h"

// Collects a report's lines for the printer. A spooler that cannot be reached shows the printer
// message once, right after the heading line, and the report ends there.
class PrinterSink : public ReportSink {
 public:
  explicit PrinterSink(Program& program) : program_(program) {}
  void line(std::string_view text, ReportStyle style) override;
  // Clears printerFault, looks for `lp`, and on its absence shows the printer message; tests
  // and clears the flag and returns false when the report must stop.
  bool headingAccepted() override;
  // Hands the lines to `lp` on its standard input; when it cannot be started or fails, the
  // printer message follows. Nothing is sent after a refused heading. True when printed.
  bool submit();

 private:
  Program& program_;
  std::string job_;
  std::string spooler_;
  bool stopped_ = false;
};

// P, after the title step and the computation: " You should be getting output now." and the
// loan cost report of the plan in memory to the printer.
void reportToPrinter(Program& program);
