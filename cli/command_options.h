#pragma once
// The arguments of the report and compare commands: plan files in order, and options given as
// "--name value", "--name=value" or a flag alone, in any order; "--" ends the options, so that
// a plan file may begin with "-". An option given twice keeps its last value.

#include <cstddef>
#include <cstdint>
#include <iterator>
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

// The plan files among a command's arguments, in order: their places in the arguments, which
// outlive them, so that a call of many thousands costs little memory beyond the arguments.
class PlanFileNames {
 public:
  explicit PlanFileNames(std::span<const std::string_view> arguments) : arguments_(arguments) {}
  void add(std::size_t place) { places_.push_back(static_cast<std::uint32_t>(place)); }
  std::size_t size() const { return places_.size(); }
  bool empty() const { return places_.empty(); }
  std::string_view operator[](std::size_t i) const { return arguments_[places_[i]]; }
  std::string_view front() const { return (*this)[0]; }

  class Iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;
    Iterator(const PlanFileNames& names, std::size_t i) : names_(&names), i_(i) {}
    std::string_view operator*() const { return (*names_)[i_]; }
    Iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator==(const Iterator& other) const { return i_ == other.i_; }

   private:
    const PlanFileNames* names_;
    std::size_t i_;
  };
  Iterator begin() const { return {*this, 0}; }
  Iterator end() const { return {*this, size()}; }

 private:
  std::span<const std::string_view> arguments_;
  std::vector<std::uint32_t> places_;
};

struct CommandArguments {
  PlanFileNames planFiles;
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
