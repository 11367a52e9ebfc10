#pragma once
// A plan's inputs given as texts by name, as the plan command's options and the columns of an
// offers file give them: each number is read whole (cli/typed_numbers.h), then stored as the
// input screens store the same number typed at them, so that the plan is the one those answers
// give at the screens. Pure: no files, no console.
//
// The names, with "-" or "_" between words: title, years, principal, rate, tax, inflation,
// origination-points, refinance-points, direct-costs. A rate schedule (rate, tax, inflation) is
// the first year's value, then "YEAR:VALUE" for each year it changes in, joined by commas;
// points and direct costs are year 1's value, or "YEAR:VALUE" pairs, or both ("1.25" is
// "1:1.25"). A pair for a year given before replaces it; a year beyond the loan's length is
// stored. Q as the first entry of tax or inflation, or as the whole of a points or direct costs
// text, skips the schedule as Q at its screen does; Q as the last entry ends a schedule as Q at
// the YEAR prompt does.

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

// Why a text was refused: the name and the text as given, and why with what to give instead,
// in the words of the catalogue's plan command entries. `shown` is false for a text that is not
// shown in the message (a title that could not have been typed, an input not given).
struct PlanOptionRefusal {
  std::string option;
  std::string text;
  std::string reason;
  bool shown = true;
};

// The refusal as one line after "lendaxis: ", its input named as `where` ("--rate", or an
// offers file's row and column): "--rate 'x': not a number; give ...".
std::string refusalLine(std::string_view where, const PlanOptionRefusal& refusal);

// A value taken that was likely not meant: the name as given and what to say of it, "0.065 %;
// did you mean 6.5 %?".
struct PlanOptionWarning {
  std::string option;
  std::string text;
};

// The input `given` names, with "-" or "_" between words, in its name of planOptionNames();
// nullopt for a name that is not an input of a plan.
std::optional<std::string_view> planInputNamed(std::string_view given);

// The first of years, principal and rate that `options` lacks, which a plan begun anew needs.
std::optional<std::string_view> missingRequiredPlanOption(const PlanOptionTexts& options);

// The plan with the inputs applied to it, each as its screen stores the answers, in the screens'
// order. With `fromBase`, an input not given keeps the base plan's value; without it the screens
// run on `base` as after R: an input not given is stored as Q at its first prompt stores it, and
// years, principal and rate must be given. An empty title keeps the title, as ENTER alone does at
// the title entry. nullopt, with `refusal` set, at the first text that is refused. A rate or
// inflation that looks like a fraction adds a warning to `warnings`, where given.
std::optional<LoanPlan> applyPlanOptions(LoanPlan base, const PlanOptionTexts& options,
                                         bool fromBase, PlanOptionRefusal& refusal,
                                         std::vector<PlanOptionWarning>* warnings = nullptr);
