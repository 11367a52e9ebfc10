#include "cli/plan_options.h"

#include <algorithm>
#include <array>

#include "analysis/answer_rules.h"
#include "engine/schedule_completion.h"
#include "help/messages.h"

namespace {

// Why a text was refused; nullopt when it was taken.
using Reason = std::optional<std::string>;

// An answer that could have been typed: the line editor takes no control character and at most
// MAX_ANSWER_LENGTH bytes.
bool typable(std::string_view answer) {
  return answer.size() <= MAX_ANSWER_LENGTH &&
         std::none_of(answer.begin(), answer.end(), [](char c) {
           auto byte = static_cast<unsigned char>(c);
           return byte < 32 || byte == 127;
         });
}

// The answer a prompt read with readLineAnswer takes from `typed`, or nullopt with the reason.
std::optional<std::string> lineAnswer(std::string_view typed, Reason& reason) {
  if (!typable(typed)) {
    reason = std::string(message::NOT_TYPABLE);
    return std::nullopt;
  }
  std::optional<std::string> answer = lineAnswerOf(typed);
  if (!answer) reason = std::string(message::REDO_FROM_START);
  return answer;
}

// The same at a prompt where H asks for help, which no command line can show.
std::optional<std::string> answerAtPrompt(std::string_view typed, Reason& reason) {
  std::optional<std::string> answer = lineAnswer(typed, reason);
  if (answer && isLetterAnswer(*answer, 'H')) {
    reason = std::string(message::HELP_IS_NO_VALUE);
    return std::nullopt;
  }
  return answer;
}

Reason storeYears(LoanPlan& plan, std::string_view text) {
  Reason reason;
  std::optional<std::string> answer = answerAtPrompt(text, reason);
  if (!answer) return reason;
  float years = answerValue(*answer);
  if (Reason refusal = yearRefusal(years, message::LOAN_LENGTH_RETRY, LimitWording::Entry)) {
    return refusal;
  }
  plan.loanYears = years;
  plan.stopYear = static_cast<std::int16_t>(years + 1);
  return std::nullopt;
}

Reason storePrincipal(LoanPlan& plan, std::string_view text) {
  Reason reason;
  std::optional<std::string> answer = answerAtPrompt(text, reason);
  if (!answer) return reason;
  plan.principal() = answerValue(*answer);
  return std::nullopt;
}

Reason storeTitle(LoanPlan& plan, std::string_view text) {
  if (!typable(text)) return std::string(message::NOT_TYPABLE);
  if (!text.empty()) plan.planTitle = std::string(text);
  return std::nullopt;
}

// How the screen of one schedule takes it.
struct ScheduleScreen {
  YearSchedule LoanPlan::*schedule;
  // Completed by carrying values forward, and year 1 asked before the YEAR prompt; otherwise
  // 0 where not given.
  bool carried;
  bool quitsAtFirst;   // Q at that first prompt skips the schedule
  LimitWording limit;  // the wording for a year above 60
  bool bracketCheck;   // the tax bracket's non-decimal check
};

// A value at a schedule's prompt, checked as the screen checks it.
Reason checkedValue(const ScheduleScreen& screen, float value) {
  if (screen.bracketCheck && isFractionalBracket(value)) return std::string(message::NON_DECIMAL);
  return std::nullopt;
}

// The text's pieces between commas.
std::vector<std::string_view> commaItems(std::string_view text) {
  std::vector<std::string_view> items;
  for (std::size_t start = 0;;) {
    std::size_t comma = text.find(',', start);
    items.push_back(text.substr(start, comma - start));
    if (comma == std::string_view::npos) return items;
    start = comma + 1;
  }
}

// One YEAR:VALUE item at the YEAR prompt and the value prompt. `quit` is set by Q alone.
Reason storeYearValue(const ScheduleScreen& screen, YearSchedule& schedule, std::string_view item,
                      bool& quit) {
  std::size_t colon = item.find(':');
  Reason reason;
  std::optional<std::string> answer = answerAtPrompt(item.substr(0, colon), reason);
  if (!answer) return reason;
  if (colon == std::string_view::npos && isLetterAnswer(*answer, 'Q')) {
    quit = true;
    return std::nullopt;
  }
  float year = answerValue(*answer);
  if (Reason refusal = yearRefusal(year, message::YEAR_RETRY, screen.limit)) return refusal;
  std::string_view valueText =
      colon == std::string_view::npos ? std::string_view() : item.substr(colon + 1);
  if (valueText.find_first_not_of(" \t") == std::string_view::npos) {
    return std::string(message::YEAR_WITHOUT_VALUE);
  }
  if (!typable(valueText)) return std::string(message::NOT_TYPABLE);
  std::optional<float> value = numberAnswerOf(valueText);
  if (!value) return std::string(message::REDO_FROM_START);
  if (Reason refusal = checkedValue(screen, *value)) return refusal;
  schedule[static_cast<std::size_t>(year)] = *value;
  return std::nullopt;
}

Reason storeSchedule(const ScheduleScreen& screen, LoanPlan& plan, std::string_view text) {
  YearSchedule& schedule = plan.*screen.schedule;
  if (screen.carried) {
    resetCarriedSchedule(schedule);
  } else {
    resetOneTimeSchedule(schedule);
  }
  std::vector<std::string_view> items = commaItems(text);
  std::size_t next = 0;
  bool quit = false;
  if (screen.carried) {
    Reason reason;
    std::optional<std::string> answer = answerAtPrompt(items[0], reason);
    if (!answer) return reason;
    next = 1;
    if (screen.quitsAtFirst && isLetterAnswer(*answer, 'Q')) {
      schedule[1] = 0;
      quit = true;
    } else {
      schedule[1] = answerValue(*answer);
      if (Reason refusal = checkedValue(screen, schedule[1])) return refusal;
    }
  }
  for (; next < items.size(); ++next) {
    if (quit) return std::string(message::NOTHING_AFTER_Q);
    if (Reason refusal = storeYearValue(screen, schedule, items[next], quit)) return refusal;
  }
  if (screen.carried) completeSchedule(schedule);
  return std::nullopt;
}

template <YearSchedule LoanPlan::*schedule, bool carried, bool quitsAtFirst, LimitWording limit,
          bool bracketCheck>
Reason storeScheduleOf(LoanPlan& plan, std::string_view text) {
  return storeSchedule({schedule, carried, quitsAtFirst, limit, bracketCheck}, plan, text);
}

struct PlanInput {
  std::string_view name;
  bool required;              // a plan begun anew needs it
  std::string_view notGiven;  // what a plan begun anew takes without it: Q, or ENTER alone
  Reason (*store)(LoanPlan& plan, std::string_view text);
};

using enum LimitWording;

constexpr PlanInput PLAN_INPUTS[] = {
    {"years", true, "", storeYears},
    {"principal", true, "", storePrincipal},
    {"rate", true, "", storeScheduleOf<&LoanPlan::interestRate, true, false, Entry, false>},
    {"tax", false, "Q", storeScheduleOf<&LoanPlan::taxBracket, true, true, Value, true>},
    {"origination-points", false, "Q",
     storeScheduleOf<&LoanPlan::originationPoints, false, false, Value, false>},
    {"refinance-points", false, "Q",
     storeScheduleOf<&LoanPlan::refinancePoints, false, false, Value, false>},
    {"direct-costs", false, "Q",
     storeScheduleOf<&LoanPlan::directCosts, false, false, Value, false>},
    {"inflation", false, "Q", storeScheduleOf<&LoanPlan::inflationRate, true, true, Value, false>},
    {"title", false, "", storeTitle},
};

constexpr std::array<std::string_view, std::size(PLAN_INPUTS)> NAMES = [] {
  std::array<std::string_view, std::size(PLAN_INPUTS)> names{};
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = PLAN_INPUTS[i].name;
  return names;
}();

bool sameName(std::string_view given, std::string_view name) {
  return given.size() == name.size() &&
         std::equal(given.begin(), given.end(), name.begin(),
                    [](char a, char b) { return a == b || (a == '_' && b == '-'); });
}

// The text given last for the input, or nullopt.
const std::pair<std::string, std::string>* givenText(const PlanOptionTexts& options,
                                                     std::string_view name) {
  auto found = std::find_if(options.rbegin(), options.rend(),
                            [name](const auto& option) { return sameName(option.first, name); });
  return found == options.rend() ? nullptr : &*found;
}

}  // namespace

std::span<const std::string_view> planOptionNames() {
  return NAMES;
}

std::optional<std::string_view> missingRequiredPlanOption(const PlanOptionTexts& options) {
  for (const PlanInput& input : PLAN_INPUTS) {
    if (input.required && givenText(options, input.name) == nullptr) return input.name;
  }
  return std::nullopt;
}

std::optional<LoanPlan> applyPlanOptions(LoanPlan base, const PlanOptionTexts& options,
                                         bool fromBase, PlanOptionRefusal& refusal) {
  for (const auto& option : options) {
    if (std::none_of(NAMES.begin(), NAMES.end(),
                     [&](std::string_view known) { return sameName(option.first, known); })) {
      refusal = {option.first, std::string(message::UNKNOWN_PLAN_INPUT)};
      return std::nullopt;
    }
  }
  for (const PlanInput& input : PLAN_INPUTS) {
    const std::pair<std::string, std::string>* given = givenText(options, input.name);
    if (given == nullptr && fromBase) continue;
    if (given == nullptr && input.required) {
      refusal = {std::string(input.name), std::string(message::MISSING_OPTION)};
      return std::nullopt;
    }
    std::string_view text = given != nullptr ? std::string_view(given->second) : input.notGiven;
    if (Reason reason = input.store(base, text)) {
      refusal = {given != nullptr ? given->first : std::string(input.name), std::move(*reason)};
      return std::nullopt;
    }
  }
  return base;
}
