#include "compare/analysis_menu.h"

#include <cmath>
#include <optional>
#include <string>

#include "compare/comparison_run.h"
#include "engine/number_text.h"
#include "files/file_prompt.h"
#include "files/plan_contents.h"
#include "files/plan_file.h"
#include "help/help_topics.h"
#include "help/messages.h"

namespace {

using R = ColourRole;

// The fields of ComparisonSetup that one plan's choice sets.
struct PlanChoice {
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
    switch (waitForKeyIn(console, "QqHh\r\n")) {
      case 'Q':
      case 'q':
        return false;
      case 'H':
      case 'h':
        showHelp(console, HelpTopic::UnsavedInputsCaution);
        break;
      default:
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
  struct CommandLine {
    std::string_view key;
    std::string_view text;
  };
  constexpr CommandLine COMMANDS[] = {
      {"A", "' to enter or change `PLAN A' filename."},
      {"B", "' to enter or change `PLAN B' filename."},
      {"O", "' to change Offset year for PLAN A."},
      {"H", "' for Help."},
      {"F", "' for oFFset year help."},
      {"G", "' to Go (start comparison analysis of the two loans)."},
      {"Q", "' to Quit to the main menu"},
  };
  for (const CommandLine& command : COMMANDS) {
    printLinePieces(
        console,
        {{R::Regular, " Type `"}, {R::MenuLetter, command.key}, {R::Regular, command.text}});
  }
}

// Reads the title and the loan length of the file named; false after the message of a file that
// cannot be opened or ends before them.
bool verifyPlanFile(Program& program, const std::string& answer, PlanChoice choice) {
  Console& console = program.console;
  std::string path = inDefaultPath(program.directories, answer);
  printLine(console);
  printLine(console, " Verifying file " + path);
  program.names.inputFileName = answer;
  std::optional<std::string> bytes = openFileBytes(program, path);
  if (!bytes) return false;
  PlanReading<PlanTitleAndLength> reading = readPlanTitleAndLength(*bytes);
  if (!planFileAccepted(program, reading.refusal)) return false;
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
  askFileName(program, prompt, answer, [&](const std::string& name) {
    return verifyPlanFile(program, name, choice) ? AfterName::Done : AfterName::AskAgain;
  });
}

void offsetPrompt(Program& program) {
  Console& console = program.console;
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

void sameFileRefusal(Console& console) {
  clearScreen(console);
  printTopMargin(console);
  bellLine(console);
  for (std::string_view line : message::SAME_PLAN_FILE) printLine(console, line);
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
    switch (waitForKeyIn(console, "YyNnHh\r\n")) {
      case 'Y':
      case 'y':
        return true;
      case 'H':
      case 'h':
        showHelp(console, HelpTopic::RemainingPrincipal);
        break;
      default:
        return false;
    }
  }
}

// Plain comparisons only: the choice of the plan whose tax bracket and inflation both plans
// use. False when the user quits without a run.
bool taxControlScreen(Program& program) {
  Console& console = program.console;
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
    char key = waitForKeyIn(console, !control ? "AaBbHhQq" : "AaBbHhQq\r");
    switch (key) {
      case '\r':
        return true;
      case 'A':
      case 'a':
        control = PlanLetter::A;
        break;
      case 'B':
      case 'b':
        control = PlanLetter::B;
        break;
      case 'H':
      case 'h':
        showHelp(console, HelpTopic::TaxControlPlan);
        break;
      default:  // Q or q
        return false;
    }
  }
}

Outcome startRun(Program& program) {
  ComparisonSetup& setup = program.comparison;
  if (setup.planAFileName.empty() || setup.planBFileName.empty()) {
    missingFileRefusal(program.console);
    return Outcome::Completed;
  }
  if (setup.planAFileName == setup.planBFileName) {
    sameFileRefusal(program.console);
    return Outcome::Completed;
  }
  setup.comparisonLength = comparisonLength(setup);
  if (setup.offsetYear == 0) {
    if (!taxControlScreen(program)) return Outcome::Completed;
    setup.controlPlan = *setup.taxControlPlan;
  } else {
    setup.controlPlan = PlanLetter::B;
    setup.useRemainingPrincipal = remainingPrincipalQuestion(program);
  }
  return runComparison(program);
}

}  // namespace

Outcome analysisMenu(Program& program) {
  ComparisonSetup& setup = program.comparison;
  for (;;) {
    if (program.flags.unsavedInputs && !cautionScreen(program)) return Outcome::Completed;
    drawMenu(program);
    switch (waitForKeyIn(program.console, "AaBbOoHhFfGgQq")) {
      case 'A':
      case 'a':
        planFilePrompt(program, {setup.planAFileName, setup.planATitle, setup.planALength});
        break;
      case 'B':
      case 'b':
        planFilePrompt(program, {setup.planBFileName, setup.planBTitle, setup.planBLength});
        break;
      case 'O':
      case 'o':
        offsetPrompt(program);
        break;
      case 'H':
      case 'h':
        showHelp(program.console, HelpTopic::AnalysisMenu);
        break;
      case 'F':
      case 'f':
        showHelp(program.console, HelpTopic::OffsetYear);
        break;
      case 'G':
      case 'g':
        if (startRun(program) == Outcome::BackToMenu) return Outcome::BackToMenu;
        break;
      default:  // Q or q
        return Outcome::Completed;
    }
  }
}
