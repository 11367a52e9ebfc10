#pragma once
// The writers that every output format gives the commands: the plans of `report` a plan at a
// time, and what `compare` writes from the comparison's set-up and result.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "analysis/comparison.h"
#include "analysis/comparison_setup.h"
#include "engine/loan_plan.h"
#include "present/shortest_float.h"
#include "present/text_lines_sink.h"

// Where a report's output goes and how many plans it holds, known before the first plan.
struct PlanOutput {
  std::string& bytes;  // appended to, and emptied by the command as it writes them
  Destination destination;
  bool severalPlans;
  Precision precision;                                        // of the CSV's and the JSON's figures
  std::optional<TaxSavingRule> taxSavingRule = std::nullopt;  // the plans were computed with
};

// The output of `report`: begun when it is made, given the computed plans one at a time in the
// order named, finished once after the last. Its bytes are taken away between plans, so that the
// output is written as it goes. A writer whose output holds something of every plan before the
// first plan's own part (the page's title) writes its later parts apart, each plan's share of
// each as the plan comes: the command holds them back (in temporary files where they grow) and
// writes them after the bytes, one after the other, once finish() has run.
class PlanWriter {
 public:
  virtual ~PlanWriter() = default;
  virtual void add(const LoanPlan& plan, std::string_view fileName) = 0;
  virtual void finish() {}
  // The parts after the bytes, in their order; their bytes too are taken away as they grow.
  virtual std::span<std::string> laterParts() { return {}; }
};

// What `compare` writes from: the comparison as set up and its completed run.
struct ComparisonOutput {
  const ComparisonSetup& setup;
  const ComparisonResult& result;
  Destination destination;
  bool summaryOnly;  // --summary-only: the text leaves out the as-used reports
  Precision precision;
  std::optional<int> horizon = std::nullopt;  // --horizon: the year the loan ends, 1 .. length
};

// Each format's writer of `report`.
std::unique_ptr<PlanWriter> textPlanWriter(const PlanOutput& output);
std::unique_ptr<PlanWriter> csvPlanWriter(const PlanOutput& output);
std::unique_ptr<PlanWriter> jsonPlanWriter(const PlanOutput& output);
std::unique_ptr<PlanWriter> svgPlanWriter(const PlanOutput& output);

// The comparison's F output: the first line, the header, the as-used reports unless the summary
// alone is asked for, and the summary.
std::string comparisonText(const ComparisonOutput& output);
