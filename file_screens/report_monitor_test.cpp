#include "file_screens/report_monitor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loan_cost.h"
#include "testing/plan_builder.h"
#include "testing/program_fixture.h"
#include "testing/worked_example.h"

namespace {

using enum ColourRole;
using Line = std::vector<RolePiece>;

// A computed one-year plan: one row in each table keeps the transcript short.
class ReportMonitorTest : public ProgramTest {
 protected:
  ReportMonitorTest() {
    program.plan = PlanBuilder("ONE YEAR").years(1).principal(12000).rate(6).plan();
    EXPECT_TRUE(computeLoanCost(program.plan, program.adjustments));
  }
  // The transcript line holding exactly `text`, searched from the end.
  std::size_t lineOf(const std::string& text) const {
    const std::vector<std::string>& lines = screen.transcript();
    for (std::size_t i = lines.size(); i > 0; --i) {
      if (lines[i - 1] == text) return i - 1;
    }
    ADD_FAILURE() << "no line \"" << text << "\"";
    return 0;
  }
};

const std::string PAYMENTS_ROW =
    "  1      0     0.00   6.000  0.00   0.00        $0.00     $0.00       $1,032.80";
const std::string READY = "OUTPUT READY.  HIT ANY KEY TO START OR STOP DISPLAY.";

TEST_F(ReportMonitorTest, ReadyPromptThenTheReportInRolesThenOnlyTheSpaceBarEnds) {
  screen.press(extendedKey(keys::SCAN_F1));  // any key starts, an extended one too
  for (const char* key : {"a", "\r", "\x1b"}) screen.press(key);
  screen.press(" ");
  reportToMonitor(program);
  EXPECT_EQ(screen.keysLeft(), 0u);

  const std::vector<std::string>& lines = screen.transcript();
  std::size_t ready = lineOf(READY);
  ASSERT_GE(ready, 1u);
  EXPECT_EQ(lines[ready - 1], "\f");
  EXPECT_EQ(piecesOf(ready), (Line{{Prompt, READY}}));
  EXPECT_EQ(lines[ready + 1], "\f");
  EXPECT_EQ(piecesOf(ready + 2), (Line{{Title, "LENDAXIS     Version 5.0"}}));
  EXPECT_EQ(lines[ready + 7], "FEY = FOR ENTIRE YEAR");
  EXPECT_EQ(piecesOf(lineOf(PAYMENTS_ROW)), (Line{{Regular, PAYMENTS_ROW}}));
  EXPECT_EQ(piecesOf(lineOf(std::string(79, '_'))), (Line{{Regular, std::string(79, '_')}}));

  std::size_t last = lines.size() - 1;
  EXPECT_EQ(piecesOf(last), (Line{{Prompt, "Hit spacebar to continue"}}));
  EXPECT_EQ(lines[last - 1], "");
  EXPECT_EQ(lines[last - 2], "TOTAL LOAN COST WITH EFFECTS OF INFLATION =      $12,393.57");
  EXPECT_EQ(screen.currentForeground(), program.console.scheme[Regular].foreground);
}

// A key waiting after a row stops the display there; the next key starts it again.
TEST_F(ReportMonitorTest, KeyDuringTheDisplayStopsItAfterTheRow) {
  screen.press("x");
  screen.typeAhead("s");
  EXPECT_THROW(reportToMonitor(program), ScriptExhausted);
  EXPECT_EQ(screen.transcript().back(), PAYMENTS_ROW);

  screen.press("x");
  screen.typeAhead("s");
  screen.press(" ");  // resumes; the space at the final prompt must be a new one
  screen.press("q");
  screen.press(" ");
  reportToMonitor(program);
  EXPECT_EQ(screen.keysLeft(), 0u);
}

// Sixty years: 212 report lines and the blank line before the closing prompt.
class SixtyYearReportTest : public ReportMonitorTest {
 protected:
  SixtyYearReportTest() {
    program.plan = PlanBuilder("ONE YEAR").years(60).principal(12000).rate(6).plan();
    EXPECT_TRUE(computeLoanCost(program.plan, program.adjustments));
  }
  // The report's first line in the transcript, after the clear that follows the ready prompt.
  std::size_t reportStart() const { return lineOf(READY) + 2; }
  // The waits during the display, as lines printed since it started.
  std::vector<std::size_t> stops() const {
    std::vector<std::size_t> found;
    for (std::size_t at : screen.waits()) {
      if (at > reportStart()) found.push_back(at - reportStart());
    }
    found.pop_back();  // the closing prompt's
    return found;
  }
};

TEST_F(SixtyYearReportTest, StopsAtEachScreenfulWithTheLinesUnchanged) {
  std::vector<std::string> expected = reportLines(program.plan, OutputTarget::Monitor);
  ASSERT_EQ(expected.size(), 212u);
  screen.press("x");
  for (int stop = 0; stop < 8; ++stop) screen.press("n");
  screen.press(" ");
  reportToMonitor(program);
  EXPECT_EQ(screen.keysLeft(), 0u);
  EXPECT_EQ(stops(), (std::vector<std::size_t>{24, 48, 72, 96, 120, 144, 168, 192}));

  const std::vector<std::string>& lines = screen.transcript();
  std::vector<std::string> shown(lines.begin() + static_cast<std::ptrdiff_t>(reportStart()),
                                 lines.end() - 2);
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(lines.back(), "Hit spacebar to continue");
}

// Q or ESC at a stop ends the report there: the blank line and the closing prompt follow as
// after the last line.
TEST_F(SixtyYearReportTest, QOrEscapeAtAStopGoesToTheClosingPrompt) {
  std::vector<std::string> expected = reportLines(program.plan, OutputTarget::Monitor);
  expected.resize(48);
  for (const std::string key : {"q", "Q", "\x1b"}) {
    SCOPED_TRACE(key);
    screen.press("x");
    screen.press("n");  // goes on at the first stop
    screen.press(key);  // ends at the second
    screen.press(" ");
    reportToMonitor(program);
    EXPECT_EQ(screen.keysLeft(), 0u);
    const std::vector<std::string>& lines = screen.transcript();
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(reportStart()),
                                       lines.end() - 2),
              expected);
    EXPECT_EQ(lines.end()[-2], "");
    EXPECT_EQ(lines.back(), "Hit spacebar to continue");
  }
}

// A key during the display stops it after the row at once; the next screenful counts from
// there.
TEST_F(SixtyYearReportTest, AKeyDuringTheDisplayStillStopsItAtOnce) {
  screen.press("x");
  screen.press("n");      // the first screenful's stop
  screen.typeAhead("k");  // pressed while the next row is drawn
  screen.press("r");      // resumes
  for (int stop = 0; stop < 7; ++stop) screen.press("n");
  screen.press(" ");
  reportToMonitor(program);
  EXPECT_EQ(screen.keysLeft(), 0u);
  EXPECT_EQ(stops(), (std::vector<std::size_t>{24, 25, 49, 73, 97, 121, 145, 169, 193}));
}

}  // namespace
