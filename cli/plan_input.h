#pragma once
// Plan files named on the command line, read by the plan file reader the load command uses and
// computed as the main menu's reports compute them.

#include <optional>
#include <string>

#include "analysis/plan_contents.h"
#include "engine/loan_plan.h"

// The bytes of the file, whole; nullopt, with `problem` set to what the command says after
// "lendaxis: ", when it cannot be opened or read ("cannot open NORTH.INP: No such file or
// directory"), or would be cut short: it is larger than MAX_READ_BYTES, or holds the end byte 1A
// anywhere but as its last byte ("NORTH.INP: " and the cause).
// `readError`, where given, is the errno of a file that could not be read, 0 for any other.
std::optional<std::string> readPlanBytes(const std::string& fileName, std::string& problem,
                                         int* readError = nullptr);
// The contents of a plan file's bytes; nullopt, with `cause` set in the words of the screen
// message, when they are refused (they end early, or hold a number too large for its input).
std::optional<PlanContents> planContentsOf(std::string_view bytes, std::string& cause);

// The refusal's cause in the words of the screen message that the load command shows for it.
std::string planRefusalCause(PlanRefusal refusal);

// The inputs of the file into a fresh plan; nullopt with `problem` as readPlanBytes sets it, or
// "NAME: " and the cause of a refusal of its contents.
std::optional<LoanPlan> readCommandPlan(const std::string& fileName, std::string& problem);
// The same made in `plan`, which a plan is some kilobytes of schedules to copy into; returns the
// errno of a file that could not be read, 0 for any other.
int readCommandPlan(const std::string& fileName, std::optional<LoanPlan>& plan,
                    std::string& problem);

// The cost computation with no comparison adjustments, as M, P and F run it, with the tax saving
// rule where one is given; false when the engine cannot compute the plan.
bool computeCommandPlan(LoanPlan& plan, const std::optional<TaxSavingRule>& rule = std::nullopt);

// Why the engine cannot compute a plan of these inputs, after the plan's name: a rate of 0 in a
// year of the loan where it has one, else the catalogue's general words.
std::string uncomputableCause(const LoanPlan& plan);
// The same for a plan file's bytes as a comparison reads them.
std::string uncomputableCause(std::string_view planBytes);
