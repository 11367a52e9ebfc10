#include "entry/input_review.h"

#include <string>
#include <string_view>

#include "engine/number_text.h"
#include "entry/input_sequence.h"

namespace {

using enum ColourRole;

// A number printed as an item: its plain text and one trailing blank.
std::string plainItem(float value) {
  return plainText(value) + " ";
}

struct ScheduleDisplay {
  std::string_view heading;
  std::string_view valueMask;
  YearSchedule LoanPlan::*schedule;
};

// Inputs 3..8.
constexpr ScheduleDisplay SCHEDULE_DISPLAYS[] = {
    {"LOAN INTEREST RATE SCHEDULE", "##.###       ", &LoanPlan::interestRate},
    {"TAX BRACKET SCHEDULE", "##.#         ", &LoanPlan::taxBracket},
    {"POINTS THAT ARE DEDUCTIBLE IN FIRST YEAR OF LOAN", "##.##        ",
     &LoanPlan::originationPoints},
    {"POINTS THAT MUST BE DEDUCTED OVER LENGTH OF LOAN", "##.##        ",
     &LoanPlan::refinancePoints},
    {"LOAN DIRECT COSTS", "#####        ", &LoanPlan::directCosts},
    {"INFLATION RATE SCHEDULE", "##.##        ", &LoanPlan::inflationRate},
};

constexpr std::string_view YEAR_MASK = " ##     ";
constexpr int ROWS_PER_COLUMN = 20;

// The columns of row r (1..20) for a loan of `loanYears`: years r, r + 20 and r + 40 run down
// the columns, and only years up to the loan length are shown beside the first column.
int columnsInRow(int row, float loanYears) {
  // Every whole number involved is exact as a single.
  auto years = [](int whole) { return static_cast<float>(whole); };
  if (loanYears <= years(ROWS_PER_COLUMN)) return 1;
  if (loanYears <= years(2 * ROWS_PER_COLUMN)) {
    return years(row + ROWS_PER_COLUMN) <= loanYears ? 2 : 1;
  }
  return years(row + 2 * ROWS_PER_COLUMN) <= loanYears ? 3 : 2;
}

// Rows shown: a loan of 1..20 whole years ends after its last year; every other length,
// the empty plan's 0 included, shows all 20 rows.
int rowCount(float loanYears) {
  for (int row = 1; row < ROWS_PER_COLUMN; ++row) {
    if (loanYears == static_cast<float>(row)) return row;
  }
  return ROWS_PER_COLUMN;
}

void displaySchedule(Program& program, const ScheduleDisplay& display) {
  Console& console = program.console;
  program.displaySchedule = program.plan.*display.schedule;
  clearScreen(console);
  selectRole(console, Title);
  printLine(console, display.heading);
  printLine(console);
  printLine(console, "YEAR    VALUE        YEAR    VALUE        YEAR    VALUE");
  selectRole(console, Regular);
  float loanYears = program.plan.loanYears;
  for (int row = 1, rows = rowCount(loanYears); row <= rows; ++row) {
    std::string line;
    for (int column = 0, columns = columnsInRow(row, loanYears); column < columns; ++column) {
      int year = row + column * ROWS_PER_COLUMN;
      line += maskedText(static_cast<float>(year), YEAR_MASK);
      line +=
          maskedText(program.displaySchedule[static_cast<std::size_t>(year)], display.valueMask);
    }
    printLine(console, line);
  }
  keyWaitPlain(console, false);
}

}  // namespace

void displayInput(Program& program, int inputNumber) {
  Console& console = program.console;
  if (inputNumber >= 3 && inputNumber <= INPUT_SCREEN_COUNT) {
    displaySchedule(program, SCHEDULE_DISPLAYS[inputNumber - 3]);
    return;
  }
  if (inputNumber != 1 && inputNumber != 2) return;
  clearScreen(console);
  printTopMargin(console);
  if (inputNumber == 1) {
    std::string years = " IS " + plainItem(program.plan.loanYears) + " YEARS.";
    printLinePieces(console, {{Regular, "THE CURRENT VALUE FOR THE "},
                              {Title, "AMORTIZATION PERIOD"},
                              {Regular, years}});
  } else {
    std::string amount = plainItem(program.plan.principal());
    printLinePieces(console,
                    {{Title, "LOAN PRINCIPAL"}, {Regular, " AMOUNT EQUALS $"}, {Regular, amount}});
  }
  printTopMargin(console);
  keyWaitPlain(console, true);
}

void changeInputCommand(Program& program) {
  Console& console = program.console;
  printLine(console);
  printLinePieces(console, {{Prompt, "ENTER NUMBER OF DESIRED INPUT TO CHANGE (1-8)"}});
  printLinePieces(console, {{Regular, "(Hit ESCape key to return to menu)"}});
  char key = waitForKeyIn(console, "12345678\x1b");
  if (key == keys::ESCAPE) return;
  program.flags.unsavedInputs = true;
  int screen = key - '0';
  // Screen 1 leaves the clearing to its caller; the others clear for themselves.
  if (screen == 1) clearScreen(console);
  runInputScreens(program, screen);
}

void titleEntry(Program& program) {
  Console& console = program.console;
  LoanPlan& plan = program.plan;
  printLine(console);
  printLine(console);
  printLine(console, " ENTER OPTIONAL TITLE (1 line)");
  printLine(console, " Current title in memory is:");
  printLine(console);
  printLinePieces(console, {{Regular, " "}, {Selection, plan.planTitle}, {Regular, ""}});
  printLine(console);
  printLinePieces(console,
                  {{Prompt, " Enter new title or just hit ENTER to accept current title as is"},
                   {Regular, ""}});
  printLine(console);
  printPieces(console, {{Regular, " "}, {Selection, ""}});
  // The whole line is the title: commas and quotes are part of it.
  std::string answer = readWholeLine(console);
  selectRole(console, Regular);
  printLine(console);
  if (!answer.empty()) {
    plan.planTitle = answer;
    program.flags.unsavedInputs = true;
  }
  program.adjustments.yearOnePointsAdjustment = 0;
}
