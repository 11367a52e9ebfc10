/*
 * Lets the user choose a text file and writes the loan report to it. chooseOutputFile turns an
 * accepted name into an open writer, the sink passes the report's lines to that writer, and
 * closeOutputFile ends it. The errors these steps get from the writer go through
 * errorNumberForHost to generalTrap.
 */
#include "files/output_file.h"

#include <utility>

#include "engine/loan_report.h"
#include "files/error_trap.h"
#include "files/file_prompt.h"

// The style goes unused, as the file receives only the text.
void TextFileSink::line(std::string_view text, ReportStyle) {
  if (int error = file_.writeLine(text); error != 0) {
    generalTrap(program_, errorNumberForHost(error));
  }
}

std::optional<TextFileWriter> chooseOutputFile(Program& program, OverwriteQuit onQuit) {
  const FileNamePrompt prompt{
      .heading = {{{ColourRole::Prompt,
                    " Enter a filename to save output results to a text file, "},
                   {ColourRole::MenuLetter, "Q"},
                   {ColourRole::Prompt, " to Quit,"}},
                  {{ColourRole::Prompt, " or "},
                   {ColourRole::MenuLetter, "ENTER"},
                   {ColourRole::Prompt,
                    " for list of current files.  (To change output file spec, enter "},
                   {ColourRole::MenuLetter, "*"},
                   {ColourRole::Prompt, ")."}}},
      .note = "",
      .spec = FileSpec::Output,
      .freshScreenAfterSpecChange = true,
  };
  std::optional<TextFileWriter> chosen;
  // The callback's result decides whether askFileName goes on asking. Quitting at the overwrite
  // question ends it only under GiveUp, and then `chosen` stays empty.
  askFileName(program, prompt, program.names.outputFileName, [&](const std::string& name) {
    if (askOverwrite(program, name) == OverwriteAnswer::Quit) {
      return onQuit == OverwriteQuit::GiveUp ? AfterName::Done : AfterName::AskAgain;
    }
    program.errors.fileErrorFlag = 0;
    TextFileWriter file;
    if (int error = file.open(program.directories.defaultPath + name); error != 0) {
      generalTrap(program, errorNumberForHost(error));
      return AfterName::AskAgain;
    }
    // Moved out only after a successful open, so a returned writer is always an open one.
    chosen = std::move(file);
    return AfterName::Done;
  });
  return chosen;
}

void closeOutputFile(Program& program, TextFileWriter& file) {
  if (int error = file.close(); error != 0) generalTrap(program, errorNumberForHost(error));
}

void fileReportCommand(Program& program) {
  std::optional<TextFileWriter> file = chooseOutputFile(program, OverwriteQuit::AskAgain);
  // With AskAgain, quitting at the overwrite question leads back to the name, so an empty result
  // means the name prompt itself ended without a file.
  if (!file) return;
  Console& console = program.console;
  printLine(console);
  printLine(console, "WRITING OUTPUT RESULTS TO DISK FILE " + program.directories.defaultPath +
                         program.names.outputFileName);
  TextFileSink sink(program, *file);
  writeLoanReport(program.plan, OutputTarget::TextFile, sink);
  closeOutputFile(program, *file);
}
