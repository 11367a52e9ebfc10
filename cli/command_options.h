#pragma once
// The arguments of the report and compare commands: plan files in order, and options given as
// "--name value", "--name=value" or a flag alone, in any order; "--" ends the options, so that
// a plan file may begin with "-". An option given twice keeps its last value.

#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct OptionSpec {
  std::string_view name;  // "--format", "-o"
  bool takesValue;
};

struct CommandArguments {
  std::vector<std::string> planFiles;
  std::map<std::string_view, std::string> values;  // by the option's name
  std::set<std::string_view> flags;

  std::optional<std::string> value(std::string_view name) const;
  bool has(std::string_view name) const { return flags.count(name) > 0; }
};

// The arguments sorted by the specs; nullopt, with the usage problem in `problem` ("unknown
// option '--colour'", "option needs a value '--format'"), when they do not fit them.
std::optional<CommandArguments> parseCommandArguments(std::span<const std::string_view> arguments,
                                                      std::span<const OptionSpec> specs,
                                                      std::string& problem);

// "problem 'argument'", the form of every usage problem.
std::string namedProblem(std::string_view problem, std::string_view argument);

// A number of years written as digits alone; nullopt for anything else. A number too long for an
// int is beyond any loan all the same: it gives `beyond`.
std::optional<int> wholeYearsOf(std::string_view text, int beyond);
