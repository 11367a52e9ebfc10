#include "help/messages.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The two lines built from the limit, as the input screens have always printed them.
TEST(Messages, LimitLinesCarryTheSixtyYearLimitAsANumberItem) {
  EXPECT_EQ(message::maximumEntryLine(), "MAXIMUM ENTRY = 60     RE-ENTER");
  EXPECT_EQ(message::maximumValueLine(), "MAXIMUM VALUE =     60 RE-ENTER");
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
