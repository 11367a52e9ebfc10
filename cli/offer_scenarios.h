#pragma once
// `offers --vary-tax T,... --vary-inflation I,...`: the offers judged again under control plans
// that keep one tax bracket and one inflation in every year, as `lendaxis plan --from CONTROL
// --tax T --inflation I` would write them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/offer_scenarios.h"
#include "cli/command_options.h"

// The scenarios asked for; false with the usage problem in `problem` where a list or a value is
// refused; true and no scenario where neither option is given.
bool scenarioAxes(const CommandArguments& arguments, const LoanPlan& control,
                  OfferScenarios& scenarios, std::string& problem);

// The first scenario whose offers stopped, with its place, where one did.
struct ScenarioStop {
  std::size_t scenario = 0;
  OffersStop stop;
};
// Each scenario judged as `input` judges the offers under the control's own schedules: the same
// offers, horizon, tax saving rule and finance charges, the scenario's control instead.
std::optional<ScenarioStop> judgeScenarios(OfferScenarios& scenarios, const OffersInput& input);
