#include "present/html_page.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/plan_contents.h"
#include "testing/browser.h"
#include "testing/chart_reading.h"
#include "testing/command_fixture.h"
#include "testing/command_run.h"
#include "testing/csv_reader.h"
#include "testing/scratch_directory.h"
#include "testing/text_words.h"

namespace {

namespace fs = std::filesystem;

const std::string EXAMPLES = std::string(LENDAXIS_SOURCE_DIR) + "/examples";

// The sample plans, and two plans whose texts hold every character that HTML marks up: FIXED30.INP
// titled "Tom & Jerry <fixed> 30" as TITLED.INP, and FIXED15.INP untitled, which the pages call by
// its file name, as MARKED_NAME (a plan file's title cannot hold a '"').
const std::string MARKED_NAME = "\"Q\" <&> 15.INP";

class PageFiles : public ScratchDirectory {
 public:
  PageFiles() {
    for (const auto& entry : fs::directory_iterator(EXAMPLES)) {
      fs::copy_file(entry.path(), file(entry.path().filename().string()));
    }
    write("TITLED.INP", titled(read("FIXED30.INP"), "Tom & Jerry <fixed> 30"));
    write(MARKED_NAME, titled(read("FIXED15.INP"), ""));
  }

 private:
  static std::string titled(const std::string& planFile, const std::string& title) {
    return "\"" + title + "\"" + planFile.substr(planFile.find("\r\n"));
  }
};

// The program run in the directory of those plans.
CommandResult lendaxis(std::vector<std::string> arguments) {
  static const PageFiles files;
  arguments.insert(arguments.begin(), LENDAXIS_BINARY);
  return runCommand(arguments, {}, files.path());
}

// A page, and the text outputs whose figures it must hold.
struct PageCase {
  const char* name;
  std::vector<std::string> command;  // without --format
  const char* answerFormat;          // the format whose lines the page's answer holds
  // Where the plans' texts are marked up: the page's title and the headings of its plans, as the
  // page must write them.
  const char* title = nullptr;
  std::vector<std::string> planHeadings = {};
};

const PageCase PAGES[] = {
    {"report", {"report", "FIXED30.INP", "ARM.INP"}, nullptr},
    {"comparison", {"compare", "FIXED30.INP", "FIXED15.INP"}, "summary"},
    {"refinance",
     {"compare", "CURRENT.INP", "REFI.INP", "--offset", "5", "--remaining-principal"},
     "summary"},
    {"offers", {"offers", "--offers", "OFFERS.csv", "--from", "FIXED30.INP"}, "text"},
    {"offers_scenarios",
     {"offers", "--offers", "OFFERS.csv", "--from", "FIXED30.INP", "--horizon", "7", "--vary-tax",
      "0,24", "--vary-inflation", "1,4"},
     "text"},
    {"report_marked_up",
     {"report", "TITLED.INP", MARKED_NAME},
     nullptr,
     "LENDAXIS loan cost report: Tom &amp; Jerry &lt;fixed&gt; 30, &quot;Q&quot; &lt;&amp;&gt; "
     "15.INP",
     {"TITLED.INP", "&quot;Q&quot; &lt;&amp;&gt; 15.INP"}},
    {"comparison_marked_up",
     {"compare", "TITLED.INP", MARKED_NAME},
     "summary",
     "LENDAXIS comparison: Tom &amp; Jerry &lt;fixed&gt; 30 vs. &quot;Q&quot; &lt;&amp;&gt; 15.INP",
     {"PLAN A, TITLED.INP", "PLAN B, &quot;Q&quot; &lt;&amp;&gt; 15.INP"}},
    {"offers_marked_up",
     {"offers", "TITLED.INP", MARKED_NAME},
     "text",
     "LENDAXIS offers: Tom &amp; Jerry &lt;fixed&gt; 30, &quot;Q&quot; &lt;&amp;&gt; 15.INP",
     {"OFFER A, Tom &amp; Jerry &lt;fixed&gt; 30", "OFFER B, &quot;Q&quot; &lt;&amp;&gt; 15.INP"}},
};

std::string pageOf(const PageCase& page) {
  std::vector<std::string> command = page.command;
  command.insert(command.end(), {"--format", "html"});
  CommandResult result = lendaxis(command);
  EXPECT_TRUE(result.exitedWith(0)) << result.err;
  return result.out;
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// What each <tag> element of the page holds, as written.
std::vector<std::string> elementsOf(const std::string& html, const std::string& tag) {
  std::vector<std::string> elements;
  const std::string start = "<" + tag + ">";
  const std::string end = "</" + tag + ">";
  for (std::size_t at = html.find(start); at != std::string::npos; at = html.find(start, at)) {
    at += start.size();
    elements.push_back(html.substr(at, html.find(end, at) - at));
  }
  return elements;
}

// The text a reader sees: tags dropped, entities read, blanks run together.
std::string textOf(const std::string& html) {
  std::string text;
  bool inTag = false;
  for (char c : html) {
    if (c == '<' || c == '>') {
      inTag = c == '<';
      text += ' ';
    } else if (!inTag) {
      text += c;
    }
  }
  for (auto [entity, character] : {std::pair{"&lt;", "<"}, std::pair{"&gt;", ">"},
                                   std::pair{"&quot;", "\""}, std::pair{"&amp;", "&"}}) {
    replaceAll(text, entity, character);
  }
  return words(text);
}

// The lines the page must show, blanks run together: the report's two total loan costs of each
// plan, or every sentence of the answer that the summary or the offers' text gives.
std::vector<std::string> expectedLines(const PageCase& page) {
  std::vector<std::string> lines;
  if (!page.answerFormat) {
    std::string report = lendaxis(page.command).out;
    for (std::size_t at = report.find("TOTAL LOAN COST"); at != std::string::npos;
         at = report.find("TOTAL LOAN COST", at + 1)) {
      std::size_t start = report.find_first_not_of(" =", report.find('=', at));
      lines.push_back(report.substr(start, report.find('\n', start) - start));
    }
    EXPECT_EQ(lines.size(), 4u);
    return lines;
  }
  std::vector<std::string> command = page.command;
  command.insert(command.end(), {"--format", page.answerFormat});
  std::string answer = lendaxis(command).out;
  // The offers' answer is what follows the ranking table.
  if (std::string(page.answerFormat) == "text") {
    answer = answer.substr(answer.find("Cheapest"));
    // The grid of scenarios is a table on the page.
    answer = answer.substr(0, answer.find("Cheapest offer if"));
  }
  std::istringstream in(answer);
  for (std::string line; std::getline(in, line);) {
    if (!words(line).empty()) lines.push_back(words(line));
  }
  return lines;
}

class HtmlPage : public testing::TestWithParam<PageCase> {};

// Valid, self-contained and holding the answer: the checker of the distribution finds nothing,
// nothing is fetched from outside, and the answer's sentences and the totals are in its text.
TEST_P(HtmlPage, IsValidSelfContainedAndHoldsTheAnswer) {
  const PageCase& page = GetParam();
  std::string html = pageOf(page);
  ASSERT_TRUE(html.starts_with("<!DOCTYPE html>\n<html lang=\"en\">"));

  std::string tidyPath = onPath("tidy");
  ASSERT_NE(tidyPath, "") << "tidy is missing: tools/setup test installs it";
  ScratchDirectory directory;
  directory.write("page.html", html);
  CommandResult tidy = runCommand({tidyPath, "-q", "-e", directory.file("page.html")});
  EXPECT_TRUE(tidy.exitedWith(0)) << tidy.err;

  std::string outside = html;
  replaceAll(outside, "xmlns=\"http://www.w3.org/2000/svg\"", "");
  for (const char* reference :
       {"http:", "https:", "src=", "href=", "url(", "@import", "<script", "<link", "<img"}) {
    EXPECT_EQ(outside.find(reference), std::string::npos) << reference;
  }
  // Every chart is inline, titled and described.
  std::size_t charts = 0;
  for (std::size_t at = html.find("<svg "); at != std::string::npos;
       at = html.find("<svg ", at + 1)) {
    ++charts;
    EXPECT_NE(html.find("role=\"img\"", at), std::string::npos);
    EXPECT_EQ(html.compare(html.find('>', at) + 1, 8, "\n<title>"), 0);
  }
  EXPECT_GE(charts, 1u);

  std::string text = textOf(html);
  for (const std::string& line : expectedLines(page)) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }

  // The plans' titles and names escaped where the page names them: its title, in the head before
  // any chart's, and each plan's heading.
  if (page.title) {
    std::vector<std::string> titles = elementsOf(html.substr(0, html.find("</head>")), "title");
    EXPECT_EQ(titles, std::vector<std::string>{page.title});
    EXPECT_EQ(elementsOf(html, "h3"), page.planHeadings);
  }
}

INSTANTIATE_TEST_SUITE_P(EachKind, HtmlPage, testing::ValuesIn(PAGES),
                         [](const testing::TestParamInfo<PageCase>& page) {
                           return std::string(page.param.name);
                         });

// The distribution's headless browser opens the comparison's page: its text holds the answer,
// printing gives pages, and a screenshot shows more than a blank page does.
// A comparison's page opens on its difference chart: PLAN B minus PLAN A in today's dollars, the
// net cost if the loan ends in the year and the cumulative cost kept to the end, year by year as
// the CSV gives them, over a zero line, both break-even years marked: also where the difference
// crosses zero twice, at the second crossing.
TEST(HtmlComparisonPage, ChartsTheDifferenceOverItsZeroLine) {
  ScratchDirectory directory;
  directory.write("TEASER.INP", planFileBytes(teaserRatePlan()));
  const PageCase crossingTwice = {
      "crossing twice", {"compare", "FIXED30.INP", directory.file("TEASER.INP")}, "summary"};
  for (const PageCase& page : {PAGES[1], PAGES[2], crossingTwice}) {
    SCOPED_TRACE(page.name);
    std::string html = pageOf(page);
    std::size_t first = html.find("<svg ");
    ASSERT_NE(first, std::string::npos);
    EXPECT_LT(first, html.find("<section class=\"summary\">"));
    std::size_t end = html.find("</svg>", first) + 6;
    std::optional<ChartReading> chart = readChart(html.substr(first, end - first));
    ASSERT_TRUE(chart);
    std::vector<std::string> command = page.command;
    command.insert(command.end(), {"--format", "csv", "--precision", "exact"});
    std::optional<CsvRecords> csv = parseCsv(lendaxis(command).out);
    ASSERT_TRUE(csv);
    std::vector<std::string> net = csvColumn(*csv, "b_minus_a_net_cost_today_dollars");
    std::vector<std::string> kept = csvColumn(*csv, "b_minus_a_cumulative_cost_today_dollars");
    ASSERT_EQ(chart->lines.size(), 2u);
    // The net cost from year 1, the cost kept to the end from year 0.
    ASSERT_EQ(chart->lines[0].size(), net.size());
    ASSERT_EQ(chart->lines[1].size(), kept.size() + 1);
    EXPECT_NEAR(chart->lines[1][0].y, chart->pixelY(0), 0.5);
    for (std::size_t y = 1; y <= kept.size(); ++y) {
      EXPECT_NEAR(chart->lines[0][y - 1].y, chart->pixelY(singleFrom(net[y - 1])), 0.5) << y;
      EXPECT_NEAR(chart->lines[1][y].y, chart->pixelY(singleFrom(kept[y - 1])), 0.5) << y;
    }
    EXPECT_NE(std::find(chart->dollarTicks.begin(), chart->dollarTicks.end(), 0.0),
              chart->dollarTicks.end());
    std::vector<double> marked;
    for (const ChartReading::Marker& marker : chart->markers) marked.push_back(marker.x);
    for (const char* column : {"break_even_year_net_cost", "break_even_year"}) {
      double x = chart->pixelX(std::stod(csvColumn(*csv, column)[0]));
      EXPECT_TRUE(std::any_of(marked.begin(), marked.end(), [x](double at) {
        return std::fabs(at - x) < 0.5;
      })) << column;
    }
  }
}

// A page with a script after it that writes, into the page, whether the document and each of its
// table boxes fit the window's width; the script runs where the browser lays the page out.
std::string withWidthCheck(const std::string& html) {
  std::string script =
      "<pre id=\"fit\"></pre><script>\n"
      "var out = [document.documentElement.scrollWidth <= window.innerWidth ? 'page fits' : "
      "'page wider'];\n"
      "document.querySelectorAll('.ranking .wide').forEach(function (box) {\n"
      "  out.push(box.scrollWidth <= box.clientWidth ? 'ranking fits' : 'ranking wider');\n"
      "});\n"
      "document.getElementById('fit').textContent = out.join(' ');\n"
      "</script>\n";
  std::string page = html;
  page.insert(page.rfind("</body>"), script);
  return page;
}

// The distribution's headless browser opens the pages: their text holds the answer, before the
// inputs; printing gives pages, the offers' first holding the ranking; screenshots at a desk's
// width and at a phone's show more than a blank page does, and on a phone the offers' answer and
// ranking need no sideways scrolling.
TEST(HtmlPageInABrowser, LoadsPrintsAndShows) {
  std::string browser = browserPath();
  if (browser.empty()) {
    GTEST_SKIP() << "no chromium on PATH: tools/setup test installs it; the page is not rendered";
  }
  ScratchDirectory directory;
  directory.write("blank.html", "<!DOCTYPE html><html lang=\"en\"><title>blank</title></html>");
  runBrowser(browser, directory, "--screenshot=" + directory.file("blank.png"), "blank.html");
  std::string blank = directory.read("blank.png");
  ASSERT_FALSE(blank.empty());
  const PageCase offers = {
      "offers at 7",
      {"offers", "--offers", "OFFERS.csv", "--from", "FIXED30.INP", "--horizon", "7"},
      "text"};
  for (const PageCase& page : {PAGES[1], offers}) {
    SCOPED_TRACE(page.name);
    directory.write("page.html", pageOf(page));
    std::string text = textOf(runBrowser(browser, directory, "--dump-dom", "page.html"));
    std::size_t inputs = text.find("Inputs");
    ASSERT_NE(inputs, std::string::npos);
    for (const std::string& line : expectedLines(page)) {
      std::size_t at = text.find(line);
      EXPECT_NE(at, std::string::npos) << line;
      if (line.starts_with("If you sell") || line.starts_with("Kept to the end")) {
        EXPECT_LT(at, inputs) << line;
      }
    }
    bool isOffers = page.command[0] == "offers";
    if (isOffers) {
      EXPECT_LT(text.find("ranked by net cost"), inputs);
    }

    runBrowser(browser, directory, "--print-to-pdf=" + directory.file("page.pdf"), "page.html");
    std::string pdf = directory.read("page.pdf");
    ASSERT_TRUE(pdf.starts_with("%PDF-"));
    std::string pdftotext = onPath("pdftotext");
    ASSERT_NE(pdftotext, "") << "pdftotext is missing: tools/setup test installs it";
    CommandResult first =
        runCommand({pdftotext, "-f", "1", "-l", "1", directory.file("page.pdf"), "-"});
    ASSERT_TRUE(first.exitedWith(0)) << first.err;
    CommandResult all = runCommand({pdftotext, directory.file("page.pdf"), "-"});
    EXPECT_NE(all.out.find("\f"), all.out.rfind("\f")) << "a single page";
    if (isOffers) {
      EXPECT_NE(words(first.out).find("ranked by net cost"), std::string::npos) << first.out;
    }

    for (int width : {1280, 390}) {
      std::string shot = "page-" + std::to_string(width) + ".png";
      runBrowser(browser, directory, "--screenshot=" + directory.file(shot), "page.html", width);
      std::string shown = directory.read(shot);
      ASSERT_TRUE(shown.starts_with("\x89PNG"));
      // A blank page compresses to almost nothing; text, tables and a chart do not.
      EXPECT_GT(shown.size(), 10 * blank.size()) << width;
    }
    if (isOffers) {
      directory.write("narrow.html", withWidthCheck(pageOf(page)));
      std::string narrow = textOf(runBrowser(browser, directory, "--dump-dom", "narrow.html", 390));
      EXPECT_NE(narrow.find("page fits ranking fits"), std::string::npos) << narrow.substr(0, 200);
    }
  }
}

}  // namespace
