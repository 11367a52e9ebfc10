#pragma once
// Reports written to a text file: the output file prompt, the report sink that writes the
// file's lines, and the main menu's F command.

#include <string_view>

#include "engine/report_sink.h"
#include "files/text_file.h"
#include "state/program.h"

// Report lines to an open text file, each ending in CR LF. A failed write is shown by the
// general trap, once: the report goes on without writing the lines after it.
class TextFileSink : public ReportSink {
 public:
  TextFileSink(Program& program, TextFileWriter& file) : program_(program), file_(file) {}
  void line(std::string_view text, ReportStyle style) override;

 private:
  Program& program_;
  TextFileWriter& file_;
};

// What Q at " This file already exists." does: ask for another name (the loan report) or give
// up the output (the comparison's output screen).
enum class OverwriteQuit { AskAgain, GiveUp };

// The output file prompt: ENTER lists the files of outputFileSpec, "*" changes it, Q gives up;
// a name (kept in outputFileName) is guarded by askOverwrite and opened as defaultPath + name,
// a failed opening leading to its message and a fresh prompt. True with `file` open, false when
// the user gave up.
bool chooseOutputFile(Program& program, OverwriteQuit onQuit, TextFileWriter& file);

// Ends the file with its 1A byte and closes it, which puts it in place unless a write failed; a
// failure is shown by the general trap.
void closeOutputFile(Program& program, TextFileWriter& file);

// F, after the title step and the computation: the output file prompt, then the loan cost
// report of the plan in memory to that file.
void fileReportCommand(Program& program);
