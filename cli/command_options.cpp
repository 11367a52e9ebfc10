/*
 * Sorts a command's arguments in one pass, left to right, into plan files, flags and option values
 * by the specs the command gives. The first argument that does not fit stops the pass with its
 * problem text and no result. Plan files are kept as places in the arguments and options under the
 * specs' own names, so both have to outlive the result.
 */
#include "cli/command_options.h"

#include <algorithm>
#include <charconv>

#include "help/messages.h"

std::optional<std::string> CommandArguments::value(std::string_view name) const {
  auto found = values.find(name);
  if (found == values.end()) return std::nullopt;
  return found->second;
}

std::string namedProblem(std::string_view problem, std::string_view argument) {
  return std::string(problem) + " '" + std::string(argument) + "'";
}

std::optional<CommandArguments> parseCommandArguments(std::span<const std::string_view> arguments,
                                                      std::span<const OptionSpec> specs,
                                                      std::string& problem) {
  CommandArguments parsed{PlanFileNames(arguments), {}, {}};
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    if (optionsEnded || argument.size() < 2 || argument.front() != '-') {
      parsed.planFiles.add(i);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    std::size_t equals = argument.find('=');
    // Without '=' the whole argument is the name, as substr takes npos to mean the rest. Only the
    // first '=' splits: "--name=a=b" gives the value "a=b".
    std::string_view name = argument.substr(0, equals);
    const OptionSpec* spec = nullptr;
    for (const OptionSpec& candidate : specs) {
      if (candidate.name == name) spec = &candidate;
    }
    // A flag given a value, such as "--flag=1", is refused as unknown, and the message shows it
    // whole.
    if (spec == nullptr || (!spec->takesValue && equals != std::string_view::npos)) {
      problem = namedProblem(message::UNKNOWN_OPTION, argument);
      return std::nullopt;
    }
    if (!spec->takesValue) {
      parsed.flags.insert(spec->name);
    } else if (equals != std::string_view::npos) {
      parsed.values[spec->name] = std::string(argument.substr(equals + 1));
    } else if (i + 1 < arguments.size()) {
      // The next argument is taken whatever it looks like, "--" included, and the loop then passes
      // it by.
      parsed.values[spec->name] = std::string(arguments[++i]);
    } else {
      problem = namedProblem(message::OPTION_NEEDS_VALUE, name);
      return std::nullopt;
    }
  }
  return parsed;
}

std::optional<int> wholeYearsOf(std::string_view text, int beyond) {
  if (text.empty() ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  int years = 0;
  // With digits alone the only failure left is a number out of range, such as 99999999999.
  if (std::from_chars(text.data(), text.data() + text.size(), years).ec != std::errc{}) {
    years = beyond;
  }
  return years;
}
