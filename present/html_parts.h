#pragma once
// The pieces every page is made of: its start (title, style, heading) and end, the answer's
// paragraphs, a plan's inputs, a chart as a figure, and a table of texts.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loan_plan.h"
#include "present/svg_chart.h"

inline constexpr std::string_view PAGE_END = "</body>\n</html>\n";

// Text for the page: markup characters as entities, controls and non-UTF-8 bytes as U+FFFD.
std::string escaped(std::string_view text);
// "<tag>text</tag>" and a line end, the text escaped.
void appendElement(std::string& out, std::string_view tag, std::string_view text);
// The page up to and with its heading: doctype, head with title and style, body, h1.
std::string pageStart(std::string_view title, std::string_view heading);

// The summary's lines as paragraphs; a line that begins with blanks goes on with the one before.
// Its text may come in parts, each of whole lines.
class SummaryParagraphs {
 public:
  explicit SummaryParagraphs(std::string& out) : out_(out) {}
  void begin() { out_ += "<section class=\"summary\">\n<h2>The answer</h2>\n"; }
  void add(const std::string& text);
  void end() {
    flush();
    out_ += "</section>\n";
  }

 private:
  void flush() {
    if (!paragraph_.empty()) appendElement(out_, "p", paragraph_);
    paragraph_.clear();
  }

  std::string& out_;
  std::string paragraph_;
};

// The section of the answer, its text's lines as paragraphs.
std::string summarySection(const std::string& text);

// A plan's inputs as a list of terms, under its heading: each schedule in runs of years.
void appendInputs(std::string& out, std::string_view heading, std::string_view fileName,
                  const LoanPlan& plan);
// The chart as a figure, titled and described for a reader.
void appendChart(std::string& out, const Chart& chart, std::string_view id,
                 std::string description);

// A table of texts: a row of cells a row, and the totals under the columns they total.
struct TableText {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> totals;
  std::vector<bool> names;  // the columns of names, set left; the others hold figures
};

// The table with its caption and headings, in a box of its own that scrolls sideways where the
// page is narrower; each row's first cell heads it; the totals in its foot, in the columns
// `firstTotal` on.
void appendTable(std::string& out, std::string_view caption,
                 std::span<const std::string_view> headings, const TableText& table,
                 std::size_t firstTotal);
