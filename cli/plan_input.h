#pragma once
// Plan files named on the command line, read by the plan file reader the load command uses and
// computed as the main menu's reports compute them.

#include <optional>
#include <string>

#include "analysis/plan_contents.h"
#include "engine/loan_plan.h"

// The bytes of the file, whole, and its contents; nullopt, with `cause` set in the words of the
// screen message, when the file cannot be read or is refused: it is larger than MAX_READ_BYTES,
// holds the end byte 1A anywhere but as its last byte (either would cut it short), ends early,
// or holds a number too large for its input.
// `readError`, where given, is the errno of a file that could not be read, 0 for any other.
std::optional<std::string> readPlanBytes(const std::string& fileName, std::string& cause,
                                         int* readError = nullptr);
std::optional<PlanContents> planContentsOf(std::string_view bytes, std::string& cause);

// The refusal's cause in the words of the screen message that the load command shows for it.
std::string planRefusalCause(PlanRefusal refusal);

// The inputs of the file into a fresh plan; nullopt with `cause` as above.
std::optional<LoanPlan> readCommandPlan(const std::string& fileName, std::string& cause);
// The same made in `plan`, which a plan is some kilobytes of schedules to copy into; returns the
// errno of a file that could not be read, 0 for any other.
int readCommandPlan(const std::string& fileName, std::optional<LoanPlan>& plan, std::string& cause);

// The cost computation with no comparison adjustments, as M, P and F run it; false when the
// engine cannot compute the plan.
bool computeCommandPlan(LoanPlan& plan);
