/*
 * Writes computed plans and comparisons as bytes appended to a string. The plan writers share one
 * life: the constructor writes what comes before the first plan, add() appends one plan, and
 * finish() closes what is still open. The factories at the end hand them out as PlanWriter, so the
 * caller does not know the format. A comparison is written in one call instead, from a result that
 * is already complete.
 */
#include "present/format_writers.h"

#include "analysis/comparison_reports.h"
#include "engine/loan_report.h"
#include "present/json_writer.h"
#include "present/plan_figures.h"
#include "present/svg_chart.h"
#include "present/tax_rule_words.h"
#include "present/wrapped_text.h"

namespace {

// Each plan's report file lines, one after the other; a file's end byte after the last.
class TextPlans : public PlanWriter {
 public:
  explicit TextPlans(const PlanOutput& output) : lines_(output.bytes, output.destination) {}
  void add(const LoanPlan& plan, std::string_view) override {
    writeLoanReport(plan, OutputTarget::TextFile, lines_);
  }
  void finish() override { lines_.finish(); }

 private:
  TextLinesSink lines_;
};

// One header, then every plan's rows; a file column when there are several plans.
class CsvPlans : public PlanWriter {
 public:
  explicit CsvPlans(const PlanOutput& output)
      : bytes_(output.bytes), several_(output.severalPlans), precision_(output.precision) {
    // The header is written on construction, so it stands even when no plan follows. Header and
    // rows are given the same several_, so that they agree on the file column.
    appendPlanCsvHeader(bytes_, several_);
  }
  void add(const LoanPlan& plan, std::string_view fileName) override {
    appendPlanCsvRows(bytes_, plan, fileName, several_, precision_);
  }

 private:
  std::string& bytes_;
  bool several_;
  Precision precision_;
};

// {"plans": [one object a plan], "tax_saving_rule": the run's rule, or null}.
class JsonPlans : public PlanWriter {
 public:
  explicit JsonPlans(const PlanOutput& output)
      : json_(output.bytes, output.precision), taxSavingRule_(output.taxSavingRule) {
    // The outer object and the "plans" array stay open between calls, so each add() lands in the
    // array; finish() has to run for the JSON to be complete.
    jsonBeginObject(json_);
    jsonKey(json_, "plans");
    jsonBeginArray(json_);
  }
  void add(const LoanPlan& plan, std::string_view fileName) override {
    appendPlanJson(json_, plan, fileName);
  }
  void finish() override {
    // This closes the array, so that the next key falls in the outer object; the second jsonEnd
    // closes that object.
    jsonEnd(json_);
    jsonKey(json_, "tax_saving_rule");
    appendTaxRuleJson(json_, taxSavingRule_);
    jsonEnd(json_);
    jsonFinish(json_);
  }

 private:
  JsonWriter json_;
  std::optional<TaxSavingRule> taxSavingRule_;
};

// Each add() appends one whole chart and leaves nothing open, so the empty finish() of the base
// class is enough.
class SvgPlan : public PlanWriter {
 public:
  explicit SvgPlan(const PlanOutput& output) : bytes_(output.bytes) {}
  void add(const LoanPlan& plan, std::string_view) override { bytes_ += svgChart(planChart(plan)); }

 private:
  std::string& bytes_;
};

}  // namespace

std::string comparisonText(const ComparisonOutput& output) {
  const ComparisonSetup& setup = output.setup;
  const ComparisonResult& result = output.result;
  std::string bytes;
  TextLinesSink sink(bytes, output.destination);
  sink.line(COMPARISON_REPORT_FIRST_LINE, ReportStyle::Title);
  writeComparisonHeader({setup.planAFileName, setup.planATitle, setup.planBFileName,
                         setup.planBTitle, setup.controlPlan, setup.offsetYear},
                        sink);
  if (result.taxSavingRule) {
    sink.line("", ReportStyle::Title);
    std::string sentence = wrapped(taxRuleSentence(*result.taxSavingRule), "");
    // Gives the sink one line for each newline, without the newline itself: "one\ntwo\n" gives
    // "one" and "two". Text after the last newline would not be written, so the wrapped sentence
    // has to end with one.
    for (std::size_t start = 0, end; (end = sentence.find('\n', start)) != std::string::npos;
         start = end + 1) {
      sink.line(std::string_view(sentence).substr(start, end - start), ReportStyle::Title);
    }
  }
  int length = result.comparisonLength;
  if (!output.summaryOnly) {
    // Null means that there is no note on leftover points. Otherwise the pointer leads into the
    // caller's result, and both plans' reports get the same one.
    const float* leftoverPoints =
        result.leftoverPointsNote ? &result.record.adjustments.carriedRefinanceDeduction : nullptr;
    writeAsUsedReport(result.planA, PlanLetter::A, leftoverPoints, length, sink);
    writeAsUsedReport(result.planB, PlanLetter::B, leftoverPoints, length, sink);
  }
  writeSummaryReport(result.difference, length, sink);
  sink.finish();
  return bytes;
}

std::unique_ptr<PlanWriter> textPlanWriter(const PlanOutput& output) {
  return std::make_unique<TextPlans>(output);
}

std::unique_ptr<PlanWriter> csvPlanWriter(const PlanOutput& output) {
  return std::make_unique<CsvPlans>(output);
}

std::unique_ptr<PlanWriter> jsonPlanWriter(const PlanOutput& output) {
  return std::make_unique<JsonPlans>(output);
}

std::unique_ptr<PlanWriter> svgPlanWriter(const PlanOutput& output) {
  return std::make_unique<SvgPlan>(output);
}
