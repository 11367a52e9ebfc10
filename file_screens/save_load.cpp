#include "file_screens/save_load.h"

#include <algorithm>
#include <cmath>

#include "file_screens/file_prompt.h"
#include "file_screens/plan_file.h"
#include "help/help_topics.h"

namespace {

// Fills one plan of the comparison selection with the file just saved.
void tagPlan(const Program& program, std::string& fileName, std::string& title,
             std::int16_t& length) {
  fileName = program.names.saveFileName;
  title = program.plan.planTitle;
  // Whole years, ties to even; a length from a damaged file is kept within 16 bits.
  length = static_cast<std::int16_t>(
      std::nearbyint(std::clamp(program.plan.loanYears, -32768.0f, 32767.0f)));
}

void tagQuestion(Program& program) {
  Console& console = program.console;
  for (;;) {
    clearScreen(console);
    printTopMargin(console);
    selectRole(console, ColourRole::Regular);
    printLine(console, " Do you want to tag this file for a later analysis comparison?");
    printLine(console);
    printLinePieces(console, {{ColourRole::Prompt, " Enter "},
                              {ColourRole::MenuLetter, "A"},
                              {ColourRole::Prompt, " to tag as PLAN A,"}});
    printLinePieces(console, {{ColourRole::Prompt, "       "},
                              {ColourRole::MenuLetter, "B"},
                              {ColourRole::Prompt, " to tag as PLAN B,"}});
    printLine(console);
    printLinePieces(console, {{ColourRole::Prompt, "       "},
                              {ColourRole::MenuLetter, "H"},
                              {ColourRole::Prompt, " for HELP,"}});
    printLine(console);
    printLinePieces(console, {{ColourRole::Prompt, "         or just hit the "},
                              {ColourRole::MenuLetter, "ENTER"},
                              {ColourRole::Prompt, " key to save the file without a tag."}});
    // The Prompt role stays in force while the question waits.
    char key = waitForKeyIn(console, "ABH\r");
    ComparisonSetup& comparison = program.comparison;
    switch (key) {
      case 'A':
        tagPlan(program, comparison.planAFileName, comparison.planATitle, comparison.planALength);
        break;
      case 'B':
        tagPlan(program, comparison.planBFileName, comparison.planBTitle, comparison.planBLength);
        break;
      case 'H':
        showHelp(console, HelpTopic::PlanTagAfterSave);
        continue;
      default:
        break;
    }
    selectRole(console, ColourRole::Regular);
    return;
  }
}

}  // namespace

void loadCommand(Program& program) {
  const FileNamePrompt prompt{
      .heading = {{{ColourRole::Prompt, " Enter input filename, "},
                   {ColourRole::MenuLetter, "Q"},
                   {ColourRole::Prompt, " to Quit, or hit "},
                   {ColourRole::MenuLetter, "ENTER"},
                   {ColourRole::Prompt, " for file list."}},
                  inputSpecChangeLine()},
      .note = "",
      .spec = FileSpec::Input,
      .freshScreenAfterSpecChange = false,  // the heading goes on the file spec prompt's margin
  };
  askFileName(program, prompt, program.names.inputFileName, [&](const std::string& name) {
    return readPlanFile(program, name, false) ? AfterName::Done : AfterName::AskAgain;
  });
}

void saveCommand(Program& program) {
  const FileNamePrompt prompt{
      .heading = {{{ColourRole::Prompt, " Enter a filename for saving current inputs, "},
                   {ColourRole::MenuLetter, "Q"},
                   {ColourRole::Prompt, " to Quit, or "},
                   {ColourRole::MenuLetter, "ENTER"},
                   {ColourRole::Prompt, " for file list."}},
                  inputSpecChangeLine()},
      .note = " Suggested (but not mandatory) file extension is .INP",
      .spec = FileSpec::Input,
      .freshScreenAfterSpecChange = true,
  };
  askFileName(program, prompt, program.names.saveFileName, [&](const std::string& name) {
    if (askOverwrite(program, name) == OverwriteAnswer::Quit) return AfterName::AskAgain;
    Console& console = program.console;
    printLine(console);
    printLine(console,
              " Saving input variables to disk file " + inDefaultPath(program.directories, name));
    if (!writePlanFile(program, name)) return AfterName::AskAgain;
    tagQuestion(program);
    return AfterName::Done;
  });
}
