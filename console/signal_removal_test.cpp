#include "console/signal_removal.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "testing/scratch_directory.h"

namespace {

// The command line's hidden temporaries at once (-o's and a page part's): an ending signal
// removes each name still given, and leaves a name forgotten.
TEST(SignalRemoval, RemovesEveryNameStillGiven) {
  struct Case {
    std::vector<std::string> given;
    std::vector<std::string> forgotten;
    std::vector<std::string> left;
  };
  const Case cases[] = {
      {{"A"}, {}, {}},
      {{"A", "B"}, {}, {}},
      {{"A", "B"}, {"A"}, {"A"}},
      {{"A", "B"}, {"B", "A"}, {"A", "B"}},
  };
  for (const Case& c : cases) {
    ScratchDirectory directory;
    for (const std::string& name : c.given) directory.write(name, name);
    EXPECT_EXIT(
        {
          for (const std::string& name : c.given) removeAtEndingSignal(directory.file(name));
          for (const std::string& name : c.forgotten) forgetRemovalAtSignal(directory.file(name));
          std::raise(SIGTERM);
          std::_Exit(3);
        },
        ::testing::KilledBySignal(SIGTERM), "");
    EXPECT_EQ(directory.entries(), c.left);
  }
}

}  // namespace
