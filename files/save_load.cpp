/*
 * Runs the screens that load a plan, save it and tag it for a comparison. loadCommand and
 * saveCommand have the same shape: the outer loop draws a fresh screen, and the inner one asks for
 * a name until an answer ends the command or calls for a fresh screen. A name given for saving
 * passes askOverwrite and then writePlanFile, and only a successful write leads to tagQuestion.
 * That may copy the file's name, title and length into program.comparison. The answers are kept in
 * program.names, where later steps read them.
 */
#include "files/save_load.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "files/directory.h"
#include "files/file_prompt.h"
#include "files/plan_file.h"
#include "help/help_topics.h"
#include "help/messages.h"

namespace {

// Fills one plan of the comparison selection with the file just saved.
void tagPlan(const Program& program, std::string& fileName, std::string& title,
             std::int16_t& length) {
  // saveFileName must still hold the name just written, so this runs before another name is asked
  // for. The length is clamped before the cast, because converting a float outside the 16-bit
  // range is undefined: 12.5 years gives 12, 13.5 gives 14 and 40000 gives 32767.
  fileName = program.names.saveFileName;
  title = program.plan.planTitle;
  // Whole years, ties to even; a length from a damaged file is kept within 16 bits.
  length = static_cast<std::int16_t>(
      std::nearbyint(std::clamp(program.plan.loanYears, -32768.0f, 32767.0f)));
}

void tagQuestion(Program& program) {
  Console& console = program.console;
  // Only the help key leads to another round; A, B and ENTER all end the question.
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
    char key = waitForKeyIn(console, "AaBbHh\r");
    ComparisonSetup& comparison = program.comparison;
    switch (key) {
      case 'A':
      case 'a':
        tagPlan(program, comparison.planAFileName, comparison.planATitle, comparison.planALength);
        break;
      case 'B':
      case 'b':
        tagPlan(program, comparison.planBFileName, comparison.planBTitle, comparison.planBLength);
        break;
      case 'H':
      case 'h':
        showHelp(console, HelpTopic::T14SaveTag);
        // This continues the for loop, not the switch, so the question is drawn again after the
        // help.
        continue;
      // ENTER comes here and leaves both earlier tags as they were.
      default:
        break;
    }
    selectRole(console, ColourRole::Regular);
    return;
  }
}

}  // namespace

OverwriteAnswer askOverwrite(Program& program, const std::string& fileName) {
  // The parts are simply joined, so a default path that is not empty has to end in "/". O_NONBLOCK
  // in the open below keeps a fifo without a writer from holding up the program.
  std::string fullPath = program.directories.defaultPath + fileName;
  // The quiet existence test: a file that does not open is simply not there.
  int descriptor = ::open(fullPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  // Replace also stands for a name that is free: the save goes on without a question.
  if (descriptor < 0) return OverwriteAnswer::Replace;
  ::close(descriptor);

  Console& console = program.console;
  printLine(console);
  selectRole(console, ColourRole::Prompt);
  printLine(console, message::FILE_EXISTS);
  printLinePieces(console, {{ColourRole::Prompt, " Hit "},
                            {ColourRole::MenuLetter, "Q"},
                            {ColourRole::Prompt, " to Quit, "},
                            {ColourRole::MenuLetter, "R"},
                            {ColourRole::Prompt, " to Replace."}});
  selectRole(console, ColourRole::Regular);
  char key = waitForKeyIn(console, "QqRr");
  // Anything but R counts as Quit, so a file is replaced only on an explicit answer.
  return key == 'R' || key == 'r' ? OverwriteAnswer::Replace : OverwriteAnswer::Quit;
}

void loadCommand(Program& program) {
  Console& console = program.console;
  const DirectorySettings& settings = program.directories;
  for (;;) {
    clearScreen(console);
    printTopMargin(console);
    // While this stays false the prompt is repeated without clearing the screen first, as after a
    // file list or a changed file spec.
    bool freshScreen = false;
    while (!freshScreen) {
      printLinePieces(console, {{ColourRole::Prompt, " Enter input filename, "},
                                {ColourRole::MenuLetter, "Q"},
                                {ColourRole::Prompt, " to Quit, or hit "},
                                {ColourRole::MenuLetter, "ENTER"},
                                {ColourRole::Prompt, " for file list."}});
      inputSpecChangeLine(console);
      selectRole(console, ColourRole::Regular);
      printLine(console);
      // Stored before it is classified, so the earlier input name is gone even when the answer is
      // Q or asks for the list.
      program.names.inputFileName = readFileNameAnswer(console);
      switch (classifyNameAnswer(program.names.inputFileName)) {
        case NameAnswer::List:
          listFiles(program, settings.defaultPath, settings.inputFileSpec);
          break;
        case NameAnswer::Quit:
          return;
        case NameAnswer::ChangeSpec:
          inputSpecPrompt(program);
          selectRole(console, ColourRole::Regular);
          break;
        case NameAnswer::Name:
          // Only a plan that was read ends the command. After a failure the name is asked for
          // again on a fresh screen.
          if (readPlanFile(program, program.names.inputFileName, false)) return;
          freshScreen = true;
          break;
      }
    }
  }
}

void saveCommand(Program& program) {
  Console& console = program.console;
  const DirectorySettings& settings = program.directories;
  for (;;) {
    clearScreen(console);
    printTopMargin(console);
    bool freshScreen = false;
    while (!freshScreen) {
      printLinePieces(console,
                      {{ColourRole::Prompt, " Enter a filename for saving current inputs, "},
                       {ColourRole::MenuLetter, "Q"},
                       {ColourRole::Prompt, " to Quit, or "},
                       {ColourRole::MenuLetter, "ENTER"},
                       {ColourRole::Prompt, " for file list."}});
      inputSpecChangeLine(console);
      selectRole(console, ColourRole::Regular);
      printLine(console);
      printLine(console, " Suggested (but not mandatory) file extension is .INP");
      // A reference into program.names: the answer stored through it is what tagPlan later reads
      // as saveFileName.
      std::string& name = program.names.saveFileName;
      name = readFileNameAnswer(console);
      switch (classifyNameAnswer(name)) {
        case NameAnswer::List:
          listFiles(program, settings.defaultPath, settings.inputFileSpec);
          break;
        case NameAnswer::Quit:
          return;
        case NameAnswer::ChangeSpec:
          inputSpecPrompt(program);
          selectRole(console, ColourRole::Regular);
          // Unlike in loadCommand, a changed file spec starts a fresh screen here.
          freshScreen = true;
          break;
        case NameAnswer::Name:
          // Set before the checks below, whose `break` leaves only the switch. A refused overwrite
          // and a failed write thus both end the inner loop and ask for a name on a fresh screen.
          freshScreen = true;
          if (askOverwrite(program, name) == OverwriteAnswer::Quit) break;
          printLine(console);
          printLine(console, " Saving input variables to disk file " + settings.defaultPath + name);
          // A plan that was not written must not be tagged, as the comparison would then name a
          // file without these inputs.
          if (!writePlanFile(program, name)) break;
          tagQuestion(program);
          return;
      }
    }
  }
}
