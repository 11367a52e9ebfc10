/*
 * Tests the bytes of a plan file and the saving and loading built on them. The PlanFileBytes tests
 * look at planFileBytes in memory, down to columns and the end byte. The PlanFileTest ones write
 * real files into a scratch directory that serves as defaultPath, load them, and look at the plan,
 * unsavedInputs and the console transcript. Odd input sits in one table, where each case builds a
 * file and either checks the loaded plan or expects a refusal that leaves memory as it was.
 */
#include "file_screens/plan_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <vector>

#include "engine/number_text.h"
#include "files/real_file_system.h"
#include "files/real_processes.h"
#include "testing/plan_builder.h"
#include "testing/program_fixture.h"
#include "testing/scratch_directory.h"

namespace {

// The 30-year example plan: 100000 dollars, year 1 with direct costs 450, inflation 4.5,
// interest 9.5, origination points 2, no refinance points and a tax bracket of 28. Made field by
// field, like everyFieldPlan below: each is the file's fields as loading them into a new plan
// gives them back (year 0 of every schedule 0, later years as given), which the tests compare
// whole, and not the carried schedules of PlanBuilder.
LoanPlan examplePlan() {
  LoanPlan plan;
  plan.planTitle = "Example, thirty years";
  plan.loanYears = 30;
  plan.stopYear = 31;
  plan.principal() = 100000;
  plan.directCosts[1] = 450;
  plan.inflationRate[1] = 4.5f;
  plan.interestRate[1] = 9.5f;
  plan.originationPoints[1] = 2;
  plan.refinancePoints[1] = 0;
  plan.taxBracket[1] = 28;
  return plan;
}

std::vector<std::string> linesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Steps over both bytes of each line end. The piece after the last one is kept even when empty,
  // so "a\r\n" gives "a" and "", and joining the pieces with "\r\n" restores the input exactly.
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  lines.push_back(bytes.substr(start));  // what follows the last line end
  return lines;
}

TEST(PlanFileBytes, ExampleLinesByteForByte) {
  LoanPlan plan = examplePlan();
  // Eight digits are one more than the file keeps, so this is written as 1.234568E+07. With a
  // space on either side that is exactly 14 columns, which sets up the zone boundary check on
  // lines[3].
  plan.directCosts[2] = 12345678;
  std::vector<std::string> lines = linesOf(planFileBytes(plan));
  // Title, loan line and 60 year lines make 62; the 63rd entry is what linesOf finds after the
  // last line end, the end byte alone.
  ASSERT_EQ(lines.size(), 63u);
  EXPECT_EQ(lines[62], "\x1A");
  EXPECT_EQ(lines[0], "\"Example, thirty years\"");
  // Items start at 14-column zones. " 30" takes 3 columns and 11 spaces fill its zone; the last
  // item gets one trailing space and no padding, so the line is 14 + 14 + 8 = 36 long.
  EXPECT_EQ(lines[1], " 30" + std::string(11, ' ') + " 31" + std::string(11, ' ') + " 100000 ");
  EXPECT_EQ(lines[1].size(), 36u);
  // Five full zones and " 28 " give 5 * 14 + 4 = 74 columns.
  EXPECT_EQ(lines[2], " 450" + std::string(10, ' ') + " 4.5" + std::string(10, ' ') + " 9.5" +
                          std::string(10, ' ') + " 2" + std::string(12, ' ') + " 0" +
                          std::string(12, ' ') + " 28 ");
  EXPECT_EQ(lines[2].size(), 74u);
  // An item that ends on a zone boundary is followed by a whole zone.
  EXPECT_EQ(lines[3].substr(0, 30), " 1.234568E+07 " + std::string(14, ' ') + " 0");
  // Years after the loan's end are written too.
  EXPECT_EQ(lines[61], " 0" + std::string(12, ' ') + " 0" + std::string(12, ' ') + " 0" +
                           std::string(12, ' ') + " 0" + std::string(12, ' ') + " 0" +
                           std::string(12, ' ') + " 0 ");
}

TEST(PlanFileBytes, TitleEdgeCases) {
  // An empty title still gets its quotes, and inner double quotes become single ones, since a
  // double quote would end the title when the file is read back.
  EXPECT_EQ(linesOf(planFileBytes(PlanBuilder().plan()))[0], "\"\"");
  EXPECT_EQ(linesOf(planFileBytes(PlanBuilder("The \"best\" offer").plan()))[0],
            "\"The 'best' offer\"");
}

class PlanFileTest : public ProgramTest {
 protected:
  PlanFileTest() { program.directories.defaultPath = directory.path(); }
  ScratchDirectory directory;
};

// A plan with a different value in every input field, some in exponent form.
LoanPlan everyFieldPlan() {
  LoanPlan plan;
  plan.planTitle = "All fields, \"quoted\" words";
  plan.loanYears = 60;
  plan.stopYear = 61;
  plan.principal() = 123456.8f;
  // Steps of 1/4, 1/8 and 1/16 are exact in a float and need few digits (59 / 16 = 3.6875), so
  // seven-digit text reads back as the same value and the schedules can be compared with plain
  // equality.
  for (std::size_t y = 1; y <= MAX_LOAN_YEARS; ++y) {
    float f = static_cast<float>(y);
    plan.directCosts[y] = 100 + f;
    plan.inflationRate[y] = -0.25f * f;
    plan.interestRate[y] = 5 + f / 8;
    plan.originationPoints[y] = f / 16;
    plan.refinancePoints[y] = 0.5f + f;
    plan.taxBracket[y] = 10 + f;
  }
  // These three overwrite loop values with ones too large or too small for plain digits. The last
  // also loses a digit when saved, which the test that loads the plan allows for.
  plan.directCosts[7] = 1e7f;
  plan.inflationRate[8] = 1.5e-8f;
  plan.interestRate[9] = 12345678;
  return plan;
}

TEST_F(PlanFileTest, SaveAndLoadKeepEveryInputField) {
  program.plan = everyFieldPlan();
  program.flags.unsavedInputs = true;
  ASSERT_TRUE(writePlanFile(program, "ALL.INP"));
  EXPECT_FALSE(program.flags.unsavedInputs);

  MemoryConsole otherScreen;
  Console otherConsole{otherScreen};
  // Loading into a second program proves that the values came from the file and not from the plan
  // that was saved.
  Program other{otherConsole, realFileSystem(), realProcesses()};
  other.directories.defaultPath = directory.path();
  // A computed result, which the file does not hold; it must still be 77 after the load.
  other.plan.monthlyPayment[1] = 77;
  other.flags.unsavedInputs = true;
  ASSERT_TRUE(readPlanFile(other, "ALL.INP", false));

  LoanPlan expected = everyFieldPlan();
  expected.planTitle = "All fields, 'quoted' words";
  expected.interestRate[9] = 12345680;  // seven significant digits
  const LoanPlan& loaded = other.plan;
  EXPECT_EQ(loaded.planTitle, expected.planTitle);
  EXPECT_EQ(loaded.loanYears, expected.loanYears);
  EXPECT_EQ(loaded.stopYear, expected.stopYear);
  EXPECT_EQ(loaded.principal(), expected.principal());
  EXPECT_EQ(loaded.directCosts, expected.directCosts);
  EXPECT_EQ(loaded.inflationRate, expected.inflationRate);
  EXPECT_EQ(loaded.interestRate, expected.interestRate);
  EXPECT_EQ(loaded.originationPoints, expected.originationPoints);
  EXPECT_EQ(loaded.refinancePoints, expected.refinancePoints);
  EXPECT_EQ(loaded.taxBracket, expected.taxBracket);
  EXPECT_EQ(loaded.monthlyPayment[1], 77) << "results stay until the next computation";
  EXPECT_FALSE(other.flags.unsavedInputs);
  EXPECT_EQ(
      otherScreen.transcript(),
      (std::vector<std::string>{"", " Loading input variables from " + directory.file("ALL.INP")}));
}

TEST_F(PlanFileTest, QuietLoadPrintsOnlyTheBlankLine) {
  program.plan = examplePlan();
  ASSERT_TRUE(writePlanFile(program, "Q.INP"));
  ASSERT_TRUE(readPlanFile(program, "Q.INP", true));
  EXPECT_EQ(screen.transcript(), (std::vector<std::string>{""}));
}

// The example plan's 363 numbers, each as its plain text.
std::vector<std::string> exampleNumbers() {
  LoanPlan plan = examplePlan();
  // Three numbers here and 60 * 6 from the loop make the 363.
  std::vector<std::string> numbers = {plainText(plan.loanYears), plainText(plan.stopYear),
                                      plainText(plan.principal())};
  for (std::size_t y = 1; y <= MAX_LOAN_YEARS; ++y) {
    // The order must match the file's: a year's six values stand together, not one schedule after
    // another.
    for (float value : {plan.directCosts[y], plan.inflationRate[y], plan.interestRate[y],
                        plan.originationPoints[y], plan.refinancePoints[y], plan.taxBracket[y]}) {
      numbers.push_back(plainText(value));
    }
  }
  return numbers;
}

std::string joined(const std::vector<std::string>& items, const std::string& separator) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) text += (i ? separator : "") + items[i];
  return text;
}

// One row of the table below. `file` is a function, so the bytes are built only when the case
// runs. An empty `check` also means that readPlanFile must return false, and `refusal` is then
// compared.
struct ToleranceCase {
  const char* name;
  std::function<std::string()> file;
  // Checks the loaded plan; empty for a file that must be refused.
  std::function<void(const LoanPlan&)> check;
  const char* refusal = "";  // the second line of the refusal message
};

const char* const ENDED_EARLY = " This file ended before all of the loan inputs were read.";
// Two cases lead here: 40000 for stopYear, and 1E+39 for a schedule value, where a float ends near
// 3.4E+38.
const char* const TOO_LARGE =
    " A number in this file is too large for the loan input it belongs to.";

// What files of other makers and other kinds give, as the item rules say they are read.
TEST_F(PlanFileTest, ReaderToleranceAndRefusals) {
  const std::string spaced = planFileBytes(examplePlan());
  auto isExample = [](const LoanPlan& plan) {
    LoanPlan expected = examplePlan();
    EXPECT_EQ(plan.planTitle, expected.planTitle);
    EXPECT_EQ(plan.loanYears, 30);
    EXPECT_EQ(plan.stopYear, 31);
    EXPECT_EQ(plan.principal(), 100000);
    EXPECT_EQ(plan.directCosts, expected.directCosts);
    EXPECT_EQ(plan.inflationRate, expected.inflationRate);
    EXPECT_EQ(plan.interestRate, expected.interestRate);
    EXPECT_EQ(plan.originationPoints, expected.originationPoints);
    EXPECT_EQ(plan.taxBracket, expected.taxBracket);
  };
  // The example file with year 1's line replaced.
  auto withYearOne = [spaced](const std::string& line) {
    // Entry 0 is the title and entry 1 the loan line, so year 1 is entry 2. The end byte survives
    // as the last entry.
    std::vector<std::string> lines = linesOf(spaced);
    lines[2] = line;
    return joined(lines, "\r\n");
  };
  const ToleranceCase cases[] = {
      {"all 363 numbers on one line, separated by commas",
       [] { return "\"Example, thirty years\"\r\n" + joined(exampleNumbers(), ",") + "\r\n"; },
       isExample},
      {"lone line feeds and no end byte",
       [spaced] {
         std::string file;
         for (char c : spaced) {
           // Leaves "\n" as the only line end and lets the data stop without an end byte.
           if (c != '\r' && c != '\x1A') file += c;
         }
         return file;
       },
       isExample},
      {"empty items read as 0", [withYearOne] { return withYearOne("450,,9.5,,,"); },
       [](const LoanPlan& plan) {
         // "450,,9.5,,," has five commas and so six items. The sixth is the empty one between the
         // last comma and the line end, and it counts as the tax bracket.
         EXPECT_EQ(plan.directCosts[1], 450);
         EXPECT_EQ(plan.inflationRate[1], 0);
         EXPECT_EQ(plan.interestRate[1], 9.5f);
         EXPECT_EQ(plan.originationPoints[1], 0);
         EXPECT_EQ(plan.refinancePoints[1], 0);
         EXPECT_EQ(plan.taxBracket[1], 0) << "a comma before the line end";
         EXPECT_EQ(plan.taxBracket[2], 0);
       }},
      {"numbers without a leading zero, and exponent forms",
       [withYearOne] { return withYearOne(" .5 -.25 1E+07 1.5E-08 2.5D1 28x"); },
       [](const LoanPlan& plan) {
         // A D marks an exponent as E does, so 2.5D1 is 2.5 * 10 = 25, and "28x" gives the number
         // it starts with.
         EXPECT_EQ(plan.directCosts[1], 0.5f);
         EXPECT_EQ(plan.inflationRate[1], -0.25f);
         EXPECT_EQ(plan.interestRate[1], 1e7f);
         EXPECT_EQ(plan.originationPoints[1], 1.5e-8f);
         EXPECT_EQ(plan.refinancePoints[1], 25);
         EXPECT_EQ(plan.taxBracket[1], 28);
       }},
      {"a text file of another kind with enough items",
       [] {
         std::string file = "Minutes of the meeting\r\n";
         // Each line holds five items (Item, the number, was, moved, seconded), so 80 lines give
         // 400, more than the 363 a plan needs, and the file does not end early.
         for (int i = 0; i < 80; ++i)
           file += "Item " + std::to_string(i) + " was moved, seconded\r\n";
         return file;
       },
       [](const LoanPlan& plan) {
         EXPECT_EQ(plan.planTitle, "Minutes of the meeting");
         EXPECT_EQ(plan.loanYears, 0);
         EXPECT_EQ(plan.stopYear, 0);
         EXPECT_EQ(plan.principal(), 0);
         // Items run on across lines: Item 0 was | moved seconded Item 1 was moved ...
         EXPECT_EQ(plan.directCosts[1], 0);
         EXPECT_EQ(plan.interestRate[1], 0);
         // The 1 of "Item 1" is the seventh item: three go to the loan line, then it is the fourth
         // value of year 1.
         EXPECT_EQ(plan.originationPoints[1], 1);
         EXPECT_EQ(plan.refinancePoints[1], 0);
       }},
      {"a double quote inside the title shifts every later value",
       [spaced] { return "\"Best\" offer\"" + spaced.substr(spaced.find("\r\n")); },
       [](const LoanPlan& plan) {
         // The second quote closes the title, and what is left of the line becomes one extra
         // number item. Each value moves one place on: loanYears gets 0, stopYear the 30,
         // principal the 31. The surplus item at the end is not an error.
         EXPECT_EQ(plan.planTitle, "Best");
         EXPECT_EQ(plan.loanYears, 0) << "offer\" is the first number item";
         EXPECT_EQ(plan.stopYear, 30);
         EXPECT_EQ(plan.principal(), 31);
         EXPECT_EQ(plan.directCosts[1], 100000);
       }},
      {"a file that ends after 59 year lines",
       [spaced] {
         std::vector<std::string> lines = linesOf(spaced);
         // Title, loan line and 59 years are 61 lines, or 3 + 59 * 6 = 357 of the 363 numbers.
         lines.resize(61);
         return joined(lines, "\r\n") + "\r\n\x1A";
       },
       nullptr, ENDED_EARLY},
      {"an empty file", [] { return std::string(); }, nullptr, ENDED_EARLY},
      {"a file that is not text",
       [] {
         std::string file;
         // The fixed start value gives the same bytes on every run. The unsigned product wraps by
         // definition, and the top byte is taken because the low bits of such a generator repeat
         // after short cycles.
         unsigned state = 12345;
         for (int i = 0; i < 4096; ++i) {
           state = state * 1103515245u + 12345u;
           file += static_cast<char>(state >> 24);
         }
         return file;
       },
       nullptr, ENDED_EARLY},
      {"a stopYear beyond 16 bits",
       [] {
         LoanPlan plan = examplePlan();
         std::string file = planFileBytes(plan);
         // The first " 31 " is stopYear on the loan line. 40000 is above 32767, the largest signed
         // 16-bit value.
         return file.replace(file.find(" 31 "), 4, " 40000 ");
       },
       nullptr, TOO_LARGE},
      {"a value beyond the single range", [withYearOne] { return withYearOne(" 1E+39 1 1 1 1 1"); },
       nullptr, TOO_LARGE},
  };
  for (const ToleranceCase& c : cases) {
    SCOPED_TRACE(c.name);
    directory.write("CASE.INP", c.file());
    program.plan = LoanPlan();
    // A marker that no case's file contains; finding it afterwards shows that a refused load
    // stored nothing.
    program.plan.planTitle = "in memory";
    program.flags.unsavedInputs = true;
    // The transcript grows over all cases, so this mark lets the comparison below see only the
    // current one's lines.
    std::size_t before = screen.transcript().size();
    // Queued only where a message will wait for it. With keysLeft at 0 afterwards, no key can leak
    // into the next case.
    if (!c.check) screen.press("x");  // for the refusal's key wait
    EXPECT_EQ(readPlanFile(program, "CASE.INP", false), c.check != nullptr);
    EXPECT_EQ(screen.keysLeft(), 0u);
    if (c.check) {
      c.check(program.plan);
      EXPECT_FALSE(program.flags.unsavedInputs);
      continue;
    }
    EXPECT_EQ(program.plan.planTitle, "in memory");
    EXPECT_TRUE(program.flags.unsavedInputs);
    std::vector<std::string> shown(screen.transcript().begin() + static_cast<long>(before),
                                   screen.transcript().end());
    // The file could be opened, so the blank and Loading lines come before the refusal.
    std::vector<std::string> expected = {
        "",
        " Loading input variables from " + directory.file("CASE.INP"),
        "",
        "\f",
        "",
        "",
        "",
        " An error has been detected.",
        c.refusal,
        "",
        " Please try again.",
        "",
        " Hit any key to continue . . . ",
        "\f"};
    EXPECT_EQ(shown, expected);
  }
}

}  // namespace
