/*
 * Runs the eight loan input screens, which ask on the console and write their answers straight
 * into the program's plan. runInputScreens starts at a given screen and goes upward through
 * runInputScreen until the last one is done or returnToMenu is set. Screens 1 and 2 read a single
 * number. Screens 3, 4 and 8 read a first-year value and then hand the other years to
 * runYearValueEntry, while screens 5 to 7 share one routine that goes straight to that entry.
 * While a schedule screen runs, program.scheduleEntry describes the schedule being filled.
 */
#include "entry/input_sequence.h"

#include <string>
#include <string_view>

#include "engine/schedule_completion.h"
#include "entry/year_value_entry.h"
#include "help/messages.h"

namespace {

using enum ColourRole;

// The heading in the Title role, then a blank line in Regular.
void printHeading(Console& console, std::string_view heading) {
  printLinePieces(console, {{Title, heading}, {Regular, ""}});
  printLine(console);
}

// A line answer echoed in the Selection role; Regular is in force afterwards.
std::string readAnswer(Console& console) {
  selectRole(console, Selection);
  std::string answer = readLineAnswer(console);
  selectRole(console, Regular);
  return answer;
}

// Keeps program.scheduleEntry on the schedule a screen enters, for as long as the screen runs.
class ScheduleEntryRecord {
 public:
  // The screens build the record before they reset the schedule, so what is handed over here still
  // has the values from before the screen. Building it after the reset would pass an emptied
  // schedule.
  ScheduleEntryRecord(Program& program, YearSchedule LoanPlan::*schedule, bool carriedForward)
      : entry_(program.scheduleEntry) {
    entry_ = {schedule, program.plan.*schedule, false, carriedForward};
  }
  // Emptying the entry in the destructor covers each way out of a screen, the early return after Q
  // included.
  ~ScheduleEntryRecord() { entry_ = {}; }
  // A copy would empty the shared entry when destroyed, possibly while the screen is still
  // running.
  ScheduleEntryRecord(const ScheduleEntryRecord&) = delete;
  ScheduleEntryRecord& operator=(const ScheduleEntryRecord&) = delete;

  void firstEntryMade() { entry_.firstEntryMade = true; }
  // Gives runYearValueEntry the flag's address for the one-time screens, which have no first-year
  // question of their own after which to call firstEntryMade. It points into
  // program.scheduleEntry, not into this record.
  bool* firstEntryFlag() { return &entry_.firstEntryMade; }

 private:
  ScheduleEntry& entry_;
};

// Repeats the question until a length is accepted. H shows help and redraws on a cleared screen; a
// refused number only prints the refusal, and the heading and question follow below it. The plan
// is written after acceptance, so a refusal leaves the old length in place.
void amortizationPeriodScreen(Program& program) {
  Console& console = program.console;
  printTopMargin(console);
  for (;;) {
    printHeading(console, " AMORTIZATION PERIOD");
    printPieces(console, {{Prompt, " Enter length of loan in years (or "},
                          {MenuLetter, "H"},
                          {Prompt, " for help)   "}});
    std::string answer = readAnswer(console);
    if (isLetterAnswer(answer, 'H')) {
      showHelp(console, HelpTopic::LoanLength);
      clearScreen(console);
      printTopMargin(console);
      continue;
    }
    float years = answerValue(answer);
    if (std::optional<std::string> refusal =
            yearRefusal(years, message::LOAN_LENGTH_RETRY, LimitWording::Entry)) {
      printLine(console, *refusal);
      continue;
    }
    program.plan.loanYears = years;
    // One past the loan length: 30 years give 31. The cast cuts off a fraction, so 7.5 would give
    // 8.
    program.plan.stopYear = static_cast<std::int16_t>(years + 1);
    return;
  }
}

void principalScreen(Program& program) {
  Console& console = program.console;
  clearScreen(console);
  printTopMargin(console);
  for (;;) {
    printHeading(console, " LOAN PRINCIPAL");
    printPieces(
        console,
        {{Prompt, " Enter loan principal (or "}, {MenuLetter, "H"}, {Prompt, " for help)    $"}});
    std::string answer = readAnswer(console);
    if (isLetterAnswer(answer, 'H')) {
      showHelp(console, HelpTopic::LoanPrincipal);
      clearScreen(console);
      printTopMargin(console);
      continue;
    }
    // Only H repeats the question; any other answer is turned into a number by answerValue and
    // stored, which ends the screen.
    program.plan.principal() = answerValue(answer);
    return;
  }
}

void printInterestScheduleBlock(Console& console) {
  printTopMargin(console);
  printLinePieces(console, {{Prompt,
                             " Enter variable interest rate schedule for other years, giving year "
                             "number,"}});
  printLine(console, " then interest rate.");
  // The Prompt role lasts through the line above, so both lines of the sentence share one colour;
  // Regular is chosen only after them.
  selectRole(console, Regular);
  printLine(console);
  printLinePieces(console, {{Regular, " Enter "},
                            {MenuLetter, "Q"},
                            {Regular,
                             " at YEAR prompt for fixed rate loans or when finished entering the "
                             "rate"}});
  printLinePieces(console, {{Regular, " schedule.  Enter "},
                            {MenuLetter, "H"},
                            {Regular, " at the `YEAR' prompt for additional help."}});
  printLine(console);
}

void interestRateScreen(Program& program) {
  Console& console = program.console;
  YearSchedule& schedule = program.plan.interestRate;
  ScheduleEntryRecord record(program, &LoanPlan::interestRate, true);
  clearScreen(console);
  resetCarriedSchedule(schedule);
  printTopMargin(console);
  for (;;) {
    printHeading(console, " LOAN INTEREST RATE");
    printLinePieces(console, {{Prompt, " Enter loan interest rate for first year of loan (or "},
                              {MenuLetter, "H"},
                              {Prompt, " for help)"}});
    printPieces(console, {{Regular, " (For example, 11.5% would be entered as 11.5)  "},
                          {Prompt, "Enter here--> "}});
    std::string answer = readAnswer(console);
    // Any answer but H counts as the rate. Q does not skip this question as it does on the tax and
    // inflation screens; it goes through answerValue too.
    if (!isLetterAnswer(answer, 'H')) {
      schedule[1] = answerValue(answer);
      record.firstEntryMade();
      break;
    }
    showHelp(console, HelpTopic::FirstInterestRate);
    printTopMargin(console);
  }
  printInterestScheduleBlock(console);
  // Year 1 is already stored, so this call collects the other years. carryForwardOnQuit asks for
  // the gaps to be filled at the end: with 10 typed for year 1 and 12 for year 5, years 2 to 4
  // become 10 and years 6 to 60 become 12.
  runYearValueEntry(console, {.schedule = schedule,
                              .valuePrompt = " INTEREST RATE--> ",
                              .limitWording = LimitWording::Entry,
                              .roleAfterYear = Prompt,
                              .helpTopic = HelpTopic::InterestSchedule,
                              .redrawBlock = [&console] { printInterestScheduleBlock(console); },
                              .rejectsFractionalBracket = false,
                              .blankLinesOnQuit = 0,
                              .carryForwardOnQuit = true});
}

void printTaxScheduleBlock(Console& console) {
  printTopMargin(console);
  printLinePieces(console, {{Regular, " If you think your tax bracket will change in the future, "},
                            {Prompt, "enter the year it"}});
  printLinePieces(console, {{Prompt, " will change and the new bracket."},
                            {Regular, "  Enter "},
                            {MenuLetter, "Q"},
                            {Regular, " for YEAR when finished, "},
                            {MenuLetter, "H"},
                            {Regular, " for help."}});
  printLine(console);
}

void taxBracketScreen(Program& program) {
  Console& console = program.console;
  YearSchedule& schedule = program.plan.taxBracket;
  ScheduleEntryRecord record(program, &LoanPlan::taxBracket, true);
  clearScreen(console);
  resetCarriedSchedule(schedule);
  printTopMargin(console);
  for (;;) {
    printHeading(console, " INCOME TAX BRACKET");
    printLinePieces(console, {{Prompt, " Enter your current income tax bracket percentage"},
                              {Regular, " (example: 28% --> 28 )"}});
    printLine(console);
    printPieces(console, {{Regular, " Enter "},
                          {MenuLetter, "Q"},
                          {Regular, " to quit of you don't want tax calculations ("},
                          {MenuLetter, "H"},
                          {Regular, " for help)"},
                          {Prompt, " --> "}});
    std::string answer = readAnswer(console);
    if (isLetterAnswer(answer, 'H')) {
      showHelp(console, HelpTopic::FirstTaxBracket);
      printTopMargin(console);
      continue;
    }
    if (isLetterAnswer(answer, 'Q')) {
      // No tax benefit: year 1 is 0 and carrying it forward makes every year 0.
      schedule[1] = 0;
      printLine(console);
      // Needed here because this return bypasses runYearValueEntry; without it years 2 to 60 would
      // stay NOT_ENTERED.
      completeSchedule(schedule);
      return;
    }
    // The value is stored before it is checked. A refused bracket stays in year 1 only until the
    // next number or Q overwrites it, as the loop is left only by Q or by a bracket that passes.
    schedule[1] = answerValue(answer);
    if (!isFractionalBracket(schedule[1])) {
      // Only an accepted bracket marks the first entry; the Q answer returns without setting the
      // flag.
      record.firstEntryMade();
      break;
    }
    printLine(console);
    printLine(console, message::NON_DECIMAL);
  }
  printTaxScheduleBlock(console);
  // rejectsFractionalBracket asks for the same check on later brackets that year 1 has just
  // passed; the other schedule screens leave it off.
  runYearValueEntry(console, {.schedule = schedule,
                              .valuePrompt = " TAX BRACKET--> ",
                              .limitWording = LimitWording::Value,
                              .roleAfterYear = Regular,
                              .helpTopic = HelpTopic::TaxBracketSchedule,
                              .redrawBlock = [&console] { printTaxScheduleBlock(console); },
                              .rejectsFractionalBracket = true,
                              .blankLinesOnQuit = 1,
                              .carryForwardOnQuit = true});
}

// The key lines of the screens whose entry may be skipped with Q.
void printSkipAndHelpLines(Console& console) {
  printLinePieces(
      console, {{Regular, " Enter "},
                {MenuLetter, "Q"},
                {Regular, " at YEAR prompt to skip this section or when finished entering data."}});
  printLinePieces(
      console,
      {{Regular, " Enter "}, {MenuLetter, "H"}, {Regular, " at YEAR prompt for additional help"}});
}

// Screens 5, 6 and 7: one-time payments entered year by year, 0 where nothing is typed.
struct OneTimeScreen {
  std::string_view heading;
  ColourRole explanationRole;
  std::string_view explanation[2];  // the second line may be empty
  std::string_view valuePrompt;
  HelpTopic helpTopic;
};

void printOneTimeScreen(Console& console, const OneTimeScreen& screen) {
  printHeading(console, screen.heading);
  for (std::string_view line : screen.explanation) {
    // An empty second line is skipped; printing it would add a blank line on the two points
    // screens.
    if (!line.empty()) printLinePieces(console, {{screen.explanationRole, line}});
  }
  selectRole(console, Regular);
  printLine(console);
  printSkipAndHelpLines(console);
  printLine(console);
}

// Shared body of screens 5 to 7. There is no separate first-year question: year 1 is entered like
// any other year, and years without an entry keep the 0 from the reset because carryForwardOnQuit
// is off. A single entry of 2 for year 1 leaves years 2 to 60 at 0.
void oneTimeScheduleScreen(Program& program, YearSchedule LoanPlan::*member,
                           const OneTimeScreen& screen) {
  Console& console = program.console;
  YearSchedule& schedule = program.plan.*member;
  ScheduleEntryRecord record(program, member, false);
  clearScreen(console);
  resetOneTimeSchedule(schedule);
  printTopMargin(console);
  printOneTimeScreen(console, screen);
  // The redraw function holds screen by reference. The callers pass a temporary, which lives until
  // their whole call expression ends, so the reference is valid for as long as the entry runs.
  runYearValueEntry(console, {.schedule = schedule,
                              .valuePrompt = screen.valuePrompt,
                              .limitWording = LimitWording::Value,
                              .roleAfterYear = Regular,
                              .helpTopic = screen.helpTopic,
                              .redrawBlock =
                                  [&console, &screen] {
                                    printTopMargin(console);
                                    printOneTimeScreen(console, screen);
                                  },
                              .rejectsFractionalBracket = false,
                              .blankLinesOnQuit = 0,
                              .carryForwardOnQuit = false,
                              .firstEntryMade = record.firstEntryFlag()});
}

constexpr std::string_view POINTS_EXPLANATION =
    " Enter year number and the interest `points' for that year.";

void originationPointsScreen(Program& program) {
  oneTimeScheduleScreen(program, &LoanPlan::originationPoints,
                        {" ORIGINATION LOAN POINTS",
                         Prompt,
                         {POINTS_EXPLANATION, ""},
                         " POINTS--> ",
                         HelpTopic::OriginationPoints});
}

void refinancePointsScreen(Program& program) {
  oneTimeScheduleScreen(program, &LoanPlan::refinancePoints,
                        {" REFINANCE LOAN POINTS",
                         Prompt,
                         {POINTS_EXPLANATION, ""},
                         " POINTS--> ",
                         HelpTopic::RefinancePoints});
}

void directCostsScreen(Program& program) {
  oneTimeScheduleScreen(program, &LoanPlan::directCosts,
                        {" DIRECT LOAN COSTS",
                         Regular,
                         {" Enter year number and non-deductible expenses of loan in dollars",
                          " that are paid in that year."},
                         " DIRECT COSTS-->  $",
                         HelpTopic::DirectCosts});
}

// Starts with a single blank line instead of the top margin. The redraw below prints two more in
// front of it, so the block then has three blank lines above it.
void printInflationScheduleBlock(Console& console) {
  printLine(console);
  printLinePieces(console, {{Prompt, " If you think inflation will change in a future year(s),"}});
  printLine(console, " enter the year and the new inflation rate.");
  selectRole(console, Regular);
  printLine(console);
  printLinePieces(console, {{Regular, " Enter "},
                            {MenuLetter, "Q"},
                            {Regular, " for year when finished, "},
                            {MenuLetter, "H"},
                            {Regular, " at YEAR prompt for help."}});
  printLine(console);
}

// Follows the course of the tax bracket screen: H repeats the question, Q makes every year from 1
// on 0, and a number leads on to the other years. No number is refused here, so the loop repeats
// for H only.
void inflationScreen(Program& program) {
  Console& console = program.console;
  YearSchedule& schedule = program.plan.inflationRate;
  ScheduleEntryRecord record(program, &LoanPlan::inflationRate, true);
  clearScreen(console);
  resetCarriedSchedule(schedule);
  printTopMargin(console);
  for (;;) {
    printHeading(console, " INFLATION ESTIMATE");
    printLinePieces(console,
                    {{Prompt, " Enter your estimate of the current inflation rate to calculate"}});
    printLine(console, " the cost of the loan in today's dollars.  ");
    printLinePieces(console, {{Regular, " (Example:  5.5% inflation is entered as 5.5 )"}});
    printLine(console);
    printSkipAndHelpLines(console);
    printLine(console);
    printPieces(console, {{Prompt, " ENTER INFLATION ESTIMATE--> "}});
    std::string answer = readAnswer(console);
    if (isLetterAnswer(answer, 'H')) {
      showHelp(console, HelpTopic::FirstInflationRate);
      printTopMargin(console);
      continue;
    }
    if (isLetterAnswer(answer, 'Q')) {
      schedule[1] = 0;
      printLine(console);
      printLine(console);
      completeSchedule(schedule);
      return;
    }
    schedule[1] = answerValue(answer);
    record.firstEntryMade();
    break;
  }
  printInflationScheduleBlock(console);
  // blankLinesOnQuit is 2, the same number of blank lines that the Q answer above prints itself;
  // the tax bracket screen likewise has 1 in both places.
  runYearValueEntry(console, {.schedule = schedule,
                              .valuePrompt = " INFLATION RATE--> ",
                              .limitWording = LimitWording::Value,
                              .roleAfterYear = Regular,
                              .helpTopic = HelpTopic::InflationSchedule,
                              .redrawBlock =
                                  [&console] {
                                    printLine(console);
                                    printLine(console);
                                    printInflationScheduleBlock(console);
                                  },
                              .rejectsFractionalBracket = false,
                              .blankLinesOnQuit = 2,
                              .carryForwardOnQuit = true});
}

void runInputScreen(Program& program, int screen) {
  switch (screen) {
    case 1:
      return amortizationPeriodScreen(program);
    case 2:
      return principalScreen(program);
    case 3:
      return interestRateScreen(program);
    case 4:
      return taxBracketScreen(program);
    case 5:
      return originationPointsScreen(program);
    case 6:
      return refinancePointsScreen(program);
    case 7:
      return directCostsScreen(program);
    case 8:
      return inflationScreen(program);
  }
}

}  // namespace

// Starting at 1 goes through all the screens; starting at 3 leaves loan length and principal as
// they are. returnToMenu is tested after a screen, not before it, so the first screen runs even
// when the flag is already set. That is how a single input can be changed.
void runInputScreens(Program& program, int firstScreen) {
  for (int screen = firstScreen; screen <= INPUT_SCREEN_COUNT; ++screen) {
    runInputScreen(program, screen);
    if (program.flags.returnToMenu) return;
  }
  // Reached only when the last screen has ended with returnToMenu unset; the early return above
  // prints nothing.
  printLine(program.console);
  printLine(program.console);
  printLine(program.console, "STANDBY");
}
