#pragma once
// The three temporary files of a comparison run in defaultPath: written from the run's result,
// read back by the output screen for its reports, deleted when it is left.

#include <optional>
#include <string>
#include <string_view>

#include "analysis/result_file_format.h"
#include "state/program.h"

// A comparison's hold on the result files' names in defaultPath: an exclusive lock on the
// directory itself (nothing is left behind), from the start of the run until its output screen
// has deleted them, so that a second program comparing in the same path cannot overwrite or
// delete the first one's files. A directory that cannot be opened or locked at all (a file
// system without locks) is run without the hold.
class ResultFilesHold {
 public:
  explicit ResultFilesHold(Program& program);
  ~ResultFilesHold();
  ResultFilesHold(const ResultFilesHold&) = delete;
  ResultFilesHold& operator=(const ResultFilesHold&) = delete;

  // True when another comparison holds them: the run must not start.
  bool heldElsewhere() const { return heldElsewhere_; }

 private:
  FileSystem& files_;
  int descriptor_ = -1;
  bool heldElsewhere_ = false;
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
