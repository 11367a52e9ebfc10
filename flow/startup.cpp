/*
 * Draws the text screens a run opens with and turns one key press into the choice between data
 * entry and the main menu. startUp drives the rest: it resets flags left from before, shows the
 * banner, asks on the welcome screen and adds the introduction when the answer is DataEntry. The
 * welcome screen marks the inputs unsaved in the Program it is given, so that reset has to come
 * before it. Each screen leaves a cleared console behind, and the welcome screen relies on this:
 * it starts with a margin and no clear.
 */
#include "flow/startup.h"

#include "engine/version.h"

namespace {

constexpr const char* BANNER_TEXT[] = {
    "",
    "                . . . a mortgage cost analysis tool.",
    "",
    "Gives you a fighting chance against the banks, by computing the real cost of",
    "both simple and complex mortgage plans.  It even accounts for the effects of",
    "tax deductions and inflation, important factors which are overlooked by other",
    "mortgage analysis computer programs.  LENDAXIS will also show you if you can",
    "save money by refinancing an existing mortgage when interest rates drop.",
    "",
    "LENDAXIS is offered to you for evaluation.  If you find it useful and decide",
    "to keep using it, please support its development by registering your copy.",
    "",
    "Additional information, along with detailed documentation, is provided in",
    "the file LENDAXIS.DOC that comes with the program.",
    "",
    "Registered users receive the latest version, notice of new releases and",
    "answers to their questions by mail.  You are welcome to pass unchanged copies",
    "of LENDAXIS on to friends and colleagues, so that they can try it too.",
    "",
    "Thank you for supporting LENDAXIS and the further work on it.",
};

// Each row has six slots, the length of the longest paragraph. The three-line rows leave their
// last three slots null, and introductionScreen skips those.
constexpr const char* INTRODUCTION_PARAGRAPHS[][6] = {
    {" LENDAXIS calculates the net cost of a mortgage loan plan, taking into",
     " consideration fees, points, loan interest, income tax benefits, and ",
     " inflation.  It then summarizes the results as output.  By running this",
     " calculation for each mortgage plan you are considering, you can directly",
     " compare the true cost of the loans.  LENDAXIS can also help you make",
     " decisions about whether or not to refinance an existing mortgage."},
    {" LENDAXIS also includes an automatic loan analyzer that will perform much",
     " of the work for you.  To use this feature, you must first save the inputs for",
     " each loan plan in a disk file.  See the documentation for more information."},
    {" The next screen will begin prompting you for information about the first loan",
     " that you want to analyze.  In general, typing the letter H followed by the",
     " ENTER key or a carriage return <cr> will display additional online help."},
    {" If you think that you made an error when entering data, continue on, since",
     " you will be given an opportunity to review and correct your inputs before",
     " the calculations are actually run."},
};

}  // namespace

void showOpeningBanner(Console& console) {
  selectRole(console, ColourRole::Regular);
  clearScreen(console);
  // The empty Regular piece prints nothing but leaves the console in that role, so the printLine
  // calls below, which name no role, don't come out as Title. LENDAXIS_VERSION is joined to the
  // text around it at compile time and so has to be a string literal.
  printLinePieces(
      console, {{ColourRole::Title,
                 " L E N D A X I S                                Version " LENDAXIS_VERSION "   "},
                {ColourRole::Regular, ""}});
  for (const char* line : BANNER_TEXT) printLine(console, line);
  keyWaitPrompt(console);
}

StartChoice welcomeScreen(Program& program) {
  Console& console = program.console;
  printTopMargin(console);
  printLinePieces(console,
                  {{ColourRole::Title, " WELCOME TO LENDAXIS"}, {ColourRole::Regular, ""}});
  printLine(console);
  printLine(console);
  printLinePieces(console,
                  {{ColourRole::Prompt, " Hit `"},
                   {ColourRole::MenuLetter, "G"},
                   {ColourRole::Prompt,
                    "' to Go through the data entry screens to load a complete loan plan."}});
  // The line above ended in the Prompt role, and printLine keeps whatever role is current.
  selectRole(console, ColourRole::Regular);
  printLine(console);
  printLine(console, " (This is recommended if you are unfamiliar with LENDAXIS).");
  printLine(console);
  printLine(console);
  printLine(console,
            " Experienced users who wish to load the data from an existing input file can");
  printLinePieces(console, {{ColourRole::Regular, " go immediately to the main menu by hitting "},
                            {ColourRole::MenuLetter, "ENTER"},
                            {ColourRole::Regular, "."}});
  // Returns only for one of these keys. A small g comes back as G, so the comparisons below need
  // only the capital; \r and \n both lead to the main menu.
  char key = waitForKeyIn(console, "G\r\n");
  // ENTER leaves the flag alone, so one already set would survive it here; startUp clears it
  // first.
  if (key == 'G') program.flags.unsavedInputs = 1;
  clearScreen(console);
  return key == 'G' ? StartChoice::DataEntry : StartChoice::MainMenu;
}

void introductionScreen(Console& console) {
  clearScreen(console);
  printLine(console);
  printLinePieces(console, {{ColourRole::Title, " INTRODUCTION"}, {ColourRole::Regular, ""}});
  for (const auto& paragraph : INTRODUCTION_PARAGRAPHS) {
    printLine(console);
    for (const char* line : paragraph) {
      if (line != nullptr) printLine(console, line);
    }
  }
  // keyWaitPrompt prints an empty line of its own too, so two separate the last paragraph from the
  // prompt.
  printLine(console);
  keyWaitPrompt(console);
}

StartChoice startUp(Program& program) {
  program.flags.unsavedInputs = false;
  program.adjustments.applyCarriedDeduction = false;
  program.refinance.leftoverPointsNote = false;
  showOpeningBanner(program.console);
  program.flags.returnToMenu = false;
  StartChoice choice = welcomeScreen(program);
  if (choice == StartChoice::DataEntry) introductionScreen(program.console);
  return choice;
}
