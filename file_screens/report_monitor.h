#pragma once
// The loan cost report on the screen: lines in the Title and Regular roles, stopped and started
// again by a key between table rows, and stopped at each screenful until a key is pressed.

#include "console/console.h"
#include "engine/report_sink.h"
#include "state/program.h"

// Prints each report line in its style's role. After a table row, a key already waiting is
// taken and the display holds until one more key arrives.
class MonitorSink : public ReportSink {
 public:
  explicit MonitorSink(Console& console) : console_(console) {}
  void line(std::string_view text, ReportStyle style) override;
  void rowDone() override;

 private:
  Console& console_;
};

// The ready prompt and a key, the report of the plan's last computation on a cleared screen,
// then "Hit spacebar to continue" until the space bar is pressed. The display stops at each
// screenful (24 lines since it started or last stopped) until the next key; Q or ESC there
// ends it, and the closing prompt follows.
void reportToMonitor(Program& program);
