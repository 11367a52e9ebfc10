#pragma once
// The output formats of the report, compare and offers commands, one table of them: a format's name
// (the value of --format), its writer for each command that offers it, and its own rules. A new
// format is a row here and its writers.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "analysis/comparison.h"
#include "analysis/comparison_setup.h"
#include "cli/command_options.h"
#include "cli/command_output.h"
#include "cli/offers_figures.h"
#include "cli/shortest_float.h"
#include "engine/loan_plan.h"

// Where a report's output goes and how many plans it holds, known before the first plan.
struct PlanOutput {
  std::string& bytes;  // appended to, and emptied by the command as it writes them
  Destination destination;
  bool severalPlans;
  Precision precision;  // of the CSV's and the JSON's figures
};

// The output of `report`: begun when it is made, given the computed plans one at a time in the
// order named, finished once after the last. Its bytes are taken away between plans, so that the
// output is written as it goes; a writer whose output holds something of every plan before the
// first plan's own part (the page's title) asks for more than one pass over the plans, and
// is given them all again in each, nextPass() between.
class PlanWriter {
 public:
  virtual ~PlanWriter() = default;
  virtual int passes() const { return 1; }
  virtual void add(const LoanPlan& plan, std::string_view fileName) = 0;
  virtual void nextPass() {}
  virtual void finish() {}
};

// What `compare` writes from: the comparison as set up and its completed run.
struct ComparisonOutput {
  const ComparisonSetup& setup;
  const ComparisonResult& result;
  Destination destination;
  bool summaryOnly;  // --summary-only: the text leaves out the as-used reports
  Precision precision;
};

struct OutputFormat {
  std::string_view name;
  // Absent where the command does not offer the format.
  std::unique_ptr<PlanWriter> (*planWriter)(const PlanOutput& output);
  std::string (*comparisonWriter)(const ComparisonOutput& output);
  std::string (*offersWriter)(const OffersFigures& figures);
  // The usage problem of a report of several plans in a format of one plan only; empty where
  // the format takes any number.
  std::string_view severalPlansRefusal;
};

extern const std::span<const OutputFormat> OUTPUT_FORMATS;

// The format that --format names (text without one) if the command offers it; nullptr, with the
// usage problem in `problem`, when it does not.
const OutputFormat* reportFormat(const CommandArguments& arguments, std::string& problem);
const OutputFormat* comparisonFormat(const CommandArguments& arguments, std::string& problem);
const OutputFormat* offersFormat(const CommandArguments& arguments, std::string& problem);

// The precision that --precision names (Readable without one; "exact" for Exact); nullopt, with
// the usage problem in `problem`, for any other.
std::optional<Precision> figurePrecision(const CommandArguments& arguments, std::string& problem);
