/*
 * Lays out a comparison's reports as styled lines sent one by one to a ReportSink. The header and
 * the summary's introduction are fixed wording with the heading's values filled in, while the
 * tables come from the loan report's own writers. Both plans and their difference are LoanPlan
 * records, so the same cost table writer serves all three. Nothing is kept between calls, so the
 * caller decides the order of the reports.
 */
#include "analysis/comparison_reports.h"

#include "analysis/plan_contents.h"
#include "engine/loan_report.h"
#include "engine/number_text.h"

namespace {

constexpr ReportStyle TITLE = ReportStyle::Title;
constexpr ReportStyle REGULAR = ReportStyle::Regular;

// A plain integer as a report item: sign place, digits and a trailing blank.
std::string integerItem(int value) {
  // The value must fit 16 bits, as it is narrowed before being turned into text.
  return plainText(static_cast<std::int16_t>(value)) + " ";
}

// The text, then a print zone, then what follows, as one report line.
std::string zoned(std::string_view text, std::string_view after) {
  PrintLine line;
  printText(line, text);
  printZone(line);
  printText(line, after);
  return line.text;
}

void blankLines(ReportSink& sink, int count, ReportStyle style) {
  for (int i = 0; i < count; ++i) sink.line("", style);
}

}  // namespace

void writeComparisonHeader(const ComparisonHeading& heading, ReportSink& sink) {
  sink.line("", TITLE);
  sink.line("The two loans being compared are:", TITLE);
  sink.line("", TITLE);
  sink.line("PLAN A", TITLE);
  sink.line(zoned("File ----->", heading.planAFile), TITLE);
  sink.line(heading.planATitle, TITLE);
  sink.line("", TITLE);
  sink.line("PLAN B", TITLE);
  sink.line(zoned("File ----->", heading.planBFile), TITLE);
  sink.line(heading.planBTitle, TITLE);
  blankLines(sink, 2, TITLE);
  sink.line(
      std::string("Tax and Inflation schedules are set by PLAN ") + letterOf(heading.controlPlan),
      TITLE);
  // A plain comparison ends with the line above. The number brings its own blanks on both sides,
  // so an offset of 5 reads "with a 5 year offset."
  if (heading.offsetYear > 0) {
    sink.line("", TITLE);
    sink.line(
        "This is a REFINANCE COMPARISON with a" + integerItem(heading.offsetYear) + "year offset.",
        TITLE);
    sink.line("PLAN A is your current loan.  PLAN B is the new loan.", TITLE);
  }
}

void writeAsUsedReport(const LoanPlan& plan, PlanLetter letter, const float* leftoverPoints,
                       int comparisonLength, ReportSink& sink) {
  bool planB = letter == PlanLetter::B;
  // With the line below, PLAN B's report opens with four blank lines and PLAN A's with one.
  if (planB) blankLines(sink, 3, TITLE);
  sink.line("", TITLE);
  sink.line(zoned("AS USED results for ", planB ? "PLAN B" : "PLAN A"), TITLE);
  writeHeadingBlock(plan, OutputTarget::TextFile, sink);
  // Payments and interest follow the plan's own length, the cost table the comparison's: a 15-year
  // plan in a 30-year comparison has its costs listed over 30 years.
  int years = yearRows(plan.loanYears);
  writePaymentsTable(plan, years, sink);
  // Dollars given for PLAN A are ignored, and nullptr leaves the note out for PLAN B.
  if (planB && leftoverPoints != nullptr) writeLeftoverPointsNote(*leftoverPoints, sink);
  writeInterestTable(plan, years, sink);
  writeCostTable(plan, yearRows(float(comparisonLength)), sink);
}

void writeSummaryReport(const LoanPlan& difference, int comparisonLength, ReportSink& sink) {
  for (int i = 0; i < 4; ++i) sink.line(std::string(44, ' '), TITLE);
  sink.line("                 ******************************************", TITLE);
  sink.line("                 *                                        *", TITLE);
  sink.line("                 *       LENDAXIS COMPARISON REPORT       *", TITLE);
  sink.line("                 *                                        *", TITLE);
  sink.line("                 ******************************************", TITLE);
  sink.line("", TITLE);
  sink.line("The following tables compare the difference in costs, year by year,", TITLE);
  sink.line("of PLAN A and PLAN B.  Interpret the values at any point in time as follows:", TITLE);
  sink.line("", TITLE);
  sink.line("If the value is POSITIVE, PLAN B is MORE COSTLY than PLAN A", TITLE);
  sink.line("If the value is NEGATIVE, PLAN B is LESS EXPENSIVE than PLAN A", TITLE);
  blankLines(sink, 2, TITLE);
  // The cost schedules hold B minus A here, which gives the signs explained above: 500 for PLAN B
  // against 700 for PLAN A shows as -200.
  writeCostTable(difference, yearRows(float(comparisonLength)), sink);
  blankLines(sink, 4, REGULAR);
}
