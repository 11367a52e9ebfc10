#include "files/output_file.h"

#include "engine/loan_report.h"
#include "files/directory.h"
#include "files/error_trap.h"
#include "files/file_prompt.h"
#include "files/save_load.h"

void TextFileSink::line(std::string_view text, ReportStyle) {
  if (int error = file_.writeLine(text); error != 0) {
    generalTrap(program_, errorNumberForHost(error));
  }
}

std::optional<TextFileWriter> chooseOutputFile(Program& program, OverwriteQuit onQuit) {
  Console& console = program.console;
  const DirectorySettings& settings = program.directories;
  std::string& name = program.names.outputFileName;
  for (;;) {
    clearScreen(console);
    printTopMargin(console);
    bool freshScreen = false;
    while (!freshScreen) {
      printLinePieces(console, {{ColourRole::Prompt,
                                 " Enter a filename to save output results to a text file, "},
                                {ColourRole::MenuLetter, "Q"},
                                {ColourRole::Prompt, " to Quit,"}});
      printLinePieces(
          console,
          {{ColourRole::Prompt, " or "},
           {ColourRole::MenuLetter, "ENTER"},
           {ColourRole::Prompt, " for list of current files.  (To change output file spec, enter "},
           {ColourRole::MenuLetter, "*"},
           {ColourRole::Prompt, ")."}});
      selectRole(console, ColourRole::Regular);
      printLine(console);
      name = readFileNameAnswer(console);
      switch (classifyNameAnswer(name)) {
        case NameAnswer::List:
          listFiles(program, settings.defaultPath, settings.outputFileSpec);
          break;
        case NameAnswer::Quit:
          return std::nullopt;
        case NameAnswer::ChangeSpec:
          outputSpecPrompt(program);
          selectRole(console, ColourRole::Regular);
          freshScreen = true;
          break;
        case NameAnswer::Name: {
          freshScreen = true;
          if (askOverwrite(program, name) == OverwriteAnswer::Quit) {
            if (onQuit == OverwriteQuit::GiveUp) return std::nullopt;
            break;
          }
          program.errors.fileErrorFlag = 0;
          TextFileWriter file;
          if (int error = file.open(settings.defaultPath + name); error != 0) {
            generalTrap(program, errorNumberForHost(error));
            break;
          }
          return file;
        }
      }
    }
  }
}

void closeOutputFile(Program& program, TextFileWriter& file) {
  if (int error = file.close(); error != 0) generalTrap(program, errorNumberForHost(error));
}

void fileReportCommand(Program& program) {
  std::optional<TextFileWriter> file = chooseOutputFile(program, OverwriteQuit::AskAgain);
  if (!file) return;
  Console& console = program.console;
  printLine(console);
  printLine(console, "WRITING OUTPUT RESULTS TO DISK FILE " + program.directories.defaultPath +
                         program.names.outputFileName);
  TextFileSink sink(program, *file);
  writeLoanReport(program.plan, OutputTarget::TextFile, sink);
  closeOutputFile(program, *file);
}
