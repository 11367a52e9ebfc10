/*
 * Turns the texts given for named plan inputs into the values of a LoanPlan, or into a refusal
 * that names the input at fault. applyPlanOptions checks the names, then walks PLAN_INPUTS in
 * table order, whatever order the options came in, and hands each text to that row's store
 * function. The schedule rows share storeSchedule, which splits the text at commas and reads the
 * entries as answers typed at that schedule's prompts. A Fault passes up this chain and becomes
 * the PlanOptionRefusal, while warnings travel beside it and do not stop the work.
 */
#include "cli/plan_options.h"

#include <algorithm>
#include <array>

#include "analysis/answer_rules.h"
#include "cli/typed_numbers.h"
#include "engine/schedule_completion.h"
#include "help/messages.h"

namespace {

// Why a text was refused; nullopt when it was taken.
struct Fault {
  std::string reason;
  // False keeps the text out of the refusal line, as for a title refused for its control
  // characters or length.
  bool shown = true;
};
using Refused = std::optional<Fault>;
using Warnings = std::vector<std::string>;

// A text that could have been typed: the line editor takes no control character and at most
// MAX_ANSWER_LENGTH bytes.
bool typable(std::string_view answer) {
  return answer.size() <= MAX_ANSWER_LENGTH &&
         std::none_of(answer.begin(), answer.end(), [](char c) {
           // Where char is signed, a byte of 128 or more would be negative and pass for a control
           // character without this cast.
           auto byte = static_cast<unsigned char>(c);
           return byte < 32 || byte == 127;
         });
}

// The refusal of `entry` of `text` for `cause`, then what to give: the entry is named where the
// text holds more than it.
Fault entryFault(std::string_view text, std::string_view entry, std::string_view cause,
                 std::string_view give) {
  std::string reason(cause);
  // For the text "6.5,4:x" the entry is "x", so the reason begins "'x' is "; for the text "x"
  // alone it is just the cause.
  if (trimmedText(entry) != trimmedText(text)) {
    reason = "'" + std::string(trimmedText(entry)) + "' is " + reason;
  }
  if (!give.empty()) reason += "; " + std::string(give);
  return {reason};
}

Refused storeYears(LoanPlan& plan, std::string_view text, Warnings&) {
  std::string cause;
  std::optional<TypedNumber> years = typedNumber(text, NumberForm::Plain, cause);
  if (years && !yearRefusal(years->value, "", LimitWording::Entry)) {
    plan.loanYears = years->value;
    // The stop year is the first year not counted, so a loan of 30 years gets 31 and all its years
    // are reported. The range check above must come first, as it bounds the value before it is
    // narrowed to 16 bits.
    plan.stopYear = static_cast<std::int16_t>(years->value + 1);
    return std::nullopt;
  }
  return entryFault(text, text, years ? message::LENGTH_OUT_OF_RANGE : cause, message::GIVE_YEARS);
}

Refused storePrincipal(LoanPlan& plan, std::string_view text, Warnings&) {
  std::string cause;
  std::optional<TypedNumber> principal = typedNumber(text, NumberForm::Money, cause);
  if (!principal) return entryFault(text, text, cause, message::GIVE_PRINCIPAL);
  plan.principal() = principal->value;
  return std::nullopt;
}

Refused storeTitle(LoanPlan& plan, std::string_view text, Warnings&) {
  if (!typable(text)) return Fault{std::string(message::NOT_TYPABLE), false};
  // An empty title keeps the one the plan already has, so it cannot be used to clear a title.
  if (!text.empty()) plan.planTitle = std::string(text);
  return std::nullopt;
}

// What a schedule's values are: how they are written, checked and warned of.
enum class Values { Rate, Bracket, Inflation, Points, DirectCosts };

// How the screen of one schedule takes it.
struct ScheduleScreen {
  YearSchedule LoanPlan::*schedule;
  // Completed by carrying values forward, and year 1 asked before the YEAR prompt; otherwise
  // 0 where not given.
  bool carried;
  bool quitsAtFirst;  // Q at that first prompt skips the schedule
  Values values;
};

std::string_view giveFor(Values values) {
  switch (values) {
    case Values::Rate:
      return message::GIVE_RATE;
    case Values::Bracket:
      return message::GIVE_TAX;
    case Values::Inflation:
      return message::GIVE_INFLATION;
    case Values::Points:
      return message::GIVE_POINTS;
    case Values::DirectCosts:
      break;
  }
  return message::GIVE_DIRECT_COSTS;
}

// The value `entry` of the schedule's `year`, read and checked; a rate or inflation below 1 %
// written without "%" is stored and warned of.
Refused storeValue(const ScheduleScreen& screen, LoanPlan& plan, std::size_t year,
                   std::string_view entry, std::string_view text, Warnings& warnings) {
  std::string_view give = giveFor(screen.values);
  std::string cause;
  std::optional<TypedNumber> number = typedNumber(
      entry, screen.values == Values::DirectCosts ? NumberForm::Dollars : NumberForm::Percent,
      cause);
  if (!number) return entryFault(text, entry, cause, give);
  float value = number->value;
  if (screen.values == Values::Bracket && value < 0) {
    return entryFault(text, entry, message::NEGATIVE_BRACKET, "");
  }
  if (screen.values == Values::Bracket && isFractionalBracket(value)) {
    return entryFault(text, entry, message::fractionalBracket(value), "");
  }
  bool percentMeant = screen.values == Values::Rate || screen.values == Values::Inflation;
  // "0.5" is stored as 0.5 percent with a warning, since 50 percent may have been meant; "0.5%"
  // says what it means, and 0 and 1 draw no warning.
  if (percentMeant && !number->percentSign && value > 0 && value < 1) {
    warnings.push_back(message::fractionWarning(number->text, value, static_cast<int>(year)));
  }
  (plan.*screen.schedule)[year] = value;
  return std::nullopt;
}

// An entry after the first without a colon: a comma within what was meant as one number, or a
// change without its year.
Fault entryWithoutYear(const ScheduleScreen& screen, std::string_view entry,
                       std::string_view previous, std::string_view text) {
  // "$1,500" arrives as "$1" and "500"; without its dollar sign the first part is all digits, so
  // the comma is reported as a thousands separator. For direct costs the second part must have
  // three digits, so "20,50" gets the general refusal, while for a rate "6,5" is reported as one
  // number split by its comma.
  std::string_view digits = previous.starts_with('$') ? previous.substr(1) : previous;
  if (allDigits(entry) && allDigits(digits)) {
    bool thousands = screen.values == Values::DirectCosts;
    if (!thousands || entry.size() == 3) {
      return {message::commaInNumber(previous, entry, thousands)};
    }
  }
  return entryFault(text, entry, message::NOT_A_CHANGE, giveFor(screen.values));
}

// A YEAR:VALUE entry at the YEAR prompt and the value prompt.
Refused storePair(const ScheduleScreen& screen, LoanPlan& plan, std::string_view entry,
                  std::string_view text, Warnings& warnings) {
  // The entry must hold a colon, which storeSchedule checks before calling: with none, the
  // position plus 1 would wrap to 0 and the whole entry would be taken as the value.
  std::size_t colon = entry.find(':');
  std::string_view yearText = entry.substr(0, colon);
  std::string_view valueText = trimmedText(entry.substr(colon + 1));
  std::string cause;
  std::optional<TypedNumber> year = typedNumber(yearText, NumberForm::Plain, cause);
  // The year becomes an index into the schedule below, so it is checked first. It is not compared
  // with the length of this loan.
  if (!year || yearRefusal(year->value, "", LimitWording::Entry)) {
    return entryFault(text, yearText, message::YEAR_OUT_OF_RANGE, giveFor(screen.values));
  }
  if (valueText.empty()) {
    return entryFault(text, entry, message::YEAR_WITHOUT_VALUE, giveFor(screen.values));
  }
  return storeValue(screen, plan, static_cast<std::size_t>(year->value), valueText, text, warnings);
}

Refused storeSchedule(const ScheduleScreen& screen, LoanPlan& plan, std::string_view text,
                      Warnings& warnings) {
  YearSchedule& schedule = plan.*screen.schedule;
  // The schedule is cleared before the entries are read, so a text replaces the base plan's values
  // for all years instead of amending them.
  if (screen.carried) {
    resetCarriedSchedule(schedule);
  } else {
    resetOneTimeSchedule(schedule);
  }
  std::vector<std::string_view> entries = commaItems(text);
  std::string_view previous;  // the value of the entry before, as written
  for (std::size_t i = 0; i < entries.size(); ++i) {
    std::string_view entry = trimmedText(entries[i]);
    // Q ends the entries everywhere but at the first prompt of a carried schedule that cannot be
    // skipped, such as the rate; there it is read as a value like any other text.
    bool quits = i > 0 || screen.quitsAtFirst || !screen.carried;
    if (quits && isLetterAnswer(entry, 'Q')) {
      if (i + 1 < entries.size()) return Fault{std::string(message::NOTHING_AFTER_Q)};
      // Year 1 needs a value for completeSchedule to carry forward, so a skipped schedule starts
      // from 0.
      if (i == 0 && screen.carried) schedule[1] = 0;
      break;
    }
    std::size_t colon = entry.find(':');
    Refused refused;
    if (colon == std::string_view::npos && i > 0) {
      refused = entryWithoutYear(screen, entry, previous, text);
    } else if (colon == std::string_view::npos || (screen.carried && i == 0)) {
      // An entry without a year belongs to year 1. The first entry of a carried schedule comes
      // here even with a colon, because that prompt asks for a value alone: "6.5,4:7" puts 6.5 in
      // year 1 and 7 in year 4.
      refused = storeValue(screen, plan, 1, entry, text, warnings);
    } else {
      refused = storePair(screen, plan, entry, text, warnings);
    }
    if (refused) return refused;
    // For "3:1,500" this keeps "1", which lets entryWithoutYear see that "500" continues the
    // number.
    previous = trimmedText(entry.substr(colon == std::string_view::npos ? 0 : colon + 1));
  }
  // Carrying forward waits until the changes are stored, so each value runs up to the next change:
  // "6.5,4:7" gives 6.5 in years 1 to 3 and 7 from year 4.
  if (screen.carried) completeSchedule(schedule);
  return std::nullopt;
}

// The table holds plain function pointers, which carry no data, so a screen's settings are
// template arguments and each row gets a function of its own.
template <YearSchedule LoanPlan::*schedule, bool carried, bool quitsAtFirst, Values values>
Refused storeScheduleOf(LoanPlan& plan, std::string_view text, Warnings& warnings) {
  return storeSchedule({schedule, carried, quitsAtFirst, values}, plan, text, warnings);
}

struct PlanInput {
  std::string_view name;
  bool required;              // a plan begun anew needs it
  std::string_view notGiven;  // what a plan begun anew takes without it: Q, or ENTER alone
  Refused (*store)(LoanPlan& plan, std::string_view text, Warnings& warnings);
};

using enum Values;

// Row order decides which refusal is reported first when several inputs are at fault. The empty
// `notGiven` of a required row is not used, since applyPlanOptions refuses or skips the row before
// reaching it.
constexpr PlanInput PLAN_INPUTS[] = {
    {"years", true, "", storeYears},
    {"principal", true, "", storePrincipal},
    {"rate", true, "", storeScheduleOf<&LoanPlan::interestRate, true, false, Rate>},
    {"tax", false, "Q", storeScheduleOf<&LoanPlan::taxBracket, true, true, Bracket>},
    {"origination-points", false, "Q",
     storeScheduleOf<&LoanPlan::originationPoints, false, false, Points>},
    {"refinance-points", false, "Q",
     storeScheduleOf<&LoanPlan::refinancePoints, false, false, Points>},
    {"direct-costs", false, "Q",
     storeScheduleOf<&LoanPlan::directCosts, false, false, DirectCosts>},
    {"inflation", false, "Q", storeScheduleOf<&LoanPlan::inflationRate, true, true, Inflation>},
    {"title", false, "", storeTitle},
};

constexpr std::array<std::string_view, std::size(PLAN_INPUTS)> NAMES = [] {
  std::array<std::string_view, std::size(PLAN_INPUTS)> names{};
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = PLAN_INPUTS[i].name;
  return names;
}();

bool sameName(std::string_view given, std::string_view name) {
  // The sizes are compared first because std::equal reads as many characters of `name` as `given`
  // has. The match is one way: "direct_costs" finds "direct-costs", but an underscore in `name`
  // would not match a hyphen in `given`.
  return given.size() == name.size() &&
         std::equal(given.begin(), given.end(), name.begin(),
                    [](char a, char b) { return a == b || (a == '_' && b == '-'); });
}

// The text given last for the input, or nullopt.
const std::pair<std::string, std::string>* givenText(const PlanOptionTexts& options,
                                                     std::string_view name) {
  // The search runs from the back, so of two rates the later one counts and the earlier is not
  // even checked. The pointer returned points into `options`, which must outlive its use.
  auto found = std::find_if(options.rbegin(), options.rend(),
                            [name](const auto& option) { return sameName(option.first, name); });
  return found == options.rend() ? nullptr : &*found;
}

}  // namespace

std::span<const std::string_view> planOptionNames() {
  return NAMES;
}

std::optional<std::string_view> planInputNamed(std::string_view given) {
  for (std::string_view name : NAMES) {
    if (sameName(given, name)) return name;
  }
  return std::nullopt;
}

std::string refusalLine(std::string_view where, const PlanOptionRefusal& refusal) {
  std::string line(where);
  // Gives "--rate 'x': " and the reason for a `where` of "--rate", or "--rate: " and the reason
  // when the text is not shown.
  if (refusal.shown) line += " '" + refusal.text + "'";
  return line + ": " + refusal.reason;
}

std::optional<std::string_view> missingRequiredPlanOption(const PlanOptionTexts& options) {
  for (const PlanInput& input : PLAN_INPUTS) {
    if (input.required && givenText(options, input.name) == nullptr) return input.name;
  }
  return std::nullopt;
}

std::optional<LoanPlan> applyPlanOptions(LoanPlan base, const PlanOptionTexts& options,
                                         bool fromBase, PlanOptionRefusal& refusal,
                                         std::vector<PlanOptionWarning>* warnings) {
  // Names are checked before anything is stored, because the loop below looks up only the table's
  // own names and would pass over a misspelt one in silence.
  for (const auto& option : options) {
    if (!planInputNamed(option.first)) {
      refusal = {option.first, "", std::string(message::UNKNOWN_PLAN_INPUT), false};
      return std::nullopt;
    }
  }
  for (const PlanInput& input : PLAN_INPUTS) {
    const std::pair<std::string, std::string>* given = givenText(options, input.name);
    // With a base plan, an input not given keeps the base's value; a plan begun anew takes
    // `notGiven` instead, or is refused if the input is required.
    if (given == nullptr && fromBase) continue;
    if (given == nullptr && input.required) {
      refusal = {std::string(input.name), "", std::string(message::MISSING_OPTION), false};
      return std::nullopt;
    }
    std::string_view text = given != nullptr ? std::string_view(given->second) : input.notGiven;
    Warnings noted;
    if (Refused refused = input.store(base, text, noted)) {
      // The name is repeated as it was given, underscores included. A text that came from
      // `notGiven` is not shown, since the user never wrote it.
      refusal = {given != nullptr ? given->first : std::string(input.name), std::string(text),
                 std::move(refused->reason), refused->shown && given != nullptr};
      return std::nullopt;
    }
    for (std::string& note : noted) {
      // `given` is not null here: a `notGiven` of Q or nothing stores no value that could be
      // warned of, so `noted` is then empty. A new table default that can raise a warning would
      // break this.
      if (warnings) warnings->push_back({given->first, std::move(note)});
    }
  }
  return base;
}
