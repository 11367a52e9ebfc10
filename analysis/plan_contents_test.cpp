#include "analysis/plan_contents.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "testing/comparison_fixture.h"
#include "testing/plan_builder.h"

namespace {

// A 30-year plan whose year y has direct costs of 100 + y, so that each line can be told apart,
// and a tax bracket of 33 in year 60, the last item of the file.
LoanPlan numberedPlan() {
  PlanBuilder plan("Numbered, thirty years");
  plan.years(30).principal(100000).rate(9.5f).taxBracket(28).taxBracket(33, 60).inflation(4.5f);
  plan.originationPoints(2);
  for (std::size_t y = 1; y <= MAX_LOAN_YEARS; ++y) {
    plan.directCosts(100 + static_cast<float>(y), y).refinancePoints(0.25f, y);
  }
  return plan.plan();
}

// The plan's file up to and including `lines` of its 62 lines, with no end byte.
std::string firstLines(const LoanPlan& plan, int lines) {
  std::string file = planFileBytes(plan);
  std::size_t end = 0;
  for (int i = 0; i < lines; ++i) end = file.find("\r\n", end) + 2;
  return file.substr(0, end);
}

// The file with the text of one line (1 the title, 2 the header, y + 2 year y) replaced.
std::string withLine(std::string file, int line, const std::string& text) {
  std::size_t start = 0;
  for (int i = 1; i < line; ++i) start = file.find("\r\n", start) + 2;
  return file.replace(start, file.find("\r\n", start) - start, text);
}

const std::optional<PlanRefusal> ACCEPTED = std::nullopt;

// Files as the save command writes them, cut or damaged where the item rules make a difference.
TEST(ReadPlanContents, WholeFileOrTheFirstCauseOfRefusal) {
  const LoanPlan plan = numberedPlan();
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<PlanRefusal> refusal;
  };
  const Case cases[] = {
      {"the whole file", planFileBytes(plan), ACCEPTED},
      {"no end byte after the last line", firstLines(plan, 62), ACCEPTED},
      {"an empty file", "", PlanRefusal::EndedEarly},
      {"the title alone", firstLines(plan, 1), PlanRefusal::EndedEarly},
      {"a header without its principal", "\"Short\"\r\n 30  31\r\n", PlanRefusal::EndedEarly},
      {"the header without year lines", firstLines(plan, 2), PlanRefusal::EndedEarly},
      {"59 year lines", firstLines(plan, 61), PlanRefusal::EndedEarly},
      {"year 60 without its tax bracket",
       withLine(planFileBytes(plan), 62, " 160  4.5  9.5  0  .25"), PlanRefusal::EndedEarly},
      {"an end byte inside year 30",
       withLine(planFileBytes(plan), 32, " 130  4.5\x1A  9.5  0  .25  28"),
       PlanRefusal::EndedEarly},
      {"a stopYear beyond 16 bits", withLine(planFileBytes(plan), 2, " 30  40000  100000"),
       PlanRefusal::NumberTooLarge},
      {"a tax bracket in year 60 beyond the single range",
       withLine(planFileBytes(plan), 62, " 160  4.5  9.5  0  .25  1E+39"),
       PlanRefusal::NumberTooLarge},
      {"a number too large in a file that then ends early",
       withLine(firstLines(plan, 40), 3, " 1E+39  4.5  9.5  2  .25  28"),
       PlanRefusal::NumberTooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlanReading<PlanContents> reading = readPlanContents(c.bytes);
    EXPECT_EQ(reading.refusal, c.refusal);
    if (c.refusal) continue;
    const PlanContents& contents = reading.fields;
    EXPECT_EQ(contents.header.planTitle, "Numbered, thirty years");
    EXPECT_EQ(contents.header.loanYears, 30);
    EXPECT_EQ(contents.header.stopYear, 31);
    EXPECT_EQ(contents.header.principal, 100000);
    EXPECT_EQ(contents.yearLines, 60);
    const PlanYearLine& first = contents.years[1];
    EXPECT_EQ(first.directCosts, 101);
    EXPECT_EQ(first.inflationRate, 4.5f);
    EXPECT_EQ(first.interestRate, 9.5f);
    EXPECT_EQ(first.originationPoints, 2);
    EXPECT_EQ(first.refinancePoints, 0.25f);
    EXPECT_EQ(first.taxBracket, 28);
    EXPECT_EQ(contents.years[60].directCosts, 160);
    EXPECT_EQ(contents.years[60].taxBracket, 33);
  }
}

// A year line that repeats the line before reads as the items there do, whatever the line ends
// and however the items fall on the lines: the reading is held to the items read one by one.
TEST(ReadPlanContents, RepeatedLinesAsTheirItems) {
  auto repeated = [](const std::string& line, int times) {
    std::string lines;
    for (int i = 0; i < times; ++i) lines += line;
    return lines;
  };
  const std::string header = "\"Repeats\"\r\n 30  31  100000\r\n";
  struct Case {
    const char* what;
    std::string yearLines;
  };
  const Case cases[] = {
      {"CR LF line ends", repeated(" 0  3  5.25  0  0  22\r\n", 60)},
      {"LF line ends", repeated("1,2,3,4,5,6\n", 60)},
      {"lone CR line ends, then an LF",
       repeated(" 1  2  3  4  5  6\r", 30) + "\n" + repeated(" 1  2  3  4  5  6\r", 30)},
      {"seven items a line", repeated(" 1  2  3  4  5  6  7\r\n", 60)},
      {"five items a line", repeated(" 1  2  3  4  5\r\n", 80)},
      {"two lines a year", repeated(" 1  2  3\r\n 4  5  6\r\n", 60)},
      {"a repeated line beyond the single range", repeated(" 1  1E+39  3  4  5  6\r\n", 60)},
      {"a repeated line whose copy is cut short",
       repeated(" 1  2  3  4  5  6\r\n", 59) + " 1  2  3  4  5  6\r"},
      {"a year line equal to the header", repeated(" 30  31  100000\r\n", 120)},
      {"blanks beyond eight at a time", repeated("                 7,\n", 360)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bytes = header + c.yearLines;
    ItemReader items = itemReaderFor(bytes);
    const PlanFileHeader expectedHeader = readPlanHeader(items);
    PlanReading<PlanContents> reading = readPlanContents(bytes);
    EXPECT_EQ(reading.fields.header.principal, expectedHeader.principal);
    for (std::size_t y = 1; y <= MAX_LOAN_YEARS; ++y) {
      const PlanYearLine& line = reading.fields.years[y];
      for (float value : {line.directCosts, line.inflationRate, line.interestRate,
                          line.originationPoints, line.refinancePoints, line.taxBracket}) {
        EXPECT_EQ(value, readSingleItem(items).value_or(0.0f)) << "year " << y;
      }
    }
    EXPECT_EQ(reading.refusal, planRefusal(items));
  }
}

// The remaining years of PLAN A in a refinance comparison: the lines before the offset are read
// and dropped, the lines after the loan's end are not read at all.
TEST(ReadRemainingYears, LinesAfterTheOffsetUpToTheLoansEnd) {
  const LoanPlan plan = numberedPlan();
  LoanPlan seventyYears = plan;
  seventyYears.loanYears = 70;  // a hand-edited length beyond the 60 lines
  LoanPlan halfYear = plan;
  halfYear.loanYears = 30.5f;
  struct Case {
    const char* what;
    std::string bytes;
    int offsetYear;
    std::optional<PlanRefusal> refusal;
    int yearLines;  // years 1.. of the result are years offsetYear + 1.. of the file
  };
  const Case cases[] = {
      {"the whole file", planFileBytes(plan), 5, ACCEPTED, 25},
      {"a file that ends after the loan's last year", firstLines(plan, 32), 5, ACCEPTED, 25},
      {"a number too large after the loan's last year",
       withLine(planFileBytes(plan), 33, " 1E+39  4.5  9.5  0  .25  28"), 5, ACCEPTED, 25},
      {"one year left", planFileBytes(plan), 29, ACCEPTED, 1},
      {"a file that ends inside the loan's last year", firstLines(plan, 31), 5,
       PlanRefusal::EndedEarly, 25},
      {"a number too large in a dropped year",
       withLine(planFileBytes(plan), 5, " 1E+39  4.5  9.5  0  .25  28"), 5,
       PlanRefusal::NumberTooLarge, 25},
      {"a length beyond the 60 lines", planFileBytes(seventyYears), 5, ACCEPTED, 55},
      {"a length of a year and a half less", planFileBytes(halfYear), 5, ACCEPTED, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlanReading<PlanContents> reading = readRemainingYears(c.bytes, c.offsetYear);
    EXPECT_EQ(reading.refusal, c.refusal);
    if (c.refusal) continue;
    const PlanContents& contents = reading.fields;
    EXPECT_EQ(contents.header.planTitle, "Numbered, thirty years");
    EXPECT_EQ(contents.header.stopYear, 31) << "the header is read as it stands";
    ASSERT_EQ(contents.yearLines, c.yearLines);
    for (int i = 1; i <= c.yearLines; ++i) {
      EXPECT_EQ(contents.years[static_cast<std::size_t>(i)].directCosts,
                100 + static_cast<float>(c.offsetYear + i));
    }
    EXPECT_EQ(contents.years[static_cast<std::size_t>(c.yearLines) + 1].directCosts, 0);
  }
}

// What the comparison's file prompt reads: the title and the first item of line 2, nothing more.
TEST(ReadPlanTitleAndLength, TitleAndRoundedLength) {
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<PlanRefusal> refusal;
    std::int16_t loanYears;
  };
  const Case cases[] = {
      {"a saved plan", planFileBytes(numberedPlan()), ACCEPTED, 30},
      {"a fractional length", "\"Numbered, thirty years\"\r\n 29.6 \x1A", ACCEPTED, 30},
      {"30.5 rounds to the even 30", "\"Numbered, thirty years\"\r\n 30.5", ACCEPTED, 30},
      {"31.5 rounds to the even 32", "\"Numbered, thirty years\"\r\n 31.5", ACCEPTED, 32},
      {"an empty file", "", PlanRefusal::EndedEarly, 0},
      {"the title alone", "\"Numbered, thirty years\"\r\n\x1A", PlanRefusal::EndedEarly, 0},
      {"a length beyond 16 bits", "\"Numbered, thirty years\"\r\n 40000 ",
       PlanRefusal::NumberTooLarge, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlanReading<PlanTitleAndLength> reading = readPlanTitleAndLength(c.bytes);
    EXPECT_EQ(reading.refusal, c.refusal);
    if (c.refusal) continue;
    EXPECT_EQ(reading.fields.planTitle, "Numbered, thirty years");
    EXPECT_EQ(reading.fields.loanYears, c.loanYears);
  }
}

// Storing puts the header and the year lines read into the plan and leaves every other year and
// every result as it was; the loan terms alone leave the inflation and tax bracket too.
TEST(StorePlanContents, OnlyTheLinesRead) {
  PlanReading<PlanContents> reading = readRemainingYears(planFileBytes(numberedPlan()), 20);
  ASSERT_FALSE(reading.refusal);
  LoanPlan before;
  before.directCosts.fill(-1);
  before.inflationRate.fill(-1);
  before.taxBracket.fill(-1);
  before.monthlyPayment[1] = 77;
  for (StoredValues stored : {StoredValues::All, StoredValues::LoanTerms}) {
    SCOPED_TRACE(stored == StoredValues::All ? "all values" : "loan terms");
    LoanPlan plan = before;
    storePlanContents(plan, reading.fields, stored);
    EXPECT_EQ(plan.planTitle, "Numbered, thirty years");
    EXPECT_EQ(plan.loanYears, 30);
    EXPECT_EQ(plan.stopYear, 31);
    EXPECT_EQ(plan.principal(), 100000);
    EXPECT_EQ(plan.directCosts[0], -1);
    EXPECT_EQ(plan.directCosts[1], 121);
    EXPECT_EQ(plan.directCosts[10], 130);
    EXPECT_EQ(plan.interestRate[10], 9.5f);
    EXPECT_EQ(plan.refinancePoints[10], 0.25f);
    EXPECT_EQ(plan.taxBracket[10], stored == StoredValues::All ? 28.0f : -1.0f);
    EXPECT_EQ(plan.inflationRate[10], stored == StoredValues::All ? 4.5f : -1.0f);
    EXPECT_EQ(plan.directCosts[11], -1);
    EXPECT_EQ(plan.taxBracket[11], -1);
    EXPECT_EQ(plan.monthlyPayment[1], 77);
  }
}

}  // namespace
