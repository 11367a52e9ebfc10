/*
 * analysisMenu runs the menu from which two saved loan plans are compared. Each pass of its loop
 * warns of unsaved inputs, draws the current choices and runs the action of the key hit; an action
 * that returns a value ends the menu. The actions share program.comparison: A, B and O fill in the
 * files, titles, lengths and offset year, and G checks the files, settles which plan controls tax
 * and inflation, and hands over to runComparison.
 */
#include "compare/analysis_menu.h"

#include <cmath>
#include <optional>
#include <string>

#include "analysis/plan_contents.h"
#include "compare/comparison_run.h"
#include "console/menu_table.h"
#include "engine/number_text.h"
#include "file_screens/file_prompt.h"
#include "file_screens/plan_file.h"
#include "help/help_topics.h"
#include "help/messages.h"

namespace {

using R = ColourRole;

// The fields of ComparisonSetup that one plan's choice sets.
struct PlanChoice {
  // References into program.comparison: a PlanChoice is passed by value, yet a write through it
  // changes the setup itself, so that plans A and B can share one prompt.
  std::string& fileName;
  std::string& title;
  std::int16_t& length;
};

// A plain integer as a screen item: sign place, digits and a trailing blank.
std::string integerItem(std::int16_t value) {
  return plainText(value) + " ";
}

// False when the user goes back to the main menu to save the inputs.
bool cautionScreen(Program& program) {
  Console& console = program.console;
  // After the help the loop draws the whole screen again; the principal question and the tax
  // screen below work the same way.
  for (;;) {
    clearScreen(console);
    printTopMargin(console);
    selectRole(console, R::Title);
    printLine(console, " ***CAUTION***");
    printLine(console);
    selectRole(console, R::Regular);
    printLine(console, message::UNSAVED_INPUTS);
    printLine(console);
    printLinePieces(console, {{R::Regular, " If you want to return to the main menu to save it, "},
                              {R::Prompt, " hit "},
                              {R::MenuLetter, "Q"},
                              {R::Prompt, "."}});
    selectRole(console, R::Regular);
    printLine(console);
    printLinePieces(console, {{R::Regular, " Otherwise, "},
                              {R::Prompt, " hit "},
                              {R::MenuLetter, "ENTER"},
                              {R::Prompt, " to continue, or "},
                              {R::MenuLetter, "H"},
                              {R::Prompt, " for more information."}});
    selectRole(console, R::Regular);
    switch (waitForKeyIn(console, "QH\r\n")) {
      case 'Q':
        // The flag stays set, so the caution appears again the next time the menu is entered with
        // the inputs unsaved.
        return false;
      case 'H':
        showHelp(console, HelpTopic::UnsavedInputsCaution);
        break;
      default:
        // The menu loop tests this flag on each pass and would otherwise show the caution again
        // after every command.
        program.flags.unsavedInputs = false;
        return true;
    }
  }
}

void printPlanLines(Console& console, const std::string& label, const std::string& fileName,
                    const std::string& title) {
  printLinePieces(console, {{R::Regular, label}, {R::Selection, fileName}});
  printLinePieces(console, {{R::Regular, " "}, {R::Selection, title}});
  selectRole(console, R::Regular);
  printLine(console);
}

void printFileBlock(Program& program) {
  Console& console = program.console;
  const ComparisonSetup& setup = program.comparison;
  // Both names are shown under the current default path. verifyPlanFile stores a name without its
  // path, so a change of the default path changes both lines.
  const std::string& path = program.directories.defaultPath;
  selectRole(console, R::Regular);
  printLine(console);
  printLine(console, " Files currently specified for analysis:");
  printLine(console);
  printPlanLines(console, " PLAN A       Filename:  " + path, setup.planAFileName,
                 setup.planATitle);
  printPlanLines(console, " PLAN B       Filename:  " + path, setup.planBFileName,
                 setup.planBTitle);
}

// Reads the title and the loan length of the file named; false after the message of a file that
// cannot be opened or ends before them.
bool verifyPlanFile(Program& program, const std::string& answer, PlanChoice choice) {
  Console& console = program.console;
  std::string path = inDefaultPath(program.directories, answer);
  printLine(console);
  printLine(console, " Verifying file " + path);
  // Set before the file is opened, so it names the file tried even when the opening fails.
  program.names.inputFileName = answer;
  std::optional<std::string> bytes = openFileBytes(program, path);
  if (!bytes) return false;
  PlanReading<PlanTitleAndLength> reading = readPlanTitleAndLength(*bytes);
  if (!planFileAccepted(program, reading.refusal)) return false;
  // Name, title and length are written together, and only after both refusals are past, so a bad
  // file leaves the earlier choice whole and the three belong to one file.
  choice.fileName = answer;
  choice.title = reading.fields.planTitle;
  choice.length = reading.fields.loanYears;
  return true;
}

void planFilePrompt(Program& program, PlanChoice choice) {
  const FileNamePrompt prompt{
      .heading = {{{R::Prompt, " Enter an input filename, "},
                   {R::MenuLetter, "Q"},
                   {R::Prompt, " to Quit, or hit "},
                   {R::MenuLetter, "ENTER"},
                   {R::Prompt, " for list of current files."}},
                  inputSpecChangeLine()},
      .note = "",
      .spec = FileSpec::Input,
      .freshScreenAfterSpecChange = true,
  };
  std::string answer;
  // A file that fails its check is asked for again. If the user quits instead, nothing has been
  // written and the plan keeps its earlier file.
  askFileName(program, prompt, answer, [&](const std::string& name) {
    return verifyPlanFile(program, name, choice) ? AfterName::Done : AfterName::AskAgain;
  });
}

void offsetPrompt(Program& program) {
  Console& console = program.console;
  // Help leaves the inner loop, so that the screen is cleared and drawn anew, while a bad year
  // stays inside it, so that the message remains above the repeated prompt.
  for (;;) {
    clearScreen(console);
    printTopMargin(console);
    for (;;) {
      printPieces(console, {{R::Prompt, " Enter OFFSET year to apply to PLAN A (or "},
                            {R::MenuLetter, "H"},
                            {R::Prompt, " for help)   "},
                            {R::Selection, ""}});
      std::string answer = readLineAnswer(console);
      selectRole(console, R::Regular);
      if (isLetterAnswer(answer, 'H')) {
        showHelp(console, HelpTopic::OffsetYear);
        break;
      }
      float value = answerValue(answer);
      // Whole years from 0 up: 2.5 differs from its floor 2 and is refused, as is -1. This test
      // and the upper limit come before the cast, which would silently cut off a fraction and is
      // undefined for a float beyond the 16-bit range.
      if (value != std::floor(value) || value < 0) {
        printLine(console, message::OFFSET_RETRY);
      } else if (value > MAX_LOAN_YEARS) {
        printLine(console, message::maximumEntryLine());
      } else {
        program.comparison.offsetYear = static_cast<std::int16_t>(value);
        return;
      }
    }
  }
}

void missingFileRefusal(Console& console) {
  clearScreen(console);
  printTopMargin(console);
  bellLine(console);
  printLine(console, message::PLAN_FILE_MISSING);
  printLine(console);
  keyWaitPrompt(console);
}

// Refinance comparisons only: true when PLAN B is to start from PLAN A's remaining principal.
bool remainingPrincipalQuestion(Program& program) {
  Console& console = program.console;
  for (;;) {
    clearScreen(console);
    printTopMargin(console);
    selectRole(console, R::Regular);
    printLine(console, " Do you want to use the remaining principal from PLAN A for both loans?");
    printLine(console);
    printLine(console);
    selectRole(console, R::Prompt);
    printLine(console, " Hit . . .");
    selectRole(console, R::Regular);
    printLine(console);
    const std::string indent(11, ' ');
    printLinePieces(console,
                    {{R::Regular, indent}, {R::MenuLetter, "Y"}, {R::Regular, " for YES"}});
    printLine(console);
    printLinePieces(console, {{R::Regular, indent},
                              {R::MenuLetter, "N"},
                              {R::Regular, " or "},
                              {R::MenuLetter, "ENTER"},
                              {R::Regular, " to use PLAN B as is"}});
    printLine(console);
    printLinePieces(console,
                    {{R::Regular, indent}, {R::MenuLetter, "H"}, {R::Regular, " for HELP."}});
    printLine(console);
    switch (waitForKeyIn(console, "YNH\r\n")) {
      case 'Y':
        return true;
      case 'H':
        showHelp(console, HelpTopic::RemainingPrincipal);
        break;
      default:
        // N and ENTER both end here, so plan B keeps its own principal unless Y is hit.
        return false;
    }
  }
}

// Plain comparisons only: the choice of the plan whose tax bracket and inflation both plans
// use. False when the user quits without a run.
bool taxControlScreen(Program& program) {
  Console& console = program.console;
  // A reference to the setup's own field: a plan chosen here is still set if the user quits and
  // starts again, and the screen then opens in its second form, where ENTER is enough.
  std::optional<PlanLetter>& control = program.comparison.taxControlPlan;
  for (;;) {
    clearScreen(console);
    printTopMargin(console);
    printFileBlock(program);
    printTopMargin(console);
    if (!control) {
      selectRole(console, R::Prompt);
      printLine(console, " Please specify which Plan to control tax and inflation");
      selectRole(console, R::Regular);
      printLine(console);
      printLinePieces(console, {{R::Prompt, " Select "},
                                {R::MenuLetter, "A"},
                                {R::Prompt, " or "},
                                {R::MenuLetter, "B"},
                                {R::Prompt, ", "},
                                {R::MenuLetter, "H"},
                                {R::Prompt, " for Help, or "},
                                {R::MenuLetter, "Q"},
                                {R::Prompt, " to Quit"}});
      selectRole(console, R::Regular);
      printTopMargin(console);
    } else {
      printLinePieces(console, {{R::Regular, " Tax and inflation are currently set by "},
                                {R::Selection, std::string("Plan ") + letterOf(*control)}});
      selectRole(console, R::Regular);
      printLine(console);
      printLinePieces(console, {{R::Prompt, " Hit "},
                                {R::MenuLetter, "ENTER"},
                                {R::Prompt, " to start analysis, "},
                                {R::MenuLetter, "A"},
                                {R::Prompt, " or "},
                                {R::MenuLetter, "B"},
                                {R::Prompt, " to change, "},
                                {R::MenuLetter, "H"},
                                {R::Prompt, " for Help, or "},
                                {R::MenuLetter, "Q"},
                                {R::Prompt, " to Quit"}});
      selectRole(console, R::Regular);
    }
    // ENTER is accepted only once a plan is chosen. That is why a return of true means that
    // `control` has a value, which startRun relies on when it dereferences it. A and B only set
    // the choice and redraw, so a first run takes two keys, such as A and then ENTER.
    char key = waitForKeyIn(console, !control ? "ABHQ" : "ABHQ\r");
    switch (key) {
      case '\r':
        return true;
      case 'A':
        control = PlanLetter::A;
        break;
      case 'B':
        control = PlanLetter::B;
        break;
      case 'H':
        showHelp(console, HelpTopic::TaxControlPlan);
        break;
      default:  // Q
        return false;
    }
  }
}

Outcome startRun(Program& program) {
  ComparisonSetup& setup = program.comparison;
  // This test comes first because two names not yet chosen are both empty and so equal; the next
  // test would call them the same file.
  if (setup.planAFileName.empty() || setup.planBFileName.empty()) {
    missingFileRefusal(program.console);
    return Outcome::Completed;
  }
  if (setup.planAFileName == setup.planBFileName) {
    showRunRefusal(program.console, message::SAME_PLAN_FILE);
    return Outcome::Completed;
  }
  setup.comparisonLength = comparisonLength(setup);
  // Offset 0 is a plain comparison, where one plan's tax bracket and inflation must serve both and
  // the user says whose. Another offset is a refinance: plan B controls without a question, and
  // the user is asked about the principal instead.
  if (setup.offsetYear == 0) {
    if (!taxControlScreen(program)) return Outcome::Completed;
    setup.controlPlan = *setup.taxControlPlan;
  } else {
    setup.controlPlan = PlanLetter::B;
    setup.useRemainingPrincipal = remainingPrincipalQuestion(program);
  }
  return runComparison(program);
}

// A command's action; a value leaves the menu with that outcome.
using MenuAction = std::optional<Outcome> (*)(Program&);

std::optional<Outcome> choosePlanA(Program& program) {
  ComparisonSetup& setup = program.comparison;
  planFilePrompt(program, {setup.planAFileName, setup.planATitle, setup.planALength});
  return std::nullopt;
}

std::optional<Outcome> choosePlanB(Program& program) {
  ComparisonSetup& setup = program.comparison;
  planFilePrompt(program, {setup.planBFileName, setup.planBTitle, setup.planBLength});
  return std::nullopt;
}

std::optional<Outcome> chooseOffset(Program& program) {
  offsetPrompt(program);
  return std::nullopt;
}

// The topic is a template argument so that each instance is a plain function of the MenuAction
// type, which the constexpr table can hold as a pointer.
template <HelpTopic Topic>
std::optional<Outcome> help(Program& program) {
  showHelp(program.console, Topic);
  return std::nullopt;
}

std::optional<Outcome> go(Program& program) {
  // A run that was refused or quit comes back as Completed and keeps this menu open, so that value
  // is dropped here, whereas from quit it is what ends the menu.
  if (startRun(program) == Outcome::BackToMenu) return Outcome::BackToMenu;
  return std::nullopt;
}

std::optional<Outcome> quit(Program&) {
  return Outcome::Completed;
}

// Screen rows 16 to 22, each line " Type `" and the key.
constexpr MenuCommand<MenuAction> COMMANDS[] = {
    {16, 7, 'A', "' to enter or change `PLAN A' filename.", choosePlanA},
    {17, 7, 'B', "' to enter or change `PLAN B' filename.", choosePlanB},
    {18, 7, 'O', "' to change Offset year for PLAN A.", chooseOffset},
    {19, 7, 'H', "' for Help.", help<HelpTopic::AnalysisMenu>},
    {20, 7, 'F', "' for oFFset year help.", help<HelpTopic::OffsetYear>},
    {21, 7, 'G', "' to Go (start comparison analysis of the two loans).", go},
    {22, 7, 'Q', "' to Quit to the main menu", quit},
};

void drawMenu(Program& program) {
  Console& console = program.console;
  clearScreen(console);
  printTopMargin(console);
  selectRole(console, R::Regular);
  printLine(console, " AUTOMATIC COMPARISON ANALYSIS OF TWO LOAN PLANS (from input files)");
  printFileBlock(program);
  std::string offset = integerItem(program.comparison.offsetYear);
  printLinePieces(console, {{R::Regular, " OFFSET for PLAN A = "},
                            {R::Selection, offset},
                            {R::Regular, " year(s).  [Use for refinance comparison ONLY.]"}});
  printLine(console, " " + std::string(77, '-'));
  printLine(console);
  // The same table draws the lines here and finds the action for a key in analysisMenu, so a
  // command added to it is both shown and accepted.
  drawMenuCommands(console, COMMANDS, " Type `");
}

}  // namespace

Outcome analysisMenu(Program& program) {
  for (;;) {
    // Q on the caution leaves with the same outcome as Q in the menu, before the menu is drawn.
    if (program.flags.unsavedInputs && !cautionScreen(program)) return Outcome::Completed;
    // Drawn again after every command that stays in the menu, so a new file, title or offset shows
    // at once.
    drawMenu(program);
    if (std::optional<Outcome> outcome =
            waitForCommand(program.console, COMMANDS).action(program)) {
      return *outcome;
    }
  }
}
