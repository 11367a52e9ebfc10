/*
 * Builds the text of a help topic from fixed paragraphs. helpText picks the paragraphs for a
 * topic, and withMargin or withoutMargin has joined string them together into the first screen;
 * two topics also fill a second screen. Paragraphs that follow another one carry their own blank
 * first line, so joining adds no spacing and the order in each list is the order on the screen.
 * The lines are views of string literals, which last as long as the program, so a returned
 * HelpText can be kept freely.
 */
#include "help/help_texts.h"

#include <initializer_list>
#include <span>

namespace {

using Paragraph = std::span<const std::string_view>;

// Paragraphs shared by several topics; each begins with its blank line.

constexpr std::string_view VALUES_THAT_CHANGE[] = {
    "",
    " To enter values that change during the course of the loan, only enter the year",
    " when the change starts.  LENDAXIS will fill in the values for the years",
    " before and after the change.",
};

constexpr std::string_view POINTS[] = {
    "",
    " Points are separate, tax deductible interest charges that are often charged",
    " by the lending institution to offset lower nominal interest rates.  They are",
    " entered into the program as a percentage value of the loan principal.  For",
    " example, if you were charged 2 1/2 points (2.5%) at the start of the loan",
    " you would enter . . .",
    "",
    " YEAR--> 1",
    " POINTS--> 2.5",
    " YEAR--> Q",
};

// Used for the first tax bracket and for its later changes, so it explains the term without saying
// which year is being asked for.
constexpr std::string_view TAX_BRACKET[] = {
    "",
    " Your `tax bracket' is the percentage that you would be taxed on any additional",
    " income that you make over your current income.  If you do not know your",
    " estimated tax bracket, refer to LENDAXIS.DOC on how to determine what it is.",
};

// Opens its screen, so it starts with the heading and not with a blank line; withMargin asks for
// the space above it.
constexpr std::string_view LENGTH_OF_LOAN[] = {
    " LENGTH OF LOAN HELP",
    "",
    " The length of the loan is simply the total number of years over which the",
    " property is financed.  It is also known as the loan period, or the term of",
    " the mortgage.",
    "",
    " For example, for a 30 year mortgage, just enter the number 30.",
};

constexpr std::string_view LOAN_PRINCIPAL[] = {
    " LOAN PRINCIPAL HELP",
    "",
    " The loan principal is the amount being financed at the start of the loan.",
    "",
    " For example, if you are borrowing $60,000, enter the number 60000.",
};

// Covers the rate at the start of the loan only; later changes are explained under
// INTEREST_SCHEDULE and INTEREST_EXAMPLE. The rate is a percentage, so 11.5 is typed and not
// 0.115.
constexpr std::string_view INTEREST_RATE[] = {
    " LOAN INTEREST RATE",
    "",
    " Enter the loan interest rate that you will be charged at the start of the loan.",
    " Interest rates are input as a percentage, not as a decimal amount.",
    "",
    " For example, if the loan interest rate is 11.5%, enter the number 11.5",
};

// Must stay the last paragraph of its first screen, because its closing line announces the next
// one. With 15 lines here and 20 on the second screen, the topic is divided between two screens.
constexpr std::string_view INTEREST_SCHEDULE[] = {
    " VARIABLE INTEREST RATE SCHEDULE HELP",
    "",
    " If you are analyzing a `fixed rate' mortgage, where the interest rate does not",
    " change over the life of the loan, the program will fill in the rate for the",
    " remaining years.  You should therefore enter `Q' when prompted for YEAR,",
    " to (Q)uit to the next input.",
    "",
    " LENDAXIS also permits you to enter different interest rates for different",
    " years of the loan.  This allows you to analyze one type of variable rate",
    " loan, the adjustable rate mortgage (ARM), whose rate changes at set times",
    " over the life of the loan.  LENDAXIS.DOC tells you which type of variable",
    " rate loan LENDAXIS calculates.",
    "",
    "",
    " (Interest rate help continued on next screen)",
};

// Defines the numbering that the schedule examples rely on: years count from 1 at the start of the
// loan, so a change after 3 years falls in year 4.
constexpr std::string_view LOAN_YEARS[] = {
    "",
    " LENDAXIS assumes that the first year of the loan is `YEAR 1'.  A 30 year loan",
    " would then run to `YEAR 30'.  Calender years like 1989 are not used.",
};

// The rate holds for years 1 to 3 and changes with the fourth, which is why the sample types 4 and
// not 3. It comes after VALUES_THAT_CHANGE, which explains how the years between entries are
// filled.
constexpr std::string_view INTEREST_EXAMPLE[] = {
    "",
    " For example, if you had entered a loan interest rate for the first year as",
    " as 11.5 percent, but because it was an adjustable rate loan, you expected ",
    " it to change to 13% after 3 years, you would enter . . .",
    "",
    " YEAR--> 4",
    " INTEREST RATE--> 13",
    " YEAR--> Q",
    "",
    "",
    " You can change the interest rate as many times as you wish by entering",
    " different `YEARs' and the appropriate values.  End the input by typing Q",
    " at any `YEAR' prompt.",
};

// Kept apart from the text because two topics share the heading but continue differently: one with
// CURRENT_TAX_BRACKET, the other directly with TAX_BRACKET.
constexpr std::string_view TAX_BRACKET_HEADING[] = {" INCOME TAX BRACKET HELP"};

// Appears only with the question for the first year; the schedule topic leaves it out because it
// deals with later years.
constexpr std::string_view CURRENT_TAX_BRACKET[] = {
    "",
    " Your `CURRENT INCOME TAX BRACKET' refers to your estimated income tax bracket",
    " during the first year of the loan.",
};

// Shown only at the first tax question, where Q skips the whole section. At a YEAR prompt, Q ends
// the list of changes instead, so this paragraph would mislead in the schedule topic.
constexpr std::string_view SKIPPING_TAXES[] = {
    "",
    " If you do not want to use tax benefits in your cost comparison at this time,",
    " you can enter Q, and this section will be skipped.",
};

// Eight years at 28% are years 1 to 8, so the new bracket is entered for year 9.
constexpr std::string_view TAX_EXAMPLE[] = {
    "",
    " For example, if you had originally entered your tax bracket as 28%, but",
    " you anticipate it will rise to 33% after 8 years, then enter...",
    "",
    " YEAR--> 9",
    " TAX BRACKET--> 33",
    " YEAR--> Q",
};

// Holds only what sets these points apart, the full deduction in the first year; POINTS follows
// with the meaning and the sample entry.
constexpr std::string_view ORIGINATION_POINTS[] = {
    " ORIGINATION LOAN POINTS HELP",
    "",
    " Origination points are those that are paid on a new home purchase or to pay",
    " for remodeling.  They are fully tax deductible in the first year of the loan.",
};

// The counterpart of ORIGINATION_POINTS, with the deduction spread over the loan: 1500 in points
// on a 30 year loan averages 50 a year. Keep such differences here and out of POINTS.
constexpr std::string_view REFINANCE_POINTS[] = {
    " REFINANCE LOAN POINTS HELP",
    "",
    " Refinance points are those paid when you change to a different mortgage,",
    " perhaps to take advantage of a lower interest rate, but you have not purchased",
    " a new home or made improvements.  The income tax deduction must be spread",
    " over the entire length of the loan.",
};

// Carries its own example instead of sharing POINTS, because direct costs are entered as dollar
// amounts and not as a percentage of the principal.
constexpr std::string_view DIRECT_COSTS[] = {
    " DIRECT COST HELP",
    "",
    " Direct costs are the other costs of the loan that are not interest or points,",
    " and that are usually not tax deductible.  Examples are attorney's fees,",
    " title searches, title insurance, fees for deeds, and termite",
    " inspections.",
    "",
    " Input direct costs as the actual dollar amount in the year that they will be",
    " paid.  For example, if non-deductible closing costs for a new loan totaled",
    " $450.00, then you would enter as follows . . .",
    "",
    " YEAR--> 1",
    " DIRECT LOAN COSTS-->  $450",
    " YEAR--> Q",
};

// Serves as the whole text for the first inflation rate and as the opening of the schedule topic,
// so it must make sense without the paragraphs that follow it there.
constexpr std::string_view INFLATION[] = {
    " INFLATION HELP",
    "",
    " LENDAXIS will calculate the costs of the loan in current dollars if you",
    " provide it with your estimate of what you think the future rate of inflation",
    " will be.  LENDAXIS.DOC explains how to use this information.",
};

// The change comes at the start of the fifth year, so the year typed is 5 itself. The interest and
// tax examples count completed years instead and therefore type one more.
constexpr std::string_view INFLATION_EXAMPLE[] = {
    "",
    " For example, if you expected the inflation rate to change at the start of",
    " the fifth year of the loan to 7%, you would enter . . .",
    "",
    " YEAR--> 5",
    " INFLATION RATE--> 7",
    " YEAR--> Q",
};

// Repeats the keys of the main menu in words, so a change to a command there has to be made here
// too. At 21 lines it is as long as the longest screens in this file, and its last line announces
// the second screen.
constexpr std::string_view MAIN_MENU[] = {
    " MAIN MENU HELP",
    "",
    " This menu lets you display the inputs that you have entered and change them,",
    " to correct errors or to try out different values.  It is also used for disk",
    " file management and for all of the other LENDAXIS commands.",
    "",
    " Typing a number from 1-8 will display the current value of the input",
    " variables.  To change any value, type the letter C, followed by the number",
    " of the input, and you will be led through the same data entry screen for",
    " that variable that was used when you started the program.",
    "",
    " R  takes you back through all of the data entry screens so that you can ",
    "    enter a completely new loan from scratch.",
    "",
    " M or P causes the program to run the loan analysis and send the results to",
    "    your monitor (screen terminal) or printer respectively.",
    "",
    " F  will send results to an ASCII text file on your disk drive.",
    "",
    "",
    " (Main Menu Help is continued on next screen).",
};

// Takes up the commands that the first screen leaves out. The recovery file name under X is plain
// text here, with no link to the code that writes the file, so a rename must be repeated by hand.
constexpr std::string_view MAIN_MENU_CONTINUED[] = {
    " MAIN MENU HELP (continued)",
    "",
    " S  Saves the current variables in memory to an input file for future use.",
    "    They can be reloaded later with `L' to run the same analysis again.",
    "",
    " L  Loads an existing input file into memory.",
    "",
    " D  Gives a Directory or listing of files, and lets you set the disk drive and",
    "    path for loading, listing, and saving files.",
    "",
    " A  Automatically compares two loans, whose input variables have been",
    "    previously saved with the S command.  This is used for both regular and",
    "    refinance loan comparisons.  It produces a report that summarizes the",
    "    differences in cost between the two loans on a year-by-year basis.",
    "",
    " O  Let's you select program color Options.",
    "",
    " X  eXits the program.  Data that are being held in memory will be lost.",
    "    If Ctrl-C, a closed window or SIGTERM ends the program instead, unsaved",
    "    inputs are first written to LENDAXIS-RECOVERED.INP in the default path.",
    "",
};

// Has no heading, unlike most topics. It explains two separate settings, the default path and the
// file specs, and then the keys that list files: ENTER shows everything, while 1 and 2 apply the
// specs.
constexpr std::string_view DIRECTORIES[] = {
    " If you select a default drive/path, LENDAXIS will search there for all ",
    " input data files, and will also write all output files there.  You can ",
    " specify a disk or diskette drive, in combination with any legal DOS path.",
    " If you intend to read or store files to or from more than one drive or ",
    " directory, you should leave the default drive/path blank, so that you can",
    " enter the actual drive and path as you enter the filename.",
    "",
    " The input and output file specs allow you to filter the types of files that",
    " will be displayed when you call for a list of input or output files.  Any",
    " legal DOS specification is permitted, including the * wildcard and ?.",
    "",
    " Typing ENTER will display all files in the default drive/path, or the current",
    " directory if no drive or path is selected.",
    "",
    " Typing 1 or 2 will display files in that drive path, as filtered by the",
    " input and output file specs that you have selected.",
};

// Starts with a blank line although it opens both of its screens, which is why they are built
// without a margin. The text has to suit the moment after a save as well as the analysis menu.
constexpr std::string_view PLAN_TAGS[] = {
    "",
    " Two loan plans can be compared using the `A  Analyze and Compare..' command",
    " on the main menu.  Both of the plans must previously have been saved using",
    " the `S  SAVE CURRENT INPUTS TO A FILE' command on the main menu.",
    "",
    " In order to tell LENDAXIS which two input files that you want compared, you",
    " must designate one of the files as PLAN A, and the other as PLAN B.",
    "",
    " Either of the two loans may be designated as PLAN A.  Usually, though, PLAN A",
    " is the loan against which the other loans are compared, and PLAN B is the",
    " one being compared with it.  In a refinancing analysis, PLAN A should be your",
    " current mortgage, and PLAN B should be the new mortgage that you are",
    " considering.",
};

// Always comes after PLAN_TAGS, which explains what PLAN A and PLAN B are. Together they make 13 +
// 8 = 21 lines, so added text here lengthens one of the longest screens.
constexpr std::string_view ANALYSIS_MENU[] = {
    "",
    " The files that you have selected for PLAN A and PLAN B are shown.  (If a",
    " filename is not shown, that just means that you have not selected it yet).",
    " Use A or B to select or change the filenames.",
    "",
    " File descriptions must be changed using the P,T, or W commands from the main",
    " menu.  It is recommended that a test run using the T or P command always be",
    " made before saving files for comparison analysis (to check for entry errors).",
};

// Tells the user that a value other than zero is what marks a refinancing. In the example, July
// 1980 to April 1989 is 8 years and 9 months, which rounds to 9.
constexpr std::string_view OFFSET_YEAR[] = {
    " OFFSET YEAR HELP",
    "",
    " The OFFSET year is only used for refinancing calculations.  In fact, setting",
    " the OFFSET to any value except zero is how LENDAXIS knows that you evaluating",
    " a loan as a possible refinance.",
    "",
    " Hence, OFFSET should be set to zero for a normal comparison of two loans.",
    "",
    " OFFSET is used to recalculate the PLAN A loan based on its remaining principal.",
    " LENDAXIS then directly compares the cost that remains to be paid with your",
    " current loan to any new loan that you are considering for refinancing.",
    " Determine OFFSET by counting the number of years from the day that your",
    " current loan was issued (closed), until now.  Round that number to the",
    " nearest whole year (integer).",
    "",
    " For example, if your current loan was written in July of 1980, and you are",
    " planning to refinance in April of 1989, the offset year would be set to 9.",
    " See further information in the documentation file.",
    "",
};

// Explains why the PLAN A results can differ from a run of the saved file: with an offset only the
// remaining years are shown, and tax and inflation are made the same for both plans.
constexpr std::string_view COMPARISON_OUTPUT[] = {
    " The comparison analysis of the two loans is now complete.  You must now first",
    " choose the type of output you want.  If you type 1, the program will first",
    " provide the modified results of the PLAN A and PLAN B analysis, as used to",
    " make the loan comparison.  For instance, if you were comparing loans using the",
    " OFFSET year for refinancing analysis, PLAN A will be shorter than its",
    " original length to show only the costs that remain.  Similarly, the inflation",
    " and tax assumptions will be shown as the same for both plans.  After",
    " providing this output, a cost comparison summary of the two loans will be",
    " produced.",
    "",
    " If you type the number 2, only the comparison summary will be provided.  You",
    " can switch between these two at any time.  Your selection is shown on screen,",
    " and begins as 1 until you change it.",
    "",
    " As on the main menu, selecting M ,P, or F will start the process of sending",
    " the results to the Monitor, your Printer, or a disk File.",
    "",
    " Q will send you back to the Analysis menu where you can select other loans",
    " to compare.",
};

// A caution more than a help text: it ends by naming the key that goes on, so that sentence must
// remain last and agree with the key the caller waits for.
constexpr std::string_view UNSAVED_INPUTS[] = {
    " The automatic loan comparison analyzer uses input data that has been stored",
    " in disk files.",
    "",
    " The program has detected that you have entered new data from the main menu,",
    " either by keying in a new loan, making changes to inputs in memory, or ",
    " changing the title of a loan when you sent output to the monitor, printer, or",
    " a file.",
    "",
    " If you want to use these changes in the analyzer, you must first return to the",
    " the main menu by hitting Q, and then save these changes to an existing or new ",
    " input file with the S command.  Also, if you run the automatic analyzer, the ",
    " information now in memory will be gone when you return to the main menu.",
    "",
    " If you still wish to proceed to the analyzer, hit the ENTER key.",
};

// Describes N and a bare ENTER as the same answer, so the default of the question must remain no
// for this text to hold.
constexpr std::string_view REMAINING_PRINCIPAL[] = {
    " HELP",
    " Use principal remaining from PLAN A?",
    "",
    " If you answer Y for yes, LENDAXIS will ignore the loan principal that you have ",
    " entered for PLAN B, and substitute the principal remaining for PLAN A at the",
    " end of the OFFSET year.",
    "",
    " Answer yes when you want to compare the refinancing plan with your current",
    " loan on the assumption that all of the principal remaining on the old loan",
    " is carried over to the new one.  This gives a direct comparison of the",
    " interest rates and the other loan costs only.",
    "",
    " Answer N for no, or just hit ENTER, and the comparison will be made using",
    " the principal that you stored with the rest of the inputs for PLAN B.",
    " This lets you study a refinancing for more, or for less, than the principal",
    " that remains on your current loan.",
};

// Agrees with OFFSET_YEAR: in a refinancing PLAN B controls the estimates and the menu is not
// shown, so this topic belongs to ordinary comparisons.
constexpr std::string_view CONTROL_PLAN[] = {
    " To conduct an accurate comparison analysis of two loans, your tax bracket",
    " and inflation estimates should be the same for both loan plans. ",
    "",
    " This menu item permits you to choose either PLAN A or PLAN B to control tax",
    " and inflation estimates.",
    "",
    " If you are conducting a refinancing analysis, Plan B is used for this purpose",
    " automatically, and you won't see this menu.",
    "",
    " Select Q to Quit to the main menu.",
    "",
};

// Copies the views of the lines, not their characters, in the order of the list. For the second
// interest screen that gives 3 + 4 + 13 = 20 lines. An empty list gives no lines.
std::vector<std::string_view> joined(std::initializer_list<Paragraph> paragraphs) {
  std::vector<std::string_view> lines;
  for (Paragraph paragraph : paragraphs)
    lines.insert(lines.end(), paragraph.begin(), paragraph.end());
  return lines;
}

// Each list passed here begins with a line that is not blank, as the space above it is left to
// topMargin. A paragraph with its own blank first line belongs later in the list.
HelpText withMargin(std::initializer_list<Paragraph> paragraphs) {
  HelpText text;
  text.topMargin = true;
  text.firstScreen = joined(paragraphs);
  return text;
}

// Leaves topMargin at its default. It serves the texts built on PLAN_TAGS, which bring their own
// blank line, and also the main menu and offset year texts, which start with their headings.
HelpText withoutMargin(std::initializer_list<Paragraph> paragraphs) {
  HelpText text;
  text.firstScreen = joined(paragraphs);
  return text;
}

}  // namespace

// Builds a new HelpText on each call and keeps no state, so a caller may change its copy without
// affecting later calls.
HelpText helpText(HelpTopic topic) {
  switch (topic) {
    case HelpTopic::LoanLength:
      return withMargin({LENGTH_OF_LOAN});
    case HelpTopic::LoanPrincipal:
      return withMargin({LOAN_PRINCIPAL});
    case HelpTopic::FirstInterestRate:
      return withMargin({INTEREST_RATE});
    case HelpTopic::InterestSchedule: {
      HelpText text = withMargin({INTEREST_SCHEDULE});
      // LOAN_YEARS begins with a blank line, so this screen opens with one even though topMargin
      // is set only once for the whole text.
      text.secondScreen = joined({LOAN_YEARS, VALUES_THAT_CHANGE, INTEREST_EXAMPLE});
      return text;
    }
    case HelpTopic::FirstTaxBracket:
      // The order matters: the heading, what the current bracket means, the term itself, and last
      // the way to skip the section.
      return withMargin({TAX_BRACKET_HEADING, CURRENT_TAX_BRACKET, TAX_BRACKET, SKIPPING_TAXES});
    case HelpTopic::TaxBracketSchedule:
      return withMargin({TAX_BRACKET_HEADING, TAX_BRACKET, VALUES_THAT_CHANGE, TAX_EXAMPLE});
    case HelpTopic::OriginationPoints:
      return withMargin({ORIGINATION_POINTS, POINTS});
    case HelpTopic::RefinancePoints:
      return withMargin({REFINANCE_POINTS, POINTS});
    case HelpTopic::DirectCosts:
      return withMargin({DIRECT_COSTS});
    case HelpTopic::FirstInflationRate:
      return withMargin({INFLATION});
    case HelpTopic::InflationSchedule:
      return withMargin({INFLATION, VALUES_THAT_CHANGE, INFLATION_EXAMPLE});
    case HelpTopic::MainMenu: {
      HelpText text = withoutMargin({MAIN_MENU});
      text.secondScreen = joined({MAIN_MENU_CONTINUED});
      return text;
    }
    case HelpTopic::Directories:
      return withMargin({DIRECTORIES});
    case HelpTopic::PlanTagAfterSave: {
      HelpText text = withoutMargin({PLAN_TAGS});
      // This is the only topic that sets the flag; the same paragraph under AnalysisMenu is shown
      // without it.
      text.endsWithPrompt = true;
      return text;
    }
    case HelpTopic::AnalysisMenu:
      return withoutMargin({PLAN_TAGS, ANALYSIS_MENU});
    case HelpTopic::OffsetYear:
      return withoutMargin({OFFSET_YEAR});
    case HelpTopic::ComparisonOutput:
      return withMargin({COMPARISON_OUTPUT});
    case HelpTopic::UnsavedInputsCaution:
      return withMargin({UNSAVED_INPUTS});
    case HelpTopic::RemainingPrincipal:
      return withMargin({REMAINING_PRINCIPAL});
    case HelpTopic::TaxControlPlan:
      return withMargin({CONTROL_PLAN});
  }
  // Reached only by a value that matches no case, which gets an empty text. As there is no default
  // label, compilers that check enum switches can warn when a new topic has no case.
  return {};
}
