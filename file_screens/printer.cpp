/*
 * Gathers a report into one text job and hands it to `lp` at the end. writeLoanReport fills the
 * sink through line and headingAccepted, then submit sends what was collected. The stopped_ flag
 * links the three: a refused heading or a first submit sets it, and the sink then takes and sends
 * nothing more.
 */
#include "file_screens/printer.h"

#include "engine/loan_report.h"
#include "file_screens/error_trap.h"
#include "files/print_spooler.h"

void PrinterSink::line(std::string_view text, ReportStyle) {
  if (stopped_) return;
  job_ += text;
  job_ += '\n';
}

bool PrinterSink::headingAccepted() {
  program_.errors.printerFault = 0;
  spooler_ = findOnPath(program_.fileSystem, "lp");
  if (spooler_.empty()) noPrintCommandTrap(program_);
  if (program_.errors.printerFault) {
    program_.errors.printerFault = false;
    stopped_ = true;
    job_.clear();
    return false;
  }
  return true;
}

bool PrinterSink::submit() {
  if (stopped_) return false;
  // Set before sending, so a second submit cannot print the job again.
  stopped_ = true;
  if (spooler_.empty()) spooler_ = findOnPath(program_.fileSystem, "lp");
  if (spooler_.empty()) {
    noPrintCommandTrap(program_);
    return false;
  }
  if (runSpooler(program_.fileSystem, program_.processes, spooler_, job_)) return true;
  generalTrap(program_, error_number::DEVICE_FAULT);
  return false;
}

void reportToPrinter(Program& program) {
  selectRole(program.console, ColourRole::Regular);
  printLine(program.console, " You should be getting output now.");
  PrinterSink sink(program);
  writeLoanReport(program.plan, OutputTarget::Printer, sink);
  sink.submit();
}
