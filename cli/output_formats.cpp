#include "cli/output_formats.h"

#include "analysis/comparison_reports.h"
#include "cli/comparison_figures.h"
#include "cli/csv_writer.h"
#include "cli/html_page.h"
#include "cli/json_writer.h"
#include "cli/plan_figures.h"
#include "cli/svg_chart.h"
#include "engine/loan_report.h"
#include "help/messages.h"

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

// {"plans": [one object a plan]}.
class JsonPlans : public PlanWriter {
 public:
  explicit JsonPlans(const PlanOutput& output) : json_(output.bytes, output.precision) {
    jsonBeginObject(json_);
    jsonKey(json_, "plans");
    jsonBeginArray(json_);
  }
  void add(const LoanPlan& plan, std::string_view fileName) override {
    appendPlanJson(json_, plan, fileName);
  }
  void finish() override {
    jsonEnd(json_);
    jsonEnd(json_);
    jsonFinish(json_);
  }

 private:
  JsonWriter json_;
};

class SvgPlan : public PlanWriter {
 public:
  explicit SvgPlan(const PlanOutput& output) : bytes_(output.bytes) {}
  void add(const LoanPlan& plan, std::string_view) override { bytes_ += svgChart(planChart(plan)); }

 private:
  std::string& bytes_;
};

template <class Writer>
std::unique_ptr<PlanWriter> planWriter(const PlanOutput& output) {
  return std::make_unique<Writer>(output);
}

// The comparison's F output: the first line, the header, the as-used reports unless the summary
// alone is asked for, and the summary.
std::string comparisonText(const ComparisonOutput& output) {
  const ComparisonSetup& setup = output.setup;
  const ComparisonResult& result = output.result;
  std::string bytes;
  TextLinesSink sink(bytes, output.destination);
  sink.line(COMPARISON_REPORT_FIRST_LINE, ReportStyle::Title);
  writeComparisonHeader({setup.planAFileName, setup.planATitle, setup.planBFileName,
                         setup.planBTitle, setup.controlPlan, setup.offsetYear},
                        sink);
  int length = result.comparisonLength;
  if (!output.summaryOnly) {
    const float* leftoverPoints =
        result.leftoverPointsNote ? &result.record.adjustments.carriedRefinanceDeduction : nullptr;
    writeAsUsedReport(result.planA, PlanLetter::A, leftoverPoints, length, sink);
    writeAsUsedReport(result.planB, PlanLetter::B, leftoverPoints, length, sink);
  }
  writeSummaryReport(result.difference, length, sink);
  sink.finish();
  return bytes;
}

ComparisonFigures figuresOf(const ComparisonOutput& output) {
  return comparisonFigures(output.setup, output.result);
}

constexpr OutputFormat FORMATS[] = {
    {"text", planWriter<TextPlans>, comparisonText, offersText, {}},
    {"summary",
     nullptr,
     [](const ComparisonOutput& output) { return comparisonSummary(figuresOf(output)); },
     nullptr,
     {}},
    {"csv",
     planWriter<CsvPlans>,
     [](const ComparisonOutput& output) {
       return comparisonCsv(figuresOf(output), output.precision);
     },
     offersCsv,
     {}},
    {"json",
     planWriter<JsonPlans>,
     [](const ComparisonOutput& output) {
       return comparisonJson(figuresOf(output), output.precision);
     },
     offersJson,
     {}},
    {"svg", planWriter<SvgPlan>,
     [](const ComparisonOutput& output) { return svgChart(comparisonChart(figuresOf(output))); },
     [](const OffersFigures& figures) { return svgChart(offersChart(figures)); },
     message::CHART_OF_ONE_PLAN},
    {"html",
     htmlPlanWriter,
     [](const ComparisonOutput& output) { return comparisonPage(figuresOf(output)); },
     offersPage,
     {}},
};

template <class Writer>
const OutputFormat* formatOffered(Writer OutputFormat::*writer, const CommandArguments& arguments,
                                  std::string& problem) {
  std::string name = arguments.value("--format").value_or("text");
  for (const OutputFormat& format : FORMATS) {
    if (format.name == name && format.*writer != nullptr) return &format;
  }
  problem = namedProblem(message::UNKNOWN_FORMAT, name);
  return nullptr;
}

}  // namespace

const std::span<const OutputFormat> OUTPUT_FORMATS = FORMATS;

std::optional<Precision> figurePrecision(const CommandArguments& arguments, std::string& problem) {
  std::optional<std::string> name = arguments.value("--precision");
  if (!name) return Precision::Readable;
  if (*name == "exact") return Precision::Exact;
  problem = namedProblem(message::UNKNOWN_PRECISION, *name);
  return std::nullopt;
}

const OutputFormat* reportFormat(const CommandArguments& arguments, std::string& problem) {
  return formatOffered(&OutputFormat::planWriter, arguments, problem);
}

const OutputFormat* comparisonFormat(const CommandArguments& arguments, std::string& problem) {
  return formatOffered(&OutputFormat::comparisonWriter, arguments, problem);
}

const OutputFormat* offersFormat(const CommandArguments& arguments, std::string& problem) {
  return formatOffered(&OutputFormat::offersWriter, arguments, problem);
}
