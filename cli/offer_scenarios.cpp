/*
 * Turns the lists of --vary-tax and --vary-inflation into a grid of control plans and judges the
 * same offers under each. scenarioAxes checks both lists, then writes one control file for each
 * pairing; judgeScenarios is called afterwards and fills in the results, ending at the first
 * scenario that stops. Both work on the caller's OfferScenarios, so the order of the grid is also
 * the order of the results.
 */
#include "cli/offer_scenarios.h"

#include <charconv>
#include <system_error>

#include "analysis/plan_contents.h"
#include "cli/plan_options.h"
#include "cli/typed_numbers.h"
#include "help/messages.h"

namespace {

// The limit holds for each list by itself, so a grid has at most 5 x 5 = 25 scenarios, each a full
// comparison.
constexpr std::size_t MOST_VALUES = 5;

// The control with the tax bracket and inflation given, each in every year.
std::optional<LoanPlan> variedControl(const LoanPlan& control, const std::string* tax,
                                      const std::string* inflation, PlanOptionRefusal& refusal) {
  PlanOptionTexts texts;
  if (tax) texts.emplace_back("tax", *tax);
  if (inflation) texts.emplace_back("inflation", *inflation);
  return applyPlanOptions(control, texts, true, refusal);
}

// The values of one option, as given, checked as `plan --from CONTROL` checks them.
bool axisOf(const CommandArguments& arguments, std::string_view option, const LoanPlan& control,
            std::vector<std::string>& values, std::string& problem) {
  std::optional<std::string> list = arguments.value(option);
  if (!list) return true;
  for (std::string_view item : commaItems(*list)) values.emplace_back(item);
  if (values.size() > MOST_VALUES) {
    problem = namedProblem(message::VARY_TOO_MANY, *list);
    return false;
  }
  for (const std::string& value : values) {
    PlanOptionRefusal refusal;
    bool tax = option == "--vary-tax";
    // Wholly a number, then as the screens take it.
    float number = 0;
    // The whole text must be consumed, so "24%" is refused for the "%" left over. A text that
    // passes is then tried on the control by itself, without the other option.
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (value.empty() || error != std::errc() || end != value.data() + value.size() ||
        !variedControl(control, tax ? &value : nullptr, tax ? nullptr : &value, refusal)) {
      problem = namedProblem(message::VARY_NOT_A_VALUE, std::string(option) + " " + value);
      return false;
    }
  }
  return true;
}

}  // namespace

bool scenarioAxes(const CommandArguments& arguments, const LoanPlan& control,
                  OfferScenarios& scenarios, std::string& problem) {
  std::vector<std::string> taxTexts;
  std::vector<std::string> inflationTexts;
  if (!axisOf(arguments, "--vary-tax", control, taxTexts, problem) ||
      !axisOf(arguments, "--vary-inflation", control, inflationTexts, problem)) {
    return false;
  }
  if (taxTexts.empty() && inflationTexts.empty()) return true;
  // An option not given counts as one step with a null text, so --vary-tax 0,24 alone makes 2 x 1
  // scenarios.
  std::size_t taxes = std::max<std::size_t>(taxTexts.size(), 1);
  std::size_t inflations = std::max<std::size_t>(inflationTexts.size(), 1);
  for (std::size_t t = 0; t < taxes; ++t) {
    for (std::size_t i = 0; i < inflations; ++i) {
      PlanOptionRefusal refusal;
      const std::string* tax = taxTexts.empty() ? nullptr : &taxTexts[t];
      const std::string* inflation = inflationTexts.empty() ? nullptr : &inflationTexts[i];
      // axisOf must have accepted both texts beforehand, since the result is dereferenced here.
      LoanPlan varied = *variedControl(control, tax, inflation, refusal);
      OfferScenario scenario;
      // Year 1 can stand for the schedule because the option gives every year the same value.
      if (tax) scenario.taxPercent = varied.taxBracket[1];
      if (inflation) scenario.inflationPercent = varied.inflationRate[1];
      // Each value is recorded on one pass of the other axis, so a 3 x 3 grid lists 3 brackets and
      // 3 inflations, not 9 of each.
      if (i == 0 && tax) scenarios.taxes.push_back(varied.taxBracket[1]);
      if (t == 0 && inflation) scenarios.inflations.push_back(varied.inflationRate[1]);
      scenario.controlFile = planFileBytes(varied);
      scenarios.scenarios.push_back(std::move(scenario));
    }
  }
  return true;
}

std::optional<ScenarioStop> judgeScenarios(OfferScenarios& scenarios, const OffersInput& input) {
  for (std::size_t s = 0; s < scenarios.scenarios.size(); ++s) {
    OfferScenario& scenario = scenarios.scenarios[s];
    OffersInput under = input;
    under.controlFile = scenario.controlFile;
    scenario.result = compareOffers(under);
    if (scenario.result.stop) return ScenarioStop{s, *scenario.result.stop};
  }
  return std::nullopt;
}
