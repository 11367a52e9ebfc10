// A plan typed up to any prompt of the input screens, the change command or the title entry and
// ended there by Ctrl-C: the recovery file holds every value typed, completed as Q would complete
// it, and it loads and computes.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "help/messages.h"
#include "testing/program_on_pty.h"
#include "testing/typed_plan.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Ctrl-C at a prompt of an input screen, the change command or the title entry, after `typed`
// (from the banner, or at the menu after PLAN_KEYS); the recovery file is the plan that
// `asCompleted` types from the banner, and it loads and computes.
struct RecoveryCase {
  const char* name;
  const char* typed;
  const char* prompt;  // the prompt the program waits at
  const char* asCompleted;
  // A plan interrupted before its first interest rate, on the first start, has none to compute
  // with.
  bool computes = true;
};

// Every screen's answers, typed up to a prompt. A schedule interrupted after its first entry is
// completed as Q completes it; before its first entry, it is as it stood before (all 0 on the
// first start, the plan typed before in the change command).
const RecoveryCase RECOVERY_CASES[] = {
    {"LoanPrincipal", "kGk30\r", "for help)    $", "kGk30\r0\r0\rQ\rQ\rQ\rQ\rQ\rQ\r", false},
    {"PartlyTypedPrincipal", "kGk30\r1000", "for help)    $1000", "kGk30\r0\r0\rQ\rQ\rQ\rQ\rQ\rQ\r",
     false},
    {"FirstInterestRate", "kGk30\r100000\r8", "Enter here--> 8",
     "kGk30\r100000\r0\rQ\rQ\rQ\rQ\rQ\rQ\r", false},
    {"InterestYear", "kGk30\r100000\r8.5\r5\r9.25\r", " YEAR--> ",
     "kGk30\r100000\r8.5\r5\r9.25\rQ\rQ\rQ\rQ\rQ\rQ\r"},
    {"InterestValue", "kGk30\r100000\r8.5\r5\r", " INTEREST RATE--> ",
     "kGk30\r100000\r8.5\rQ\rQ\rQ\rQ\rQ\rQ\r"},
    {"FirstTaxBracket", "kGk30\r100000\r8.5\rQ\r", "for help) --> ",
     "kGk30\r100000\r8.5\rQ\rQ\rQ\rQ\rQ\rQ\r"},
    {"TaxYear", "kGk30\r100000\r8.5\rQ\r28\r", " YEAR--> ",
     "kGk30\r100000\r8.5\rQ\r28\rQ\rQ\rQ\rQ\rQ\r"},
    {"TaxValue", "kGk30\r100000\r8.5\rQ\r28\r10\r", " TAX BRACKET--> ",
     "kGk30\r100000\r8.5\rQ\r28\rQ\rQ\rQ\rQ\rQ\r"},
    {"FirstPointsYear", "kGk30\r100000\r8.5\rQ\rQ\r", " YEAR--> ",
     "kGk30\r100000\r8.5\rQ\rQ\rQ\rQ\rQ\rQ\r"},
    {"FirstPointsValue", "kGk30\r100000\r8.5\rQ\rQ\r1\r", " POINTS--> ",
     "kGk30\r100000\r8.5\rQ\rQ\rQ\rQ\rQ\rQ\r"},
    {"PointsYear", "kGk30\r100000\r8.5\rQ\rQ\r1\r2\r", " YEAR--> ",
     "kGk30\r100000\r8.5\rQ\rQ\r1\r2\rQ\rQ\rQ\rQ\r"},
    {"DirectCostsValue", "kGk30\r100000\r8.5\rQ\rQ\rQ\rQ\r1\r450\r3\r", " DIRECT COSTS-->  $",
     "kGk30\r100000\r8.5\rQ\rQ\rQ\rQ\r1\r450\rQ\rQ\r"},
    {"FirstInflationRate", "kGk30\r100000\r8.5\rQ\rQ\rQ\rQ\rQ\r", " ENTER INFLATION ESTIMATE--> ",
     "kGk30\r100000\r8.5\rQ\rQ\rQ\rQ\rQ\rQ\r"},
    {"InflationYear", "kGk30\r100000\r8.5\rQ\rQ\rQ\rQ\rQ\r4\r7\r5\r", " YEAR--> ",
     "kGk30\r100000\r8.5\rQ\rQ\rQ\rQ\rQ\r4\r7\r5\rQ\r"},
    {"ChangedLoanLength", "c12", "for help)   2", PLAN_KEYS_TEXT},
    {"ChangedFirstInterestRate", "c3", "Enter here--> ", PLAN_KEYS_TEXT},
    {"ChangedInterestYear", "c39\r", " YEAR--> ",
     "kGk30\r100000\r9\rQ\r28\rQ\r1\r2\rQ\rQ\r1\r450\rQ\r4\rQ\r"},
    {"ChangedFirstTaxBracket", "c4", "for help) --> ", PLAN_KEYS_TEXT},
    {"ChangedFirstDirectCostsYear", "c7", " YEAR--> ", PLAN_KEYS_TEXT},
    {"ChangedDirectCostsYear", "c73\r90\r", " YEAR--> ",
     "kGk30\r100000\r8.5\r5\r9.25\rQ\r28\rQ\r1\r2\rQ\rQ\r3\r90\rQ\r4\rQ\r"},
    {"ChangedInflationValue", "c81\r3\r", " INFLATION RATE--> ",
     "kGk30\r100000\r8.5\r5\r9.25\rQ\r28\rQ\r1\r2\rQ\rQ\r1\r450\rQ\r1\rQ\r"},
    {"Title", "mNew tit", "New tit", PLAN_KEYS_TEXT},
};

void PrintTo(const RecoveryCase& c, std::ostream* os) {
  *os << c.name;
}

class RecoveredPlan : public ProgramOnPty, public ::testing::WithParamInterface<RecoveryCase> {
 protected:
  // Waits until the program has shown all it will show for the keys sent.
  void settle(PtySession& pty) {
    std::size_t shown = 0;
    do {
      shown = pty.output().size();
      pty.waitForText("\x01", shown, 300ms);
    } while (shown != pty.output().size());
  }
};

TEST_P(RecoveredPlan, LoadsAndComputesWithEveryValueTyped) {
  const RecoveryCase& c = GetParam();
  const std::string changed = c.typed[0] == 'k' ? "" : c.typed;
  {
    PtySession& pty = start();
    if (changed.empty()) {
      pty.send(c.typed);
    } else {
      pty.send(PLAN_KEYS);
      ASSERT_TRUE(pty.waitForText(MENU_PROMPT));
      pty.send(changed);
    }
    settle(pty);
    std::string_view output = pty.output();
    std::size_t prompt = output.rfind(c.prompt);
    ASSERT_TRUE(prompt != std::string::npos &&
                prompt + std::string_view(c.prompt).size() + 40 >= output.size())
        << output.substr(output.size() > 300 ? output.size() - 300 : 0);
    pty.send("\x03");
    ASSERT_TRUE(pty.waitForExit());
  }
  ASSERT_TRUE(fs::exists(directory / RECOVERY_FILE));
  EXPECT_EQ(fileBytes(directory / RECOVERY_FILE), typedPlanBytes(c.asCompleted));

  PtySession& pty = start();
  toMainMenu(pty);
  ASSERT_TRUE(pty.waitForText(MENU_PROMPT));
  pty.send("l" + RECOVERY_FILE + "\r");
  ASSERT_TRUE(pty.waitForText(" Loading input variables from "));
  std::size_t loaded = pty.output().find(" Loading input variables from ");
  ASSERT_TRUE(pty.waitForText(MENU_PROMPT, loaded));
  if (!c.computes) return;
  pty.send("m\r");
  ASSERT_TRUE(pty.waitForText("OUTPUT READY.", loaded)) << pty.output().substr(loaded);
  EXPECT_EQ(pty.output().find(message::CALCULATION_ERROR, loaded), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfPrompt, RecoveredPlan, ::testing::ValuesIn(RECOVERY_CASES),
                         [](const auto& named) { return std::string(named.param.name); });

}  // namespace
