/*
 * Drives the output screen from scripted keys and checks what reaches the screen, a text file or a
 * printer. A test first has result files written by a real comparison run, then queues its keys,
 * because outputScreen returns only after Q; keysLeft() at 0 afterwards shows that the script
 * matched the waits. Expected text is found by searching the transcript or the written file for
 * whole lines, and positions around a found line are then checked by offset. The transcript grows
 * through a test, so tests with several outputs remember where each began.
 */
#include "compare/comparison_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "compare/comparison_run.h"
#include "compare/result_files.h"
#include "engine/loan_cost.h"
#include "engine/number_text.h"
#include "file_screens/report_monitor.h"
#include "help/messages.h"
#include "testing/comparison_fixture.h"
#include "testing/stand_in_printer.h"

namespace {

using R = ColourRole;

const std::string HEADING = "LENDAXIS                            Version 5.0";
const std::string BOX_TITLE = "                 *       LENDAXIS COMPARISON REPORT       *";
// The line that closes a report in the output. The refinance test counts three of them: one after
// each as-used report and one after the summary's rows.
const std::string UNDERSCORES(79, '_');

// Finds the first whole line equal to the given one, at or after from. An absent line gives
// lines.size(), so a result is compared with the size before it serves as an index, and an
// expected absence is tested as equality with the size.
std::size_t indexOf(const std::vector<std::string>& lines, std::string_view line,
                    std::size_t from = 0) {
  auto found = std::find(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end(), line);
  return static_cast<std::size_t>(found - lines.begin());
}

std::size_t countOf(const std::vector<std::string>& lines, std::string_view line) {
  return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

// A whole-dollar field holding a negative amount: blanks, "-$", digits and commas, perhaps the
// mask's trailing blank.
bool negativeAmount(std::string_view field) {
  // One trailing blank is dropped and no more; a second would be left among the digits and fail
  // the last test. For example "  -$1,234 " loses its last blank, the sign is found at 2, and
  // "1,234" remains to be checked.
  if (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  std::size_t sign = field.find_first_not_of(' ');
  // A field of blanks alone ends here, before substr could be given a position past the end.
  if (sign == std::string_view::npos || field.substr(sign, 2) != "-$") return false;
  std::string_view digits = field.substr(sign + 2);
  // A bare "-$" does not count as an amount.
  return !digits.empty() && digits.find_first_not_of("0123456789,") == std::string_view::npos;
}

// Gives the tests two ready comparisons, a refinance and a plain one. Both helpers save their
// plans first and then go through fix, which runs the computation, so the output screen reads
// files that the program wrote itself.
class ComparisonReportTest : public ComparisonTest {
 protected:
  // PLAN A, 30 years at 10 % with 2 refinance points, refinanced after 5 years by a cheaper
  // 25-year PLAN B.
  void writeRefinanceResults() {
    LoanPlan planA =
        fixedRateLoan("Current loan", 30, 100000, 10, 28, 4).refinancePoints(2, 1).plan();
    choosePlans(planA, fixedRatePlan("New loan", 25, 95000, 8, 33, 3));
    // PLAN A has 30 - 5 = 25 years left, the same as PLAN B, so the reports and the summary cover
    // 25 years.
    fix(PlanLetter::B, 5);
  }
  // Plans of unequal length without an OFFSET: the comparison covers the longer one's 30 years,
  // which is the number of summary rows expected later.
  void writePlainResults() {
    choosePlans(fixedRatePlan("Fifteen", 15, 50000, 8, 28, 4),
                fixedRatePlan("Thirty", 30, 100000, 10, 33, 3));
    fix(PlanLetter::A, 0);
  }
  // Call it after choosePlans, since the comparison length is worked out from the plans' lengths
  // and the offset, which is why the offset is stored first. It must return void for ASSERT_EQ to
  // be usable in it.
  void fix(PlanLetter controlPlan, std::int16_t offset) {
    ComparisonSetup& setup = program.comparison;
    setup.controlPlan = controlPlan;
    setup.offsetYear = offset;
    setup.comparisonLength = comparisonLength(setup);
    ASSERT_EQ(writeComparisonResults(program), RunResult::ResultsWritten);
  }
  // The monitor output's lines (both reports as used and the summary) as a display that never
  // stops shows them.
  std::vector<std::string> unstoppedMonitorLines() {
    program.comparison.outputChoice = 1;
    for (int start = 0; start < 4; ++start) screen.press("s");  // three start prompts, the end
    // The transcript's size before the clear is the index the clear's own "\f" entry will get, so
    // the returned lines start one after it, at the heading.
    auto reference = static_cast<std::ptrdiff_t>(screen.transcript().size());
    clearScreen(console);
    // Writing straight to a sink made here bypasses the output screen, so no selection lines or
    // menu keys mix with the reference lines.
    MonitorSink unstopped(console);
    writeComparisonOutput(program, OutputTarget::Monitor, unstopped);
    EXPECT_EQ(screen.keysLeft(), 0u);
    return {screen.transcript().begin() + reference + 1, screen.transcript().end()};
  }
  // The output screen prints one such line whenever it is drawn, so the number of lines returned
  // tells how often it was drawn and their text which choice stood at the time. rfind from
  // position 0 tests the start of the line only.
  std::vector<std::string> selectionLines() const {
    std::vector<std::string> lines;
    for (const std::string& line : screen.transcript()) {
      if (line.rfind(" The current selection is ", 0) == 0) lines.push_back(line);
    }
    return lines;
  }
};

TEST_F(ComparisonReportTest, RefinanceReportsToATextFile) {
  writeRefinanceResults();
  // The amount the run carried from PLAN A to PLAN B, read before the screen is entered; the
  // leftover points note must print the same figure.
  float carried = program.adjustments.carriedRefinanceDeduction;
  screen.type("F");
  screen.typeLine("REPORT.PRN");
  screen.type("Q");

  outputScreen(program);
  EXPECT_EQ(screen.keysLeft(), 0u);
  const std::string& path = directory.path();
  EXPECT_NE(indexOf(screen.transcript(), "Writing results to file     " + path + "REPORT.PRN"),
            screen.transcript().size());

  std::vector<std::string> lines = fileLines(directory.read("REPORT.PRN"));
  const std::vector<std::string> header = {
      HEADING,
      "",
      "The two loans being compared are:",
      "",
      "PLAN A",
      "File ----->   " + path + "A.INP",
      "Current loan",
      "",
      "PLAN B",
      "File ----->   " + path + "B.INP",
      "New loan",
      "",
      "",
      "Tax and Inflation schedules are set by PLAN B",
      "",
      "This is a REFINANCE COMPARISON with a 5 year offset.",
      "PLAN A is your current loan.  PLAN B is the new loan.",
      "",
      "AS USED results for         PLAN A",
      "",
      "Current loan",
  };
  // The 21 expected lines are the header and the first three lines of PLAN A's report. Having more
  // lines than that keeps begin() + 21 inside the file.
  ASSERT_GT(lines.size(), header.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 21), header);

  // PLAN B's report: four blank lines before its name; the leftover points note between the
  // payments table and the interest table.
  std::size_t planB = indexOf(lines, "AS USED results for         PLAN B");
  ASSERT_LT(planB, lines.size());
  // The five lines before PLAN B's heading are PLAN A's closing underscores and the four blank
  // lines.
  EXPECT_EQ(std::vector<std::string>(lines.begin() + planB - 5, lines.begin() + planB),
            (std::vector<std::string>{UNDERSCORES, "", "", "", ""}));
  std::size_t note =
      indexOf(lines, "YEAR 1 DEDUCTIBLE POINTS INCLUDES LEFTOVER REFINANCE POINTS FROM PLAN A");
  EXPECT_EQ(countOf(lines, lines[note]), 1u);
  EXPECT_GT(note, planB);
  EXPECT_EQ(lines[note - 1], "");
  EXPECT_EQ(lines[note - 2], "");
  // The second line of the note holds the carried amount in the report's money mask, so the text
  // is built from the value and not written out here.
  EXPECT_EQ(lines[note + 1],
            "THAT CAN NOW BE DEDUCTED, IN THE AMOUNT OF " + maskedText(carried, "$$##,###,###.##"));
  EXPECT_EQ(lines[note + 2], "");
  EXPECT_EQ(lines[note + 3].substr(0, 20), "YEAR  LOAN INTEREST ");

  // Both reports end at their cost tables' underscores; the remaining PLAN A has 25 years.
  EXPECT_EQ(countOf(lines, std::string(79, '-')), 4u);
  EXPECT_EQ(countOf(lines, UNDERSCORES), 3u);
  std::size_t payments = indexOf(lines,
                                 "YEAR TAX BRKT  INFL  LOAN %   SOY POINTS      $POINTS   "
                                 "$DIRECT    MONTHLY PMT.");
  // The 28 lines from the heading up to the dashes are the 25 year rows, the heading itself and
  // two more lines. A row too many or too few would move the dashes.
  EXPECT_EQ(indexOf(lines, std::string(79, '-'), payments) - payments, 3u + 25);
  EXPECT_EQ(countOf(lines, "TOTAL LOAN COST  W/O EFFECTS OF INFLATION ="), 0u);

  // The summary: the box, the explanation, 25 rows in which PLAN B costs less.
  std::size_t box = indexOf(lines, BOX_TITLE);
  ASSERT_LT(box, lines.size());
  // Checks the four lines from box - 6 to box - 3, which are 44 blanks and not empty lines. The
  // two directly above the title are left unchecked.
  for (std::size_t i = box - 6; i < box - 2; ++i) EXPECT_EQ(lines[i], std::string(44, ' '));
  std::size_t firstRow = box + 16;
  EXPECT_EQ(lines[firstRow - 1], "");
  // The search starts at the first row, so it passes over the underscores that closed the two
  // as-used reports.
  std::size_t end = indexOf(lines, UNDERSCORES, firstRow);
  EXPECT_EQ(end - firstRow, 25u);
  for (std::size_t row = firstRow; row < firstRow + 2; ++row) {
    const std::string& text = lines[row];
    // The width is 2 for the year and 12 + 13 + 12 + 13 + 13 + 12 = 75 for the six amounts, 77 in
    // all. Asserting it first keeps the last field, 12 characters from 65, inside the row.
    ASSERT_EQ(text.size(), 77u) << text;
    for (auto [start, width] :
         {std::pair{2, 12}, {14, 13}, {27, 12}, {39, 13}, {52, 13}, {65, 12}}) {
      // A negative difference means that PLAN B costs less in that year.
      EXPECT_TRUE(negativeAmount(text.substr(start, width))) << text;
    }
  }
  // After the last underscores come four blank lines and the Ctrl-Z character, the DOS end-of-file
  // mark, which arrives here as a line of its own.
  EXPECT_EQ(std::vector<std::string>(lines.begin() + end, lines.end()),
            (std::vector<std::string>{UNDERSCORES, "", "", "", "", "\x1A"}));
}

TEST_F(ComparisonReportTest, SummaryAloneOnTheMonitor) {
  writePlainResults();
  // The 2 switches the choice to the summary alone and M sends it, so the reports of both plans
  // must stay out of the transcript.
  screen.type("2M");
  screen.press("s");  // starts the summary
  // These digits are taken by the display's two stops and not by the output screen, where they
  // would change the choice.
  screen.type("12");  // a key at each screenful
  screen.press("e");  // the closing key wait
  screen.type("Q");

  outputScreen(program);
  EXPECT_EQ(screen.keysLeft(), 0u);
  const auto& transcript = screen.transcript();
  std::size_t heading = indexOf(transcript, HEADING);
  ASSERT_LT(heading, transcript.size());
  EXPECT_EQ(piecesOf(heading), (std::vector<RolePiece>{{R::Title, HEADING}}));
  // Searched from the heading on, so that the line found belongs to this output.
  std::size_t wait = indexOf(transcript, "Please Wait", heading);
  EXPECT_EQ(piecesOf(wait), (std::vector<RolePiece>{{R::Prompt, "Please Wait"}}));
  // One start prompt, because there is one report; the full output has three.
  EXPECT_EQ(countOf(transcript, "HIT ANY KEY TO START OR STOP DISPLAY."), 1u);
  EXPECT_EQ(indexOf(transcript, "AS USED results for         PLAN A"), transcript.size());

  std::size_t box = indexOf(transcript, BOX_TITLE, wait);
  EXPECT_EQ(piecesOf(box), (std::vector<RolePiece>{{R::Title, BOX_TITLE}}));
  std::size_t firstRow = box + 16;
  EXPECT_EQ(transcript[firstRow].substr(0, 2), " 1");
  // The box is drawn in the title colour, so the first row also shows that the regular colour is
  // selected again after it.
  EXPECT_EQ(rolePieces(screen.transcriptRuns(firstRow)).front().role, R::Regular);
  EXPECT_EQ(indexOf(transcript, UNDERSCORES, firstRow) - firstRow, 30u);
  EXPECT_EQ(countOf(transcript, " Hit any key to continue . . . "), 1u);
}

// Both as-used reports and the summary on the monitor stop at each screenful, and show the same
// lines as a display that would not stop.
TEST_F(ComparisonReportTest, MonitorOutputStopsAtEachScreenful) {
  writePlainResults();
  std::vector<std::string> expected = unstoppedMonitorLines();
  // Both marks are taken after the reference output, whose heading and waits would otherwise be
  // found first.
  std::size_t before = screen.transcript().size();
  std::size_t waitsBefore = screen.waits().size();

  screen.type("M");
  // More keys than the output has waits. The surplus reaches the output screen, which ignores x,
  // so Q still arrives there; with too few, Q would be used up at a stop and end the display
  // early.
  for (int key = 0; key < 30; ++key) screen.press("x");  // left over ones are ignored
  screen.type("Q");
  outputScreen(program);
  EXPECT_EQ(screen.keysLeft(), 0u);
  const std::vector<std::string>& transcript = screen.transcript();
  // The search begins one line before the heading, so start is the clear directly above it. If
  // something stood between them a later clear would be found, and the assertion below would fail.
  std::size_t start = indexOf(transcript, "\f", indexOf(transcript, HEADING, before) - 1);
  ASSERT_EQ(transcript[start + 1], HEADING);
  EXPECT_EQ(std::vector<std::string>(
                transcript.begin() + static_cast<std::ptrdiff_t>(start) + 1,
                transcript.begin() + static_cast<std::ptrdiff_t>(start + expected.size()) + 1),
            expected);

  // From the clear to the closing key wait no wait is more than 24 lines after the one before.
  std::vector<std::size_t> gaps;
  // A wait is recorded as a position in the transcript. With the clear at 100 the first line is at
  // 101, and a stop after 24 lines is at 125, a gap of 125 - 101 = 24.
  std::size_t last = start + 1;
  for (std::size_t i = waitsBefore; i < screen.waits().size(); ++i) {
    std::size_t at = screen.waits()[i];
    // Leaves out waits made before the clear and those after the end of the output, which belong
    // to the output screen's own keys.
    if (at <= start || at > start + expected.size() + 1) continue;
    gaps.push_back(at - last);
    last = at;
  }
  EXPECT_TRUE(std::all_of(gaps.begin(), gaps.end(), [](std::size_t gap) { return gap <= 24; }));
  // A gap of exactly 24 counts as a full screen. The other four waits, the start prompts and the
  // closing one, must come after fewer lines.
  std::size_t screenfuls = static_cast<std::size_t>(std::count(gaps.begin(), gaps.end(), 24u));
  EXPECT_EQ(gaps.size(), screenfuls + 4) << "3 start prompts, the closing wait, the stops";
  EXPECT_GE(screenfuls, 10u);
}

// Q or ESC at a stop ends the monitor output there: the closing key wait follows at once, and
// nothing more of the reports is shown.
TEST_F(ComparisonReportTest, QOrEscapeAtAStopGoesToTheClosingKeyWait) {
  writePlainResults();
  std::vector<std::string> expected = unstoppedMonitorLines();
  std::size_t before = screen.transcript().size();
  const std::string ends[] = {"Q", "\x1b"};
  for (const std::string& key : ends) {
    // One round uses four keys: M, the start, the ending key and the closing wait. Both rounds run
    // in a single call of outputScreen, which shows that the screen comes back and can send again.
    screen.type("M");
    screen.press("s");  // starts PLAN A's report
    screen.press(key);  // at the first screenful's stop
    screen.press("e");  // the closing key wait
  }
  screen.type("Q");
  outputScreen(program);
  EXPECT_EQ(screen.keysLeft(), 0u);

  const std::vector<std::string>& transcript = screen.transcript();
  std::size_t start = before;
  for (const std::string& key : ends) {
    SCOPED_TRACE(key);
    // start was left at the previous round's key wait, so this finds the heading of the current
    // round.
    start = indexOf(transcript, HEADING, start);
    std::size_t end = indexOf(transcript, std::string(message::KEY_WAIT), start);
    ASSERT_LT(end + 1, transcript.size());
    // The blank line above the key wait belongs to the ending and not to the report, so shown
    // stops before it.
    EXPECT_EQ(transcript[end - 1], "");
    EXPECT_EQ(transcript[end + 1], "\f");
    std::vector<std::string> shown(transcript.begin() + static_cast<std::ptrdiff_t>(start),
                                   transcript.begin() + static_cast<std::ptrdiff_t>(end) - 1);
    ASSERT_LT(shown.size(), expected.size());
    // What was shown must be the beginning of the full output, cut off and otherwise unchanged.
    EXPECT_EQ(shown,
              std::vector<std::string>(
                  expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(shown.size())));
    // Counts the lines below the start prompt: with 50 lines shown and the prompt at index 25, 50
    // - 25 - 1 = 24.
    EXPECT_EQ(shown.size() - indexOf(shown, "HIT ANY KEY TO START OR STOP DISPLAY.") - 1, 24u)
        << "the first screenful after the start prompt's key";
    start = end;
  }
  // The summary's title occurs once in the reference output, so the count starts at before.
  EXPECT_EQ(countOf(std::vector<std::string>(
                        transcript.begin() + static_cast<std::ptrdiff_t>(before), transcript.end()),
                    BOX_TITLE),
            0u);
}

TEST_F(ComparisonReportTest, OutputChoiceIsKeptForTheNextRun) {
  writePlainResults();
  screen.type("2Q");
  outputScreen(program);
  // Q deleted the result files, so a second run is needed; the choice lives in the program's
  // comparison setup, which that run leaves alone.
  writePlainResults();
  screen.type("Q");
  outputScreen(program);

  // The first visit draws the screen twice, before and after the 2, and the second visit once,
  // already with choice 2.
  EXPECT_EQ(selectionLines(), (std::vector<std::string>{" The current selection is  1 ",
                                                        " The current selection is  2 ",
                                                        " The current selection is  2 "}));
  std::size_t line = indexOf(screen.transcript(), " The current selection is  1 ");
  EXPECT_EQ(piecesOf(line), (std::vector<RolePiece>{{R::Regular, " The current selection is "},
                                                    {R::Selection, " 1 "}}));
}

TEST_F(ComparisonReportTest, QuitDeletesTheResultFilesAndClearsThePlan) {
  writeRefinanceResults();
  // The note has to be set at this point, or finding it cleared at the end would prove nothing.
  ASSERT_TRUE(program.refinance.leftoverPointsNote);
  std::int16_t stopYear = program.plan.stopYear;
  // x and 9 are no choices and must be ignored; the small q leaves like Q.
  screen.type("x9q");

  outputScreen(program);
  EXPECT_EQ(screen.keysLeft(), 0u);
  EXPECT_EQ(selectionLines().size(), 1u);  // other keys draw nothing
  for (std::string_view name : {PLAN_A_RESULTS, PLAN_B_RESULTS, DIFFERENCE_RESULTS}) {
    EXPECT_FALSE(directory.exists(name)) << name;
  }
  LoanPlan& plan = program.plan;
  EXPECT_EQ(plan.planTitle, "");
  EXPECT_EQ(plan.loanYears, 0);
  EXPECT_EQ(plan.stopYear, stopYear);
  EXPECT_EQ(plan.principal(), 0);
  for (const YearSchedule* schedule :
       {&plan.taxBracket, &plan.directCosts, &plan.inflationRate, &plan.remainingPrincipal,
        &plan.refinancePoints, &plan.interestRate, &plan.originationPoints}) {
    EXPECT_TRUE(std::all_of(schedule->begin(), schedule->end(), [](float v) { return v == 0; }));
  }
  EXPECT_FALSE(program.refinance.leftoverPointsNote);
  // The main menu finds no plan to report on.
  EXPECT_FALSE(computeLoanCost(plan, program.adjustments));
}

TEST_F(ComparisonReportTest, PrinterOutput) {
  const std::string printerMessage = " A problem has been detected with your printer.";
  {
    SCOPED_TRACE("no printer: the message once, then the output screen");
    writePlainResults();
    StandInPrinter printer(StandInPrinter::Behaviour::Missing);
    screen.type("P");
    // Answers the printer message. Without this key, Q would be taken by that wait and the screen
    // would not be left.
    screen.press("x");
    screen.type("Q");
    outputScreen(program);
    EXPECT_EQ(screen.keysLeft(), 0u);
    EXPECT_EQ(countOf(screen.transcript(), printerMessage), 1u);
    // The second selection line shows that the output screen was drawn again after the refusal.
    EXPECT_EQ(selectionLines().size(), 2u);
    EXPECT_FALSE(program.errors.printerFault);
  }
  {
    SCOPED_TRACE("a printer: one job of the whole output");
    writePlainResults();
    StandInPrinter printer(StandInPrinter::Behaviour::Prints);
    // No keys between P and Q: printed output has no start prompts, stops or closing wait.
    screen.type("PQ");
    outputScreen(program);
    EXPECT_TRUE(std::count(screen.transcript().begin(), screen.transcript().end(),
                           "You should be getting printed output") == 1);
    ASSERT_EQ(printer.jobs().size(), 1u);
    std::string job = printer.jobs().front();
    // The job opens with the heading itself, with nothing sent ahead of it.
    EXPECT_EQ(job.substr(0, HEADING.size() + 1), HEADING + "\n");
    EXPECT_NE(job.find("AS USED results for         PLAN B\n"), std::string::npos);
    EXPECT_NE(job.find(BOX_TITLE + "\n"), std::string::npos);
    EXPECT_EQ(countOf(screen.transcript(), printerMessage), 1u);  // still the earlier one
  }
}

// A result file gone by the time an output loads it: its message, then the output screen again
// instead of a retry for ever.
TEST_F(ComparisonReportTest, MissingResultFileEndsTheOutput) {
  writePlainResults();
  std::filesystem::remove(directory.file(PLAN_B_RESULTS));
  screen.type("F");
  screen.typeLine("OUT.PRN");
  screen.press("x");  // the message of the missing file
  screen.type("Q");
  // Leaving the screen deletes the result files, and the one already gone brings its message a
  // second time, so another key is needed after Q.
  screen.press("x");  // the same file's message when it is to be deleted

  outputScreen(program);
  EXPECT_EQ(screen.keysLeft(), 0u);
  EXPECT_EQ(screen.bells(), 2);
  EXPECT_EQ(selectionLines().size(), 2u);
  std::vector<std::string> lines = fileLines(directory.read("OUT.PRN"));
  // PLAN A's report is written before PLAN B's results are loaded, so the file keeps it. The
  // output ends there without a summary, yet the end-of-file mark is still added.
  EXPECT_EQ(countOf(lines, "AS USED results for         PLAN A"), 1u);
  EXPECT_EQ(countOf(lines, BOX_TITLE), 0u);
  EXPECT_EQ(lines.back(), "\x1A");
}

}  // namespace
