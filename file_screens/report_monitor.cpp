/*
 * Shows the loan report on the console under key control. reportToMonitor waits for a starting
 * key, runs writeLoanReport inside showPaged, and gives the closing prompt however the display
 * ended. MonitorSink picks each line's colour and holds the display between rows.
 */
#include "file_screens/report_monitor.h"

#include "engine/loan_report.h"

void MonitorSink::line(std::string_view text, ReportStyle style) {
  selectRole(console_, style == ReportStyle::Title ? ColourRole::Title : ColourRole::Regular);
  printLine(console_, text);
}

void MonitorSink::rowDone() {
  if (!pollKey(console_).empty()) waitKey(console_);
}

void reportToMonitor(Program& program) {
  Console& console = program.console;
  clearScreen(console);
  selectRole(console, ColourRole::Prompt);
  printLine(console, "OUTPUT READY.  HIT ANY KEY TO START OR STOP DISPLAY.");
  selectRole(console, ColourRole::Regular);
  waitKey(console);
  clearScreen(console);
  MonitorSink sink(console);
  bool shown = showPaged(console, [&] {
    writeLoanReport(program.plan, OutputTarget::Monitor, sink);
    printLine(console);
  });
  // Ended at a stop: the closing prompt follows as it follows the last line.
  if (!shown) {
    // An early end skips the blank line inside the callback, so it is printed here instead.
    selectRole(console, ColourRole::Regular);
    printLine(console);
  }
  selectRole(console, ColourRole::Prompt);
  print(console, "Hit spacebar to continue");
  selectRole(console, ColourRole::Regular);
  waitForKeyIn(console, " ");
}
