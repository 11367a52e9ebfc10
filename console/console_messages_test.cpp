/*
 * Holds the small-window notice to its exact wording, with columns before lines.
 */
#include "console/console_messages.h"

#include <gtest/gtest.h>

namespace {

TEST(ConsoleMessages, TheSmallWindowNoticeNamesTheWindowsSize) {
  EXPECT_EQ(console_message::smallWindowNotice(60, 20),
            "LENDAXIS needs a window of at least 80 x 25; this one is 60 x 20. Enlarge it, or "
            "press a key to go on.");
  // Wide enough but one line short: both numbers are still given.
  EXPECT_EQ(console_message::smallWindowNotice(132, 24),
            "LENDAXIS needs a window of at least 80 x 25; this one is 132 x 24. Enlarge it, or "
            "press a key to go on.");
}

}  // namespace
