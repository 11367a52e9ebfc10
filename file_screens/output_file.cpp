/*
 * Sends a loan report to a text file the user names. chooseOutputFile leaves the writer open,
 * TextFileSink passes each report line to it, and closeOutputFile must come last to finish the
 * file. Each step hands its errors to generalTrap as host error numbers.
 */
#include "file_screens/output_file.h"

#include "engine/loan_report.h"
#include "file_screens/error_trap.h"
#include "file_screens/file_prompt.h"

// Returns nothing, so the report cannot learn of a failure and keeps calling.
void TextFileSink::line(std::string_view text, ReportStyle) {
  if (int error = file_.writeLine(text); error != 0) {
    generalTrap(program_, errorNumberForHost(error));
  }
}

bool chooseOutputFile(Program& program, OverwriteQuit onQuit, TextFileWriter& file) {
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
  // The prompt stores its answer directly in outputFileName, so quitting leaves the quit letter
  // there.
  askFileName(program, prompt, program.names.outputFileName, [&](const std::string& name) {
    if (askOverwrite(program, name) == OverwriteAnswer::Quit) {
      // Done is returned here with nothing opened, so Done alone does not mean success.
      return onQuit == OverwriteQuit::GiveUp ? AfterName::Done : AfterName::AskAgain;
    }
    if (int error = file.open(inDefaultPath(program.directories, name)); error != 0) {
      generalTrap(program, errorNumberForHost(error));
      return AfterName::AskAgain;
    }
    return AfterName::Done;
  });
  // Tells success from giving up, which works only if the caller passes in a writer that is not
  // open.
  return file.isOpen();
}

void closeOutputFile(Program& program, TextFileWriter& file) {
  if (int error = file.close(); error != 0) generalTrap(program, errorNumberForHost(error));
}

void fileReportCommand(Program& program) {
  TextFileWriter file(program.fileSystem);
  if (!chooseOutputFile(program, OverwriteQuit::AskAgain, file)) return;
  Console& console = program.console;
  printLine(console);
  printLine(console, "WRITING OUTPUT RESULTS TO DISK FILE " +
                         inDefaultPath(program.directories, program.names.outputFileName));
  TextFileSink sink(program, file);
  writeLoanReport(program.plan, OutputTarget::TextFile, sink);
  closeOutputFile(program, file);
}
