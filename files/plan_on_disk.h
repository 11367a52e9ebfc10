#pragma once
// Plan files on disk, as the file layer writes them: the bytes of analysis/plan_contents.h put in
// place of an old file. The screens' save and load, with their messages, are
// file_screens/plan_file.h.

#include <string>

#include "engine/loan_plan.h"
#include "state/file_system.h"

// The plan's inputs as the plan file at `path`, replacing an old file only once the new one is
// complete (the old one stays as it was on a failure): 0, or the errno of the failure.
int savePlanFile(FileSystem& files, const std::string& path, const LoanPlan& plan);
