#include "help/messages.h"

#include <gtest/gtest.h>

#include <set>

#include "console/console.h"
#include "testing/memory_console.h"

namespace {

// The two lines built from the limit, as the input screens have always printed them.
TEST(Messages, LimitLinesCarryTheSixtyYearLimitAsANumberItem) {
  EXPECT_EQ(message::maximumEntryLine(), "MAXIMUM ENTRY = 60     RE-ENTER");
  EXPECT_EQ(message::maximumValueLine(), "MAXIMUM VALUE =     60 RE-ENTER");
}

TEST(Messages, TheSmallWindowNoticeNamesTheWindowsSize) {
  EXPECT_EQ(message::smallWindowNotice(60, 20),
            "LENDAXIS needs a window of at least 80 x 25; this one is 60 x 20. Enlarge it, or "
            "press a key to go on.");
  EXPECT_EQ(message::smallWindowNotice(132, 24),
            "LENDAXIS needs a window of at least 80 x 25; this one is 132 x 24. Enlarge it, or "
            "press a key to go on.");
}

// The console lies below the catalogue and prints its one message itself.
TEST(Messages, TheConsolePrintsTheCatalogueTextForASecondField) {
  MemoryConsole screen;
  Console console{screen};
  screen.typeLine("60,000");
  screen.typeLine("60000");
  readNumberAnswer(console);
  ASSERT_EQ(screen.transcript().size(), 3u);
  EXPECT_EQ(screen.transcript()[1], message::REDO_FROM_START);
}

TEST(Messages, TheCatalogueHoldsEachMessageOnce) {
  std::set<std::vector<std::string>> seen;
  for (const CatalogueMessage& entry : messageCatalogue()) {
    SCOPED_TRACE(entry.about);
    ASSERT_FALSE(entry.lines.empty());
    EXPECT_FALSE(entry.lines.front().empty());
    EXPECT_TRUE(seen.insert(entry.lines).second);
  }
}

}  // namespace
