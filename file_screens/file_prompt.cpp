/*
 * Runs the file name prompt as a loop that its callers steer, and asks before an existing file is
 * replaced. askFileName prints the caller's heading and note, reads a line and sorts it into one
 * of four cases. Listing and changing the file spec are handled inside the loop, while a name goes
 * to the caller's handler, whose result ends the loop or restarts it on a cleared screen.
 * askOverwrite is not part of the loop; a handler calls it for a name that is about to be written.
 */
#include "file_screens/file_prompt.h"

#include <fcntl.h>

#include "file_screens/directory.h"
#include "help/messages.h"

namespace {

// What a file name answer asks for, compared as a whole and exactly.
enum class NameAnswer { List, Quit, ChangeSpec, Name };

// Nothing is trimmed, so " q" and "q " are names and do not quit.
NameAnswer classifyNameAnswer(const std::string& answer) {
  if (answer.empty()) return NameAnswer::List;
  if (answer == "Q" || answer == "q") return NameAnswer::Quit;
  if (answer == "*") return NameAnswer::ChangeSpec;
  return NameAnswer::Name;
}

void printPromptLine(Console& console, const PromptLine& line) {
  for (const Piece& piece : line) {
    selectRole(console, piece.role);
    print(console, piece.text);
  }
  printLine(console);
}

// " FILENAME (or Q or *) --->  " in the role in force, the answer typed in Selection, then
// Regular.
std::string readFileNameAnswer(Console& console) {
  print(console, " FILENAME (or Q or *) --->  ");
  selectRole(console, ColourRole::Selection);
  std::string answer = readWholeLine(console);
  selectRole(console, ColourRole::Regular);
  return answer;
}

}  // namespace

PromptLine inputSpecChangeLine() {
  return {{ColourRole::Prompt, " (To change input file spec, enter "},
          {ColourRole::MenuLetter, "*"},
          {ColourRole::Prompt, ")."}};
}

void askFileName(Program& program, const FileNamePrompt& prompt, std::string& answer,
                 const NameHandler& onName) {
  Console& console = program.console;
  const DirectorySettings& settings = program.directories;
  bool input = prompt.spec == FileSpec::Input;
  // The outer loop clears the screen, the inner one repeats the heading below whatever is there.
  // Setting freshScreen is the only way from the inner loop back to the outer one.
  for (;;) {
    clearScreen(console);
    printTopMargin(console);
    bool freshScreen = false;
    while (!freshScreen) {
      for (const PromptLine& line : prompt.heading) printPromptLine(console, line);
      selectRole(console, ColourRole::Regular);
      printLine(console);
      if (!prompt.note.empty()) printLine(console, prompt.note);
      // This writes straight into the caller's string, so after quitting it holds "q" or "Q" and
      // the earlier name is gone.
      answer = readFileNameAnswer(console);
      switch (classifyNameAnswer(answer)) {
        case NameAnswer::List:
          listFiles(program, settings.defaultPath,
                    input ? settings.inputFileSpec : settings.outputFileSpec);
          break;
        case NameAnswer::Quit:
          return;
        case NameAnswer::ChangeSpec:
          if (input) {
            inputSpecPrompt(program);
          } else {
            outputSpecPrompt(program);
          }
          selectRole(console, ColourRole::Regular);
          freshScreen = prompt.freshScreenAfterSpecChange;
          break;
        case NameAnswer::Name:
          if (onName(answer) == AfterName::Done) return;
          freshScreen = true;
          break;
      }
    }
  }
}

OverwriteAnswer askOverwrite(Program& program, const std::string& fileName) {
  std::string fullPath = inDefaultPath(program.directories, fileName);
  // The quiet existence test: a file that does not open is simply not there.
  FileSystem& files = program.fileSystem;
  int descriptor = -1;
  // O_NONBLOCK keeps the test from waiting on a named pipe without a writer, and O_NOCTTY keeps a
  // terminal from becoming the controlling one.
  if (files.open(fullPath, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0, descriptor) != 0) {
    return OverwriteAnswer::Replace;
  }
  // Only the success of the opening matters, so the descriptor is not held while the user decides.
  files.close(descriptor);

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
  return waitForKeyIn(console, "QR") == 'R' ? OverwriteAnswer::Replace : OverwriteAnswer::Quit;
}
