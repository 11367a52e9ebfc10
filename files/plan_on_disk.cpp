/*
 * Joins planFileBytes to replaceFile and returns the error without showing a message.
 */
#include "files/plan_on_disk.h"

#include "analysis/plan_contents.h"
#include "files/text_file.h"

int savePlanFile(FileSystem& files, const std::string& path, const LoanPlan& plan) {
  return replaceFile(files, path, planFileBytes(plan));
}
