/*
 * Drives analysisMenu with scripted keys, then checks the transcript, the colour roles of its
 * lines and the state left in Program. Every key must be queued before the call, because the menu
 * keeps reading until a command leaves it; a script that runs dry throws ScriptExhausted, which
 * the command letter test uses on purpose. Some tests loop over cases with a new console and
 * Program for each, so their counts start at zero. Others share the fixture's console between
 * cases and compare counts taken before and after a run. Plan files are written to the fixture's
 * directory.
 */
#include "compare/analysis_menu.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "file_screens/plan_file.h"
#include "files/real_file_system.h"
#include "files/real_processes.h"
#include "help/help_texts.h"
#include "testing/comparison_fixture.h"

namespace {

using R = ColourRole;

// Compares whole lines, not parts of them, so the text looked for must carry its leading blank and
// any path in full.
std::size_t countOf(const std::vector<std::string>& lines, std::string_view line) {
  return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

// Printed once each time the menu is drawn, so its count in a transcript tells how often the menu
// came up.
const std::string MENU_HEADING =
    " AUTOMATIC COMPARISON ANALYSIS OF TWO LOAN PLANS (from input files)";
// Only the first line of a longer message, which is enough to recognise it.
const std::string NOT_FOUND =
    " The specified path or filename does not exist, or else there are no files on";

// Adds to the comparison fixture the steps these tests share: taking help away, finding lines in
// the transcript and running the menu to the end of its script.
class AnalysisMenuTest : public ComparisonTest {
 protected:
  // The keys that take a help topic's screens away.
  void dismissHelp(HelpTopic topic) {
    // The key is queued, not acted on at once, so this call belongs in the script right after the
    // key that opens the topic. With one key too few, the help screen would swallow the next
    // command.
    screen.press("k");
    if (!helpText(topic).secondScreen.empty()) screen.press("k");
  }
  bool showedHelp(HelpTopic topic) const {
    // Looks for the last line of the first help screen, so a match means that screen was written
    // down to its end.
    return countOf(screen.transcript(), helpText(topic).firstScreen.back()) > 0;
  }
  std::size_t count(std::string_view line) const { return countOf(screen.transcript(), line); }
  // Gives the first match, or the transcript's size when the line is absent. Callers that use the
  // result as a position check it against the size first where a miss is likely.
  std::size_t indexOf(std::string_view line) const {
    const auto& lines = screen.transcript();
    return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
  }
  Outcome runMenu() {
    Outcome outcome = analysisMenu(program);
    // Keys left over mean that a screen closed too early or skipped a question, even if the rest
    // of the transcript looks right.
    EXPECT_EQ(screen.keysLeft(), 0u);
    return outcome;
  }
};

// The caution screen ignores unknown keys, goes on to the menu with ENTER and leaves with Q. Going
// on clears the unsaved flag; quitting keeps it, so that the inputs still count as unsaved in the
// main menu.
TEST_F(AnalysisMenuTest, CautionScreenWhenTheInputsAreUnsaved) {
  struct Case {
    const char* what;
    std::vector<std::string> keys;
    bool help;
    bool unsavedAfter;
    // How often each screen is drawn. For H the script is h, k, q: the caution, its help, the
    // caution again, then out, which makes two cautions and no menu.
    std::size_t cautions, menus;
  };
  const Case cases[] = {
      {"Q goes back to save", {"x", "Q"}, false, true, 1, 0},
      {"ENTER goes on", {"x", "\r", "q"}, false, false, 1, 1},
      {"line feed goes on", {"\n", "q"}, false, false, 1, 1},
      {"H explains, then asks again", {"h", "k", "q"}, true, true, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new console and Program for each case, so that neither the transcript nor a cleared
    // unsaved flag carries over to the next.
    MemoryConsole fresh;
    Console freshConsole{fresh};
    Program run{freshConsole, realFileSystem(), realProcesses()};
    run.console.scheme = distinctScheme();
    run.flags.unsavedInputs = true;
    for (const std::string& key : c.keys) fresh.press(key);
    EXPECT_EQ(analysisMenu(run), Outcome::Completed);
    EXPECT_EQ(fresh.keysLeft(), 0u);
    // The flag started as true, so false here can only come from the menu having accepted the
    // answer to go on.
    EXPECT_EQ(run.flags.unsavedInputs, c.unsavedAfter);
    EXPECT_EQ(countOf(fresh.transcript(), " ***CAUTION***"), c.cautions);
    EXPECT_EQ(countOf(fresh.transcript(), MENU_HEADING), c.menus);
    if (c.help) {
      EXPECT_EQ(
          countOf(fresh.transcript(), helpText(HelpTopic::UnsavedInputsCaution).firstScreen.back()),
          1u);
    }
  }
}

// Rows are counted from the heading, so a line added or dropped between it and a checked row makes
// the test fail.
TEST_F(AnalysisMenuTest, CautionScreenLines) {
  program.flags.unsavedInputs = true;
  // Q leaves from the caution screen itself, so the menu is never drawn and the caution is all
  // there is to look at.
  screen.type("Q");
  runMenu();
  std::size_t top = indexOf(" ***CAUTION***");
  EXPECT_EQ(piecesOf(top), (std::vector<RolePiece>{{R::Title, " ***CAUTION***"}}));
  EXPECT_EQ(screen.transcript()[top + 2], " New input data has been entered, but not saved.");
  EXPECT_EQ(
      piecesOf(top + 4),
      (std::vector<RolePiece>{{R::Regular, " If you want to return to the main menu to save it, "},
                              {R::Prompt, " hit "},
                              {R::MenuLetter, "Q"},
                              {R::Prompt, "."}}));
  EXPECT_EQ(piecesOf(top + 6), (std::vector<RolePiece>{{R::Regular, " Otherwise, "},
                                                       {R::Prompt, " hit "},
                                                       {R::MenuLetter, "ENTER"},
                                                       {R::Prompt, " to continue, or "},
                                                       {R::MenuLetter, "H"},
                                                       {R::Prompt, " for more information."}}));
}

// Only PLAN A is filled in, which shows both forms of the file block: a name with its title, and
// an empty choice.
TEST_F(AnalysisMenuTest, MenuShowsTheChoicesAndIgnoresOtherKeys) {
  ComparisonSetup& setup = program.comparison;
  setup.planAFileName = "LOAN1.INP";
  setup.planATitle = "First loan";
  setup.offsetYear = 5;
  screen.type("xZ9Q");
  EXPECT_EQ(runMenu(), Outcome::Completed);
  // The keys x, Z and 9 come before Q. One clear in all means that none of them made the menu draw
  // itself again.
  EXPECT_EQ(screen.clears(), 1);

  // The path already ends in its separator, since names are joined straight onto it below.
  const std::string& path = directory.path();
  // With no PLAN B chosen, its line ends after the bare directory path, and its title line holds a
  // single blank.
  std::vector<std::string> expected = {
      "",
      "",
      "",
      MENU_HEADING,
      "",
      " Files currently specified for analysis:",
      "",
      " PLAN A       Filename:  " + path + "LOAN1.INP",
      " First loan",
      "",
      " PLAN B       Filename:  " + path,
      " ",
      "",
      " OFFSET for PLAN A =  5  year(s).  [Use for refinance comparison ONLY.]",
      " " + std::string(77, '-'),
      "",
      " Type `A' to enter or change `PLAN A' filename.",
      " Type `B' to enter or change `PLAN B' filename.",
      " Type `O' to change Offset year for PLAN A.",
      " Type `H' for Help.",
      " Type `F' for oFFset year help.",
      " Type `G' to Go (start comparison analysis of the two loans).",
      " Type `Q' to Quit to the main menu",
  };
  EXPECT_EQ(screen.sinceLastClear(), expected);
  // Three empty lines stand above the heading, so this is the index of the screen's first row.
  // Adding a position in the expected list then gives the same row in the transcript: 7 is the
  // PLAN A line, 13 the OFFSET line and 21 the G command.
  std::size_t first = indexOf(MENU_HEADING) - 3;
  EXPECT_EQ(piecesOf(first + 7),
            (std::vector<RolePiece>{{R::Regular, " PLAN A       Filename:  " + path},
                                    {R::Selection, "LOAN1.INP"}}));
  EXPECT_EQ(piecesOf(first + 8),
            (std::vector<RolePiece>{{R::Regular, " "}, {R::Selection, "First loan"}}));
  // The highlighted piece is \" 5 \" with both blanks: a place for the sign before the number and
  // a blank after it.
  EXPECT_EQ(
      piecesOf(first + 13),
      (std::vector<RolePiece>{{R::Regular, " OFFSET for PLAN A = "},
                              {R::Selection, " 5 "},
                              {R::Regular, " year(s).  [Use for refinance comparison ONLY.]"}}));
  EXPECT_EQ(piecesOf(first + 21),
            (std::vector<RolePiece>{
                {R::Regular, " Type `"},
                {R::MenuLetter, "G"},
                {R::Regular, "' to Go (start comparison analysis of the two loans)."}}));
}

TEST_F(AnalysisMenuTest, HelpKeys) {
  screen.type("H");
  dismissHelp(HelpTopic::AnalysisMenu);
  screen.type("f");
  dismissHelp(HelpTopic::OffsetYear);
  screen.type("q");
  runMenu();
  EXPECT_TRUE(showedHelp(HelpTopic::AnalysisMenu));
  EXPECT_TRUE(showedHelp(HelpTopic::OffsetYear));
  // Three drawings of the menu: at the start, after the menu help and after the offset year help.
  EXPECT_EQ(count(MENU_HEADING), 3u);
}

// Each command, its letter typed in either case, known by a line its screen or its effect shows;
// Q alone goes back to the main menu.
TEST_F(AnalysisMenuTest, EveryCommandLetterCapitalAndSmallToWhatItOpens) {
  // One file serves both the A and the B case; each run loads it afresh into its own Program.
  savePlan("LOAN1.INP", fixedRatePlan("Thirty, fixed", 30, 100000, 10, 28, 4));
  struct Case {
    char key;
    // What is typed after the letter: the answer to the prompt it opens, or nothing where the
    // screen shows its text without one.
    std::string_view afterKey;
    std::string shown;  // empty: back to the main menu
  };
  const Case cases[] = {
      {'A', "LOAN1.INP\r", " PLAN A       Filename:  " + directory.path() + "LOAN1.INP"},
      {'B', "LOAN1.INP\r", " PLAN B       Filename:  " + directory.path() + "LOAN1.INP"},
      {'O', "4\r", " OFFSET for PLAN A =  4  year(s).  [Use for refinance comparison ONLY.]"},
      {'H', "", " The files that you have selected for PLAN A and PLAN B are shown.  (If a"},
      {'F', "", " OFFSET YEAR HELP"},
      {'G', "", " You have to specify a filename for both PLAN A and PLAN B to run a comparison."},
      {'Q', "", ""},
  };
  for (const Case& c : cases) {
    // Subtracting 'A' and adding 'a' turns the capital into its small letter, so each command is
    // tried twice, for example as 'G' and as 'g'.
    for (char typed : {c.key, static_cast<char>(c.key - 'A' + 'a')}) {
      SCOPED_TRACE(std::string("key ") + typed);
      MemoryConsole fresh;
      Console freshConsole{fresh};
      Program run{freshConsole, realFileSystem(), realProcesses()};
      // The new Program does not share the fixture's directories, so it has to be pointed at the
      // folder that holds LOAN1.INP.
      run.directories.defaultPath = directory.path();
      fresh.type(std::string(1, typed));
      fresh.type(c.afterKey);
      if (c.shown.empty()) {
        // The script holds nothing but the letter, so returning without an exception shows that Q
        // needs no further key.
        EXPECT_EQ(analysisMenu(run), Outcome::Completed);
        EXPECT_EQ(countOf(fresh.transcript(), MENU_HEADING), 1u);
      } else {
        // No key in these scripts leaves the menu, so the run ends when the next screen or prompt
        // asks for one more. The exception is the expected end; the console is declared outside
        // the call, so its transcript can still be read.
        EXPECT_THROW(analysisMenu(run), ScriptExhausted);
        EXPECT_EQ(countOf(fresh.transcript(), c.shown), 1u);
      }
    }
  }
}

TEST_F(AnalysisMenuTest, ChoosingAPlanFileReadsItsTitleAndLength) {
  // The length of 29.6 years is there to show that the menu keeps a whole number of years: 30 is
  // expected below, not 29.
  LoanPlan plan = fixedRatePlan("Thirty, fixed", 29.6f, 100000, 10, 28, 4);
  savePlan("LOAN1.INP", plan);
  screen.type("a");
  screen.typeLine("");  // the listing, then the prompt again below it
  screen.typeLine("LOAN1.INP");
  screen.type("Q");
  runMenu();

  const ComparisonSetup& setup = program.comparison;
  EXPECT_EQ(setup.planAFileName, "LOAN1.INP");
  EXPECT_EQ(setup.planATitle, "Thirty, fixed");
  EXPECT_EQ(setup.planALength, 30);
  EXPECT_EQ(program.names.inputFileName, "LOAN1.INP");
  EXPECT_TRUE(program.plan.planTitle.empty());  // the plan in memory is left alone
  std::size_t verifying = indexOf(" Verifying file " + directory.path() + "LOAN1.INP");
  ASSERT_LT(verifying, screen.transcript().size());
  // Two prompts: the first is answered with ENTER and brings the listing, the second takes the
  // file name.
  EXPECT_EQ(count(" (To change input file spec, enter *)."), 2u);
  // Counts back five rows from the verifying line to the prompt that was answered with the name,
  // not to the earlier one above the listing.
  EXPECT_EQ(piecesOf(verifying - 5),
            (std::vector<RolePiece>{{R::Prompt, " Enter an input filename, "},
                                    {R::MenuLetter, "Q"},
                                    {R::Prompt, " to Quit, or hit "},
                                    {R::MenuLetter, "ENTER"},
                                    {R::Prompt, " for list of current files."}}));
}

// ENTER lists the input specification; "*" changes it and the prompt comes back on a fresh
// screen of its own.
TEST_F(AnalysisMenuTest, PlanFilePromptListsAndChangesTheInputSpec) {
  // One file matches the input specification and one the output specification, so the listing
  // shows which of the two was used.
  directory.write("A.INP", "x");
  directory.write("B.PRN", "x");
  program.directories.inputFileSpec = "*.INP";
  program.directories.outputFileSpec = "*.PRN";
  screen.type("b");
  screen.typeLine("");
  screen.typeLine("*");
  screen.typeLine("*.NEW");
  screen.typeLine("q");
  screen.type("Q");
  runMenu();
  // The answer to \"*\" replaces the input specification only; the output specification below must
  // stay as it was.
  EXPECT_EQ(program.directories.inputFileSpec, "*.NEW");
  EXPECT_EQ(program.directories.outputFileSpec, "*.PRN");
  std::size_t listing = indexOf("Directory for . . . " + directory.path() + "*.INP");
  // The typed answer is part of the prompt's own line, so finding this line also shows that the
  // text was echoed there.
  std::size_t specAnswer = indexOf(" Enter new file specification here --->  *.NEW");
  ASSERT_LT(specAnswer, screen.transcript().size());
  ASSERT_LT(listing, specAnswer);
  const auto& lines = screen.transcript();
  // The search covers only the rows between the listing's heading and the new specification. A
  // result different from the end of that range means A.INP was listed; for B.PRN the result must
  // be the end itself.
  EXPECT_NE(std::find(lines.begin() + long(listing), lines.begin() + long(specAnswer), "A.INP"),
            lines.begin() + long(specAnswer));
  EXPECT_EQ(std::find(lines.begin() + long(listing), lines.begin() + long(specAnswer), "B.PRN"),
            lines.begin() + long(specAnswer));
  // The transcript records a clear as \"\\f\". The screen is cleared twice here, each time
  // followed by three empty lines, before the prompt appears again with the final q echoed behind
  // it.
  const std::vector<std::string> fresh = {
      "\f",
      "",
      "",
      "",
      "\f",
      "",
      "",
      "",
      " Enter an input filename, Q to Quit, or hit ENTER for list of current files.",
      " (To change input file spec, enter *).",
      "",
      " FILENAME (or Q or *) --->  q"};
  // The slice below would run past the end of a shorter transcript, so its length is checked
  // first.
  ASSERT_GE(lines.size(), specAnswer + 1 + fresh.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin() + long(specAnswer) + 1,
                                     lines.begin() + long(specAnswer + 1 + fresh.size())),
            fresh);
  // The rows above start one after the answer, and this prompt line is the tenth of them, hence
  // 10.
  EXPECT_EQ(piecesOf(specAnswer + 10),
            (std::vector<RolePiece>{{R::Prompt, " (To change input file spec, enter "},
                                    {R::MenuLetter, "*"},
                                    {R::Prompt, ")."}}));
}

// A file that cannot be opened, or that ends before its title and loan length: the message,
// the prompt again on a fresh screen, and the old choice kept.
TEST_F(AnalysisMenuTest, RefusedPlanFileKeepsTheOldChoice) {
  struct Case {
    const char* what;
    const char* bytes;  // nullptr: no such file; "fifo": a FIFO, which no one writes
    std::string message;
  };
  // Expected both for a file with no bytes and for one that holds a title but no loan length.
  const std::string endedEarly = " This file ended before all of the loan inputs were read.";
  const Case cases[] = {
      {"no such file", nullptr, NOT_FOUND},
      {"empty file", "", endedEarly},
      {"a title alone", "\"Only a title\"\r\n\x1A", endedEarly},
      {"a FIFO", "fifo", NOT_FOUND},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case uses the same name, so what the previous one left must go first; otherwise the
    // case without a file would find one.
    std::filesystem::remove(directory.file("BAD.INP"));
    if (c.bytes != nullptr && std::string_view(c.bytes) == "fifo") {
      // Opening a FIFO for reading normally blocks until a writer appears. None ever does here, so
      // the menu has to refuse the file without waiting, or the test would hang.
      ASSERT_EQ(::mkfifo(directory.file("BAD.INP").c_str(), 0600), 0);
    } else if (c.bytes != nullptr) {
      directory.write("BAD.INP", c.bytes);
    }
    ComparisonSetup& setup = program.comparison;
    // Set again for each case, with values that BAD.INP could not supply, so any part of the old
    // choice that was overwritten shows up below.
    setup.planBFileName = "OLD.INP";
    setup.planBTitle = "Old";
    setup.planBLength = 15;
    // The console is shared by all the cases, so the lines already printed are counted before the
    // run and only the increase is checked.
    std::size_t prompts = count(" (To change input file spec, enter *).");
    std::size_t messages = count(c.message);
    screen.type("B");
    screen.typeLine("BAD.INP");
    // Takes the message away. The prompt then returns and needs its own q before Q can leave the
    // menu.
    screen.press("x");
    screen.typeLine("q");
    screen.type("Q");
    runMenu();
    EXPECT_EQ(count(c.message), messages + 1);
    // Once for the name that was refused and once more after the message.
    EXPECT_EQ(count(" (To change input file spec, enter *)."), prompts + 2);
    EXPECT_EQ(setup.planBFileName, "OLD.INP");
    EXPECT_EQ(setup.planBTitle, "Old");
    EXPECT_EQ(setup.planBLength, 15);
  }
}

// The answer is read as a leading number: \"12 months\" gives 12, while \"twelve\" and an empty
// answer give 0 and are accepted. Fractions, negative numbers and anything above 60 are refused
// and asked again.
TEST_F(AnalysisMenuTest, OffsetAnswers) {
  struct Case {
    const char* answer;
    const char* refusal;  // nullptr: accepted
    std::int16_t offset;  // after the answer (7 follows a refusal)
  };
  const char* notWhole = "YEAR MUST BE A POSITIVE WHOLE NUMBER OR ZERO . . . RETRY";
  const Case cases[] = {
      {"2.5", notWhole, 7},
      {"-1", notWhole, 7},
      {"61", "MAXIMUM ENTRY = 60     RE-ENTER", 7},
      {"60", nullptr, 60},
      {"twelve", nullptr, 0},
      {"", nullptr, 0},
      {"12 months", nullptr, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("answer \"") + c.answer + "\"");
    MemoryConsole fresh;
    Console freshConsole{fresh};
    Program run{freshConsole, realFileSystem(), realProcesses()};
    run.console.scheme = distinctScheme();
    // Differs from every offset expected in the table, so an answer that was accepted but not
    // stored would be noticed.
    run.comparison.offsetYear = 3;
    fresh.type("O");
    fresh.typeLine(c.answer);
    // A refusal asks again, so the script needs a second answer; after an accepted one these keys
    // would go to the menu instead.
    if (c.refusal != nullptr) fresh.typeLine("7");
    fresh.type("Q");
    analysisMenu(run);
    EXPECT_EQ(fresh.keysLeft(), 0u);
    EXPECT_EQ(run.comparison.offsetYear, c.offset);
    std::vector<std::string> prompts;
    std::vector<std::string> lines = fresh.transcript();
    // Matches on the beginning of the line, because the answer stands at its end. The number of
    // lines found is the number of times the question was asked.
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].rfind(" Enter OFFSET year", 0) == 0) prompts.push_back(lines[i]);
    }
    const std::string prompt = " Enter OFFSET year to apply to PLAN A (or H for help)   ";
    std::vector<std::string> expected = {prompt + c.answer};
    if (c.refusal != nullptr) expected.push_back(prompt + "7");
    EXPECT_EQ(prompts, expected);
    if (c.refusal != nullptr) {
      auto at = std::find(lines.begin(), lines.end(), expected.front());
      ASSERT_NE(at, lines.end());
      // The refusal stands directly below the refused answer and the new prompt directly below
      // that, so the screen is not cleared between the two tries.
      EXPECT_EQ(*(at + 1), c.refusal);
      EXPECT_EQ(*(at + 2), expected.back());
    }
  }
}

// H at the question is not taken as an answer of zero: it shows the help and asks again.
TEST_F(AnalysisMenuTest, OffsetHelpThenAnswer) {
  screen.type("o");
  screen.typeLine("h");
  dismissHelp(HelpTopic::OffsetYear);
  screen.typeLine("4");
  screen.type("Q");
  runMenu();
  EXPECT_TRUE(showedHelp(HelpTopic::OffsetYear));
  EXPECT_EQ(program.comparison.offsetYear, 4);
  // The first prompt line ends in the typed h, so this text finds the second one, where the
  // accepted answer has a role of its own.
  EXPECT_EQ(piecesOf(indexOf(" Enter OFFSET year to apply to PLAN A (or H for help)   4")),
            (std::vector<RolePiece>{{R::Prompt, " Enter OFFSET year to apply to PLAN A (or "},
                                    {R::MenuLetter, "H"},
                                    {R::Prompt, " for help)   "},
                                    {R::Selection, "4"}}));
}

// G refuses to run while either name is empty or both are equal, with a bell and a message.
// Otherwise it goes on to the tax and inflation screen.
TEST_F(AnalysisMenuTest, ChecksBeforeARun) {
  struct Case {
    const char *planA, *planB;
    std::vector<std::string> refusal;  // empty: the tax and inflation screen follows
  };
  // The same message whichever of the two names is missing.
  const std::vector<std::string> missing = {
      " You have to specify a filename for both PLAN A and PLAN B to run a comparison."};
  const std::vector<std::string> same = {
      " You must specify different filenames for PLAN A and PLAN B",
      " in order to run a comparison."};
  const Case cases[] = {
      {"LOAN1.INP", "", missing},
      {"", "LOAN1.INP", missing},
      {"LOAN1.INP", "LOAN1.INP", same},
      {"LOAN1.INP", "loan1.inp", {}},  // names are compared as typed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.planA) + " and " + c.planB);
    MemoryConsole fresh;
    Console freshConsole{fresh};
    Program run{freshConsole, realFileSystem(), realProcesses()};
    run.console.scheme = distinctScheme();
    run.comparison.planAFileName = c.planA;
    run.comparison.planBFileName = c.planB;
    fresh.type("G");
    // With an accepted pair, Q leaves the tax and inflation screen. With a refused one, any key
    // takes the message away. The next Q quits the menu in both cases.
    fresh.press(c.refusal.empty() ? "Q" : "x");
    fresh.type("Q");
    EXPECT_EQ(analysisMenu(run), Outcome::Completed);
    EXPECT_EQ(fresh.keysLeft(), 0u);
    const std::vector<std::string>& lines = fresh.transcript();
    if (c.refusal.empty()) {
      EXPECT_EQ(fresh.bells(), 0);
      // No file was saved for these names, so this screen must come up before either plan is
      // loaded.
      EXPECT_EQ(countOf(lines, " Please specify which Plan to control tax and inflation"), 1u);
      continue;
    }
    EXPECT_EQ(fresh.bells(), 1);
    auto refusal = std::find(lines.begin(), lines.end(), c.refusal.front());
    auto size = static_cast<std::ptrdiff_t>(c.refusal.size());
    ASSERT_LE(refusal + size, lines.end());
    EXPECT_EQ(std::vector<std::string>(refusal, refusal + size), c.refusal);
    // Once before G and once after the message, so a refusal returns to the menu.
    EXPECT_EQ(countOf(lines, MENU_HEADING), 2u);
  }
}

// The script in order: G opens the screen, ENTER and x are ignored, a picks Plan A, h and k show
// and remove the help, ENTER runs the comparison and Q leaves its output screen. Then g opens the
// screen again, q leaves it and Q quits the menu.
TEST_F(AnalysisMenuTest, TaxAndInflationScreenChoosesTheControllingPlanAndRemembersIt) {
  choosePlans(fixedRatePlan("Plan A", 15, 50000, 8, 28, 4),
              fixedRatePlan("Plan B", 30, 100000, 10, 33, 3));
  // ENTER and other keys do nothing before a plan is chosen; after the run, the next plain
  // comparison starts from the remembered choice.
  for (const char* key : {"G", "\r", "x", "a", "h", "k", "\r", "Q", "g", "q", "Q"}) {
    screen.press(key);
  }

  EXPECT_EQ(runMenu(), Outcome::Completed);
  const ComparisonSetup& setup = program.comparison;
  EXPECT_EQ(setup.taxControlPlan, PlanLetter::A);
  EXPECT_EQ(setup.controlPlan, PlanLetter::A);
  // The loans run 15 and 30 years, and the comparison covers the longer one.
  EXPECT_EQ(setup.comparisonLength, 30);
  EXPECT_TRUE(showedHelp(HelpTopic::TaxControlPlan));
  EXPECT_EQ(count(" Loading " + directory.path() + "A.INP into memory."), 1u);
  EXPECT_EQ(count(" YOUR LOAN COMPARISON ANALYSIS IS READY."), 1u);
  // Shown once only: the ignored keys do not draw it again, and after a choice the other wording
  // takes its place.
  EXPECT_EQ(count(" Please specify which Plan to control tax and inflation"), 1u);
  // Three times: after the choice, after the help and when the screen is opened for the second
  // time with the remembered plan.
  EXPECT_EQ(count(" Tax and inflation are currently set by Plan A"), 3u);

  std::size_t select = indexOf(" Please specify which Plan to control tax and inflation");
  EXPECT_EQ(piecesOf(select + 2), (std::vector<RolePiece>{{R::Prompt, " Select "},
                                                          {R::MenuLetter, "A"},
                                                          {R::Prompt, " or "},
                                                          {R::MenuLetter, "B"},
                                                          {R::Prompt, ", "},
                                                          {R::MenuLetter, "H"},
                                                          {R::Prompt, " for Help, or "},
                                                          {R::MenuLetter, "Q"},
                                                          {R::Prompt, " to Quit"}}));
  std::size_t chosen = indexOf(" Tax and inflation are currently set by Plan A");
  EXPECT_EQ(piecesOf(chosen),
            (std::vector<RolePiece>{{R::Regular, " Tax and inflation are currently set by "},
                                    {R::Selection, "Plan A"}}));
  EXPECT_EQ(screen.transcript()[chosen + 2],
            " Hit ENTER to start analysis, A or B to change, H for Help, or Q to Quit");
  // The file block stands above the question.
  EXPECT_EQ(screen.transcript()[select - 9],
            " PLAN A       Filename:  " + directory.path() + "A.INP");
}

// An OFFSET year other than zero makes this a refinance comparison, which asks about the remaining
// principal. Y accepts it; N and ENTER both decline.
TEST_F(AnalysisMenuTest, RemainingPrincipalQuestionOfARefinanceComparison) {
  LoanPlan current = fixedRatePlan("Current", 30, 100000, 10, 28, 4);
  LoanPlan newLoan = fixedRatePlan("New", 25, 95000, 8, 33, 3);
  struct Case {
    std::vector<std::string> keys;
    bool useRemaining;
  };
  const Case cases[] = {
      {{"x", "h", "k", "Y"}, true},
      {{"\r"}, false},
      {{"n"}, false},
  };
  for (const Case& c : cases) {
    choosePlans(current, newLoan);
    program.comparison.offsetYear = 5;
    program.comparison.taxControlPlan = PlanLetter::A;
    // Starts as the opposite of the expected answer, so the test passes only if the key really set
    // it.
    program.comparison.useRemainingPrincipal = !c.useRemaining;
    std::size_t questions =
        count(" Do you want to use the remaining principal from PLAN A for both loans?");
    screen.type("G");
    for (const std::string& key : c.keys) screen.press(key);
    screen.type("QQ");  // the output screen, then the menu
    runMenu();
    EXPECT_EQ(program.comparison.useRemainingPrincipal, c.useRemaining);
    // Plan B controls the run here although Plan A was the remembered choice, and that choice is
    // left in place for the next plain comparison.
    EXPECT_EQ(program.comparison.controlPlan, PlanLetter::B);
    EXPECT_EQ(program.comparison.taxControlPlan, PlanLetter::A);
    // The case with several keys goes through the help and so sees the question twice; x alone
    // does not repeat it.
    EXPECT_EQ(count(" Do you want to use the remaining principal from PLAN A for both loans?"),
              questions + (c.keys.size() > 1 ? 2 : 1));
  }
  std::size_t question =
      indexOf(" Do you want to use the remaining principal from PLAN A for both loans?");
  EXPECT_EQ(piecesOf(question + 7), (std::vector<RolePiece>{{R::Regular, "           "},
                                                            {R::MenuLetter, "N"},
                                                            {R::Regular, " or "},
                                                            {R::MenuLetter, "ENTER"},
                                                            {R::Regular, " to use PLAN B as is"}}));
}

// An interest rate of zero in Plan A makes the calculation fail once the run has been started with
// Plan B in control.
TEST_F(AnalysisMenuTest, CalculationErrorLeavesTheAnalyzer) {
  choosePlans(fixedRatePlan("No interest", 15, 50000, 0, 28, 4),
              fixedRatePlan("Plan B", 30, 100000, 10, 33, 3));
  screen.type("Gb\r");
  screen.press("x");  // the calculation error screen
  // The script holds no Q after the error screen, so the analyzer must return by itself instead of
  // drawing its menu again.
  EXPECT_EQ(runMenu(), Outcome::BackToMenu);
  EXPECT_EQ(count(" An ERROR has occurred in the calculations section."), 1u);
}

}  // namespace
