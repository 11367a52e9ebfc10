#pragma once
// The console of a command that runs the screens' steps without a terminal: what they print goes
// nowhere, and a key wait is answered at once with ENTER, so that every step runs to its end.
// The command learns of a failure from what the step returns, never from the screen.

#include "console/console_device.h"

class SilentDevice : public ConsoleDevice {
 public:
  void setColours(int, int) override {}
  void clear() override {}
  void write(std::string_view) override {}
  std::string pollKey() override { return ""; }
  std::string waitKey() override { return "\r"; }
  void suspend() override {}
  void resume() override {}
  void restore() override {}
};
