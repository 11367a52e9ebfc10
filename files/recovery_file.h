#pragma once
// Where the plan in memory goes when a signal or a closed terminal ends the program before it was
// saved: a plan file of its own, which never takes the place of another file.

#include <string>
#include <string_view>

#include "engine/loan_plan.h"
#include "state/file_system.h"
#include "state/program.h"

// The plan as a recovery file keeps it: a schedule whose entry was under way is completed as Q at
// its YEAR prompt completes it, or, when not even its first entry was made, is the schedule the
// plan had before the entry began.
LoanPlan planToRecover(const LoanPlan& plan, const ScheduleEntry& entry);

// The n-th recovery file's name (n from 1): LENDAXIS-RECOVERED.INP, LENDAXIS-RECOVERED-2.INP, ...
std::string recoveryFileName(int number);

// How many names are tried in one directory before it counts as unable to take the file.
constexpr int MAX_RECOVERY_FILES = 999;

struct RecoveryOutcome {
  std::string path;  // where the plan went, as an absolute path; empty when it went nowhere
  int error = 0;     // otherwise the errno of the last failure
};

// Writes the bytes S writes for `plan` as the first recovery file whose name is free in
// `defaultPath`, or in the current directory when defaultPath cannot take it. Nothing that stands
// at a name (a file, a link, anything) is replaced or followed; the file appears complete or not
// at all (createFileExclusively). Shows nothing.
RecoveryOutcome writeRecoveryFile(FileSystem& files, const LoanPlan& plan,
                                  const std::string& defaultPath);

// A recovery file that an earlier run left, as the first main menu names it.
struct WaitingRecovery {
  std::string name;        // as L takes it; "" when no recovery file is waiting
  bool needsPath = false;  // in the current directory, not the default path: an absolute path
};

// The first recovery name that a file holds in `defaultPath`, else in the current directory.
// Shows nothing; a directory that cannot be read holds none.
WaitingRecovery findWaitingRecovery(FileSystem& files, const std::string& defaultPath);

// Before the program ends by a signal, a closed terminal or a fatal error: an unsaved plan goes
// to a recovery file. Returns the line that says where it went (for standard error once the
// terminal is given back), or "" when the plan was saved.
std::string keepUnsavedPlan(Program& program);

// The line and a line end on standard error, as much as it takes (a closed terminal takes
// nothing).
void reportOnStandardError(FileSystem& files, const std::string& line);
