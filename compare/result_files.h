#pragma once
// The three temporary files of a comparison run in defaultPath: written from the run's result,
// read back by the output screen for its reports, deleted when it is left.

#include <optional>
#include <string>
#include <string_view>

#include "analysis/result_file_format.h"
#include "state/program.h"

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
