/*
 * Holds the table of output formats and finds the row that a command asks for. The three public
 * lookups differ only in the writer member they pass on: a row matches if it has the name given
 * and that writer is set, so a format of one command can be unknown to another. The pointer
 * returned leads into a static table and stays valid throughout the run.
 */
#include "cli/output_formats.h"

#include "help/messages.h"
#include "present/comparison_figures.h"
#include "present/html_page.h"
#include "present/svg_chart.h"

namespace {

ComparisonFigures figuresOf(const ComparisonOutput& output) {
  return comparisonFigures(output.setup, output.result, output.horizon);
}

// The values follow the member order of OutputFormat. A nullptr writer withdraws the format from
// that command, and rows without a last value leave shownAsText false.
constexpr OutputFormat FORMATS[] = {
    {"text", textPlanWriter, comparisonText, offersText, {}, true},
    {"summary",
     nullptr,
     [](const ComparisonOutput& output) { return comparisonSummary(figuresOf(output)); },
     nullptr,
     {},
     true},
    {"csv",
     csvPlanWriter,
     [](const ComparisonOutput& output) {
       return comparisonCsv(figuresOf(output), output.precision);
     },
     offersCsv,
     {}},
    {"json",
     jsonPlanWriter,
     [](const ComparisonOutput& output) {
       return comparisonJson(figuresOf(output), output.precision);
     },
     offersJson,
     {}},
    {"svg", svgPlanWriter,
     [](const ComparisonOutput& output) { return svgChart(comparisonChart(figuresOf(output))); },
     offersSvg, message::CHART_OF_ONE_PLAN},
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
    // For `--format summary`, a report or offers command passes over the row, as its writer is
    // null, and ends with the same problem as for a name not in the table.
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
