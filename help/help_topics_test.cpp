#include "help/help_topics.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "testing/memory_console.h"
#include "testing/program_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// Keeps what was visible each time the program waited for a key, and the colours of every
// clear, so that a test can see a whole help screen and the screen it left behind.
class HelpScreen : public MemoryConsole {
 public:
  std::string waitKey() override {
    visibleAtKeyWait.push_back(rows());
    return MemoryConsole::waitKey();
  }
  void clear() override {
    clearColours.push_back({static_cast<std::int16_t>(currentForeground()),
                            static_cast<std::int16_t>(currentBackground())});
    MemoryConsole::clear();
  }
  std::vector<std::vector<std::string>> visibleAtKeyWait;
  std::vector<ColourPair> clearColours;
};

const std::string CLEAR = "\f";
const std::string KEY_WAIT = " Hit any key to continue . . . ";
const Lines MARGIN = {"", "", ""};

// Stands for a passage of `count` lines whose wording is ours.
std::string ownWords(int count) {
  return std::string("\x01") + static_cast<char>('0' + count);
}

Lines cat(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

const Lines VALUES_THAT_CHANGE = {
    "",
    " To enter values that change during the course of the loan, only enter the year",
    " when the change starts.  LENDAXIS will fill in the values for the years",
    " before and after the change.",
};
const Lines POINTS = {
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
const Lines TAX_BRACKET = {
    "",
    " Your `tax bracket' is the percentage that you would be taxed on any additional",
    " income that you make over your current income.  If you do not know your",
    " estimated tax bracket, refer to LENDAXIS.DOC on how to determine what it is.",
};
const Lines INFLATION = {
    " INFLATION HELP",
    "",
    " LENDAXIS will calculate the costs of the loan in current dollars if you",
    " provide it with your estimate of what you think the future rate of inflation",
    " will be.  LENDAXIS.DOC explains how to use this information.",
};
const Lines PLAN_TAGS = {
    "",
    " Two loan plans can be compared using the `A  Analyze and Compare..' command",
    " on the main menu.  Both of the plans must previously have been saved using",
    " the `S  SAVE CURRENT INPUTS TO A FILE' command on the main menu.",
    "",
    " In order to tell LENDAXIS which two input files that you want compared, you",
    " must designate one of the files as PLAN A, and the other as PLAN B.",
    "",
    ownWords(5),
};

// A screen as the transcript records it: the clear, the lines, the key wait and its clear.
Lines screenOf(std::initializer_list<Lines> parts) {
  return cat({{CLEAR}, cat(parts), {"", KEY_WAIT, CLEAR}});
}

struct TopicCase {
  HelpTopic topic;
  const char* name;
  Lines transcript;  // every screen, up to the clear the caller draws on
  ColourRole keyWaitRole = ColourRole::Help;
};

const Lines ANALYSIS_MENU = {
    "",
    " The files that you have selected for PLAN A and PLAN B are shown.  (If a",
    " filename is not shown, that just means that you have not selected it yet).",
    " Use A or B to select or change the filenames.",
    "",
    " File descriptions must be changed using the P,T, or W commands from the main",
    " menu.  It is recommended that a test run using the T or P command always be",
    " made before saving files for comparison analysis (to check for entry errors).",
};
const Lines INTEREST_SCHEDULE = {
    " VARIABLE INTEREST RATE SCHEDULE HELP",
    "",
    " If you are analyzing a `fixed rate' mortgage, where the interest rate does not",
    " change over the life of the loan, the program will fill in the rate for the",
    " remaining years.  You should therefore enter `Q' when prompted for YEAR,",
    " to (Q)uit to the next input.",
    "",
    ownWords(5),
    "",
    "",
    " (Interest rate help continued on next screen)",
};
const Lines INTEREST_SCHEDULE_CONTINUED = {
    "",
    " LENDAXIS assumes that the first year of the loan is `YEAR 1'.  A 30 year loan",
    " would then run to `YEAR 30'.  Calender years like 1989 are not used.",
};
const Lines INTEREST_EXAMPLE = {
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
const Lines MAIN_MENU = {
    " MAIN MENU HELP",
    "",
    ownWords(3),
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
const Lines MAIN_MENU_CONTINUED = {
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

// The texts of each topic, screen by screen, with the passages in our own words by line count.
std::vector<TopicCase> topicCases() {
  return {
      {HelpTopic::LoanLength, "LoanLength",
       screenOf({MARGIN,
                 {" LENGTH OF LOAN HELP", "", ownWords(3), "",
                  " For example, for a 30 year mortgage, just enter the number 30."}})},
      {HelpTopic::LoanPrincipal, "LoanPrincipal",
       screenOf({MARGIN,
                 {" LOAN PRINCIPAL HELP", "",
                  " The loan principal is the amount being financed at the start of the loan.", "",
                  " For example, if you are borrowing $60,000, enter the number 60000."}})},
      {HelpTopic::FirstInterestRate, "FirstInterestRate",
       screenOf(
           {MARGIN,
            {" LOAN INTEREST RATE", "",
             " Enter the loan interest rate that you will be charged at the start of the loan.",
             " Interest rates are input as a percentage, not as a decimal amount.", "",
             " For example, if the loan interest rate is 11.5%, enter the number 11.5"}})},
      {HelpTopic::InterestSchedule, "InterestSchedule",
       cat({screenOf({MARGIN, INTEREST_SCHEDULE}),
            screenOf({INTEREST_SCHEDULE_CONTINUED, VALUES_THAT_CHANGE, INTEREST_EXAMPLE})})},
      {HelpTopic::FirstTaxBracket, "FirstTaxBracket",
       screenOf(
           {MARGIN,
            {" INCOME TAX BRACKET HELP", "",
             " Your `CURRENT INCOME TAX BRACKET' refers to your estimated income tax bracket",
             " during the first year of the loan."},
            TAX_BRACKET,
            {"", " If you do not want to use tax benefits in your cost comparison at this time,",
             " you can enter Q, and this section will be skipped."}})},
      {HelpTopic::TaxBracketSchedule, "TaxBracketSchedule",
       screenOf({MARGIN,
                 {" INCOME TAX BRACKET HELP"},
                 TAX_BRACKET,
                 VALUES_THAT_CHANGE,
                 {"", " For example, if you had originally entered your tax bracket as 28%, but",
                  " you anticipate it will rise to 33% after 8 years, then enter...", "",
                  " YEAR--> 9", " TAX BRACKET--> 33", " YEAR--> Q"}})},
      {HelpTopic::OriginationPoints, "OriginationPoints",
       screenOf({MARGIN,
                 {" ORIGINATION LOAN POINTS HELP", "",
                  " Origination points are those that are paid on a new home purchase or to pay",
                  " for remodeling.  They are fully tax deductible in the first year of the loan."},
                 POINTS})},
      {HelpTopic::RefinancePoints, "RefinancePoints",
       screenOf({MARGIN,
                 {" REFINANCE LOAN POINTS HELP", "",
                  " Refinance points are those paid when you change to a different mortgage,",
                  " perhaps to take advantage of a lower interest rate, but you have not purchased",
                  " a new home or made improvements.  The income tax deduction must be spread",
                  " over the entire length of the loan."},
                 POINTS})},
      {HelpTopic::DirectCosts, "DirectCosts",
       screenOf({MARGIN,
                 {" DIRECT COST HELP", "", ownWords(4), "",
                  " Input direct costs as the actual dollar amount in the year that they will be",
                  " paid.  For example, if non-deductible closing costs for a new loan totaled",
                  " $450.00, then you would enter as follows . . .", "", " YEAR--> 1",
                  " DIRECT LOAN COSTS-->  $450", " YEAR--> Q"}})},
      {HelpTopic::FirstInflationRate, "FirstInflationRate", screenOf({MARGIN, INFLATION})},
      {HelpTopic::InflationSchedule, "InflationSchedule",
       screenOf({MARGIN,
                 INFLATION,
                 VALUES_THAT_CHANGE,
                 {"", " For example, if you expected the inflation rate to change at the start of",
                  " the fifth year of the loan to 7%, you would enter . . .", "", " YEAR--> 5",
                  " INFLATION RATE--> 7", " YEAR--> Q"}})},
      {HelpTopic::MainMenu, "MainMenu",
       cat({screenOf({MAIN_MENU}), screenOf({MAIN_MENU_CONTINUED})})},
      {HelpTopic::Directories, "Directories",
       screenOf({MARGIN,
                 {" If you select a default drive/path, LENDAXIS will search there for all ",
                  " input data files, and will also write all output files there.  You can ",
                  " specify a disk or diskette drive, in combination with any legal DOS path.",
                  " If you intend to read or store files to or from more than one drive or ",
                  " directory, you should leave the default drive/path blank, so that you can",
                  " enter the actual drive and path as you enter the filename.", "",
                  " The input and output file specs allow you to filter the types of files that",
                  " will be displayed when you call for a list of input or output files.  Any",
                  " legal DOS specification is permitted, including the * wildcard and ?.", "",
                  " Typing ENTER will display all files in the default drive/path, or the current",
                  " directory if no drive or path is selected.", "",
                  " Typing 1 or 2 will display files in that drive path, as filtered by the",
                  " input and output file specs that you have selected."}})},
      {HelpTopic::PlanTagAfterSave, "PlanTagAfterSave", screenOf({PLAN_TAGS}), ColourRole::Prompt},
      {HelpTopic::AnalysisMenu, "AnalysisMenu", screenOf({PLAN_TAGS, ANALYSIS_MENU})},
      {HelpTopic::OffsetYear, "OffsetYear",
       screenOf(
           {{" OFFSET YEAR HELP", "",
             " The OFFSET year is only used for refinancing calculations.  In fact, setting",
             " the OFFSET to any value except zero is how LENDAXIS knows that you evaluating",
             " a loan as a possible refinance.", "",
             " Hence, OFFSET should be set to zero for a normal comparison of two loans.", "",
             " OFFSET is used to recalculate the PLAN A loan based on its remaining principal.",
             " LENDAXIS then directly compares the cost that remains to be paid with your",
             " current loan to any new loan that you are considering for refinancing.",
             " Determine OFFSET by counting the number of years from the day that your",
             " current loan was issued (closed), until now.  Round that number to the",
             " nearest whole year (integer).", "",
             " For example, if your current loan was written in July of 1980, and you are",
             " planning to refinance in April of 1989, the offset year would be set to 9.",
             " See further information in the documentation file.", ""}})},
      {HelpTopic::ComparisonOutput, "ComparisonOutput",
       screenOf({MARGIN,
                 {" The comparison analysis of the two loans is now complete.  You must now first",
                  " choose the type of output you want.  If you type 1, the program will first",
                  " provide the modified results of the PLAN A and PLAN B analysis, as used to",
                  " make the loan comparison.  For instance, if you were comparing loans using the",
                  " OFFSET year for refinancing analysis, PLAN A will be shorter than its",
                  " original length to show only the costs that remain.  Similarly, the inflation",
                  " and tax assumptions will be shown as the same for both plans.  After",
                  " providing this output, a cost comparison summary of the two loans will be",
                  " produced.", "",
                  " If you type the number 2, only the comparison summary will be provided.  You",
                  " can switch between these two at any time.  Your selection is shown on screen,",
                  " and begins as 1 until you change it.", "",
                  " As on the main menu, selecting M ,P, or F will start the process of sending",
                  " the results to the Monitor, your Printer, or a disk File.", "",
                  " Q will send you back to the Analysis menu where you can select other loans",
                  " to compare."}})},
      {HelpTopic::UnsavedInputsCaution, "UnsavedInputsCaution",
       screenOf({MARGIN,
                 {" The automatic loan comparison analyzer uses input data that has been stored",
                  " in disk files.", "",
                  " The program has detected that you have entered new data from the main menu,",
                  " either by keying in a new loan, making changes to inputs in memory, or ",
                  " changing the title of a loan when you sent output to the monitor, printer, or",
                  " a file.", "",
                  " If you want to use these changes in the analyzer, you must first return to the",
                  " the main menu by hitting Q, and then save these changes to an existing or new ",
                  " input file with the S command.  Also, if you run the automatic analyzer, the ",
                  " information now in memory will be gone when you return to the main menu.", "",
                  " If you still wish to proceed to the analyzer, hit the ENTER key."}})},
      {HelpTopic::RemainingPrincipal, "RemainingPrincipal",
       screenOf(
           {MARGIN,
            {" HELP", " Use principal remaining from PLAN A?", "",
             " If you answer Y for yes, LENDAXIS will ignore the loan principal that you have ",
             " entered for PLAN B, and substitute the principal remaining for PLAN A at the",
             " end of the OFFSET year.", "", ownWords(4), "",
             " Answer N for no, or just hit ENTER, and the comparison will be made using",
             " the principal that you stored with the rest of the inputs for PLAN B.",
             ownWords(2)}})},
      {HelpTopic::TaxControlPlan, "TaxControlPlan",
       screenOf({MARGIN,
                 {" To conduct an accurate comparison analysis of two loans, your tax bracket",
                  " and inflation estimates should be the same for both loan plans. ", "",
                  " This menu item permits you to choose either PLAN A or PLAN B to control tax",
                  " and inflation estimates.", "",
                  " If you are conducting a refinancing analysis, Plan B is used for this purpose",
                  " automatically, and you won't see this menu.", "",
                  " Select Q to Quit to the main menu.", ""}})},
  };
}

// Compares the transcript with the expected lines; a passage in our own words must have its
// line count, each line a text of at most 79 characters after the one-blank margin.
void expectTranscript(const Lines& actual, const Lines& expected) {
  std::size_t at = 0;
  for (const std::string& want : expected) {
    if (!want.empty() && want[0] == '\x01') {
      int count = want[1] - '0';
      for (int i = 0; i < count; ++i, ++at) {
        ASSERT_LT(at, actual.size());
        const std::string& line = actual[at];
        EXPECT_LE(line.size(), 79u) << line;
        EXPECT_TRUE(line.size() > 1 && line[0] == ' ' && line[1] != ' ') << '"' << line << '"';
      }
      continue;
    }
    ASSERT_LT(at, actual.size()) << "missing: " << want;
    EXPECT_EQ(actual[at], want) << "line " << at;
    ++at;
  }
  EXPECT_EQ(at, actual.size()) << "more lines than expected";
}

TEST(HelpTopicsTest, EveryTopicPrintsItsScreensInTheHelpRole) {
  const ColourScheme scheme = distinctScheme();
  for (const TopicCase& c : topicCases()) {
    SCOPED_TRACE(c.name);
    HelpScreen screen;
    Console console{screen, scheme};
    selectRole(console, ColourRole::Regular);
    int screens = 0;
    for (const std::string& line : c.transcript) screens += line == KEY_WAIT;
    // Arrow and function keys end a help screen as well as any other key.
    screen.press(extendedKey(keys::SCAN_UP));
    if (screens == 2) screen.press(extendedKey(keys::SCAN_F1));

    ASSERT_NO_THROW(showHelp(console, c.topic));

    const Lines& transcript = screen.transcript();
    expectTranscript(transcript, c.transcript);
    EXPECT_EQ(screen.keysLeft(), 0u) << "the keys are taken by the help screens";
    ASSERT_EQ(screen.visibleAtKeyWait.size(), static_cast<std::size_t>(screens));

    std::size_t screenStart = 0;
    std::size_t screenIndex = 0;
    for (std::size_t i = 0; i < transcript.size(); ++i) {
      const std::string& line = transcript[i];
      EXPECT_LE(line.size(), static_cast<std::size_t>(SCREEN_WIDTH)) << line;
      if (line == CLEAR) {
        screenStart = i + 1;
        continue;
      }
      if (line.empty()) continue;
      ColourRole role = line == KEY_WAIT ? c.keyWaitRole : ColourRole::Help;
      EXPECT_EQ(rolePieces(screen.transcriptRuns(i)), (std::vector<RolePiece>{{role, line}}));
      if (line != KEY_WAIT) continue;
      // At the key wait the whole screen is visible, one transcript line to a row: no line
      // wrapped and nothing scrolled away.
      Lines expectedRows(transcript.begin() + static_cast<std::ptrdiff_t>(screenStart),
                         transcript.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      ASSERT_LE(expectedRows.size(), static_cast<std::size_t>(SCREEN_HEIGHT));
      expectedRows.resize(SCREEN_HEIGHT);
      EXPECT_EQ(screen.visibleAtKeyWait.at(screenIndex++), expectedRows);
    }

    // Each screen is laid on the help background, and each key wait clears in Regular, so the
    // caller draws on a Regular screen.
    ASSERT_EQ(screen.clearColours.size(), static_cast<std::size_t>(2 * screens));
    for (std::size_t k = 0; k < screen.clearColours.size(); ++k) {
      ColourRole role = k % 2 == 0 ? ColourRole::Help : ColourRole::Regular;
      EXPECT_EQ(screen.clearColours[k], scheme[role]) << "clear " << k;
    }
    EXPECT_EQ(console.role, ColourRole::Regular);
    EXPECT_EQ(screen.currentForeground(), scheme[ColourRole::Regular].foreground);
    EXPECT_EQ(screen.currentBackground(), scheme[ColourRole::Regular].background);
  }
}

}  // namespace
