#pragma once
// A plan's inputs given as texts by name, as the plan command's options give them: each text is
// read as the input screens read what is typed at them, checked as they check it, and stored as
// they store it, so that the plan is the one those answers give at the screens. Pure: no files,
// no console.
//
// The names, with "-" or "_" between words: title, years, principal, rate, tax, inflation,
// origination-points, refinance-points, direct-costs. A rate schedule (rate, tax, inflation) is
// the first year's answer, then "YEAR:VALUE" for each year it changes in, joined by commas;
// points and direct costs are "YEAR:VALUE" pairs alone. A pair for a year given before replaces
// it; a year beyond the loan's length is stored. Q as the first answer of tax or inflation, or
// as the whole of a points or direct costs text, skips the schedule as Q at its screen does.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/loan_plan.h"

// Name and text of each input given, in any order; for a name given twice the last counts.
using PlanOptionTexts = std::vector<std::pair<std::string, std::string>>;

// The names of the inputs in the order the screens ask for them (the title last, as the title
// entry comes after the screens).
std::span<const std::string_view> planOptionNames();

// Why a text was refused: the name as given, and the cause in the words of the screen's message
// (or of the catalogue's plan command entries where no screen has one).
struct PlanOptionRefusal {
  std::string option;
  std::string reason;
};

// The first of years, principal and rate that `options` lacks, which a plan begun anew needs.
std::optional<std::string_view> missingRequiredPlanOption(const PlanOptionTexts& options);

// The plan with the inputs applied to it, each as its screen stores the answers, in the screens'
// order. With `fromBase`, an input not given keeps the base plan's value; without it the screens
// run on `base` as after R: an input not given is stored as Q at its first prompt stores it, and
// years, principal and rate must be given. An empty title keeps the title, as ENTER alone does at
// the title entry. nullopt, with `refusal` set, at the first text the screens would not take.
std::optional<LoanPlan> applyPlanOptions(LoanPlan base, const PlanOptionTexts& options,
                                         bool fromBase, PlanOptionRefusal& refusal);
