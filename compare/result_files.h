#pragma once
// The three temporary files of a comparison run in defaultPath: written from the run's result,
// read back by the output screen for its reports, deleted when it is left.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "analysis/result_file_format.h"
#include "help/messages.h"
#include "state/program.h"

// A comparison's hold on the result files' names in defaultPath: an exclusive lock on the
// directory itself (nothing is left behind), from the start of the run until its output screen
// has deleted them, so that a second program comparing in the same path cannot overwrite or
// delete the first one's files. No run starts without it: not while another comparison holds
// the names, nor where the directory cannot be read (write and search only) or its file system
// has no locks. A directory that is not there at all holds no files either; the run goes on to
// the message of its first result file.
class ResultFilesHold {
 public:
  explicit ResultFilesHold(Program& program);
  ~ResultFilesHold();
  ResultFilesHold(const ResultFilesHold&) = delete;
  ResultFilesHold& operator=(const ResultFilesHold&) = delete;

  // True when another comparison holds them.
  bool heldElsewhere() const { return refusal_.data() == message::RESULT_FILES_IN_USE; }
  // The lines of the message why the run must not start; empty when it may.
  std::span<const std::string_view> refusal() const { return refusal_; }

 private:
  FileSystem& files_;
  int descriptor_ = -1;
  std::span<const std::string_view> refusal_;
};

// Writes a result file's bytes as defaultPath + name, made anew. False after the error message of
// a file that could not be written.
bool writeResultFile(Program& program, std::string_view name, std::string_view bytes);

// Loads a plan's result file into the plan: title, length, principal, the schedules of the
// payments and interest tables for loanYears years, and the cost schedules for comparisonLength
// years. False, with the plan unchanged, after the message of a file that could not be read.
bool loadAsUsedResults(Program& program, std::string_view name);

// Loads the difference file into the six cost schedules for comparisonLength years.
bool loadSummaryResults(Program& program);

// Deletes the three files, A, B, then the difference; a file that cannot be deleted gets its
// error message and the next one is deleted all the same.
void deleteResultFiles(Program& program);

// The same without a message, for the end by a signal while a run's files stand (see
// ComparisonSetup::resultFilesOnDisk).
void removeResultFilesQuietly(Program& program);
