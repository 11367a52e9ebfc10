// Every shell example of LENDAXIS.DOC and the manual page runs as a reader would type it: in a
// directory holding the sample plans, with the built lendaxis first on PATH. An example is a line
// that starts, after its indent, with the prompt "$ "; a line that ends in "\" or "|" goes on in
// the next. The examples of one block (no other line between them) run one after another in one
// directory, so that a later one may use an earlier one's file. What each writes is checked
// against what the text around it says, its figures read from another format of the program.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "testing/chart_reading.h"
#include "testing/command_fixture.h"
#include "testing/command_run.h"
#include "testing/csv_reader.h"
#include "testing/json_reader.h"
#include "testing/scratch_directory.h"
#include "testing/text_words.h"

namespace {

namespace fs = std::filesystem;

using ::testing::HasSubstr;

const fs::path SOURCE = LENDAXIS_SOURCE_DIR;

std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> splitLines(const std::string& text, std::string_view end) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(end, start)) != std::string::npos; start = at + end.size()) {
    lines.push_back(text.substr(start, at - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

// A roff source line as the page shows it; fails on an escape this reader does not know.
std::string shownByRoff(const std::string& line) {
  std::string out;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '\\') {
      out += line[i];
    } else if (i + 1 < line.size() && (line[i + 1] == '-' || line[i + 1] == 'e')) {
      out += line[++i] == '-' ? '-' : '\\';
    } else {
      ADD_FAILURE() << "an escape the example reader does not know: " << line;
    }
  }
  return out;
}

struct Example {
  std::string place;    // the document and line
  std::string command;  // the shell text, its line ends kept
  std::string oneLine;  // the same on one line, blanks run together
};
using Block = std::vector<Example>;

// The examples of a document's lines, each line as `shown` makes it.
std::vector<Block> examplesOf(const std::string& document, const std::vector<std::string>& lines,
                              std::string (*shown)(const std::string&)) {
  std::vector<Block> blocks;
  bool inBlock = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::size_t indent = std::min(lines[i].find_first_not_of(' '), lines[i].size());
    if (lines[i].compare(indent, 2, "$ ") != 0) {
      inBlock = false;
      continue;
    }
    if (!inBlock) blocks.emplace_back();
    inBlock = true;
    Example example{document + ":" + std::to_string(i + 1), shown(lines[i].substr(indent + 2)), {}};
    while ((example.command.ends_with('\\') || example.command.ends_with('|')) &&
           i + 1 < lines.size()) {
      example.command += "\n" + shown(lines[++i]);
    }
    std::string joined = example.command;
    for (std::size_t at; (at = joined.find("\\\n")) != std::string::npos;)
      joined.replace(at, 2, " ");
    example.oneLine = words(joined);
    blocks.back().push_back(example);
  }
  return blocks;
}

std::string asWritten(const std::string& line) {
  return line;
}

std::vector<Block> documentedExamples() {
  std::vector<Block> blocks =
      examplesOf("LENDAXIS.DOC", splitLines(readBytes(SOURCE / "LENDAXIS.DOC"), "\r\n"), asWritten);
  for (Block& block :
       examplesOf("lendaxis.1", splitLines(readBytes(SOURCE / "lendaxis.1"), "\n"), shownByRoff)) {
    blocks.push_back(std::move(block));
  }
  return blocks;
}

// "$44,906": a sum's size in whole dollars with thousands separators, as the summary and the
// offers print it.
std::string wholeDollars(double dollars) {
  std::string digits = std::to_string(std::llround(std::fabs(dollars)));
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return "$" + digits;
}

// The directory an example runs in, and what it gave.
struct ExampleRun {
  const ScratchDirectory& directory;
  const CommandResult& result;

  CommandResult lendaxis(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), LENDAXIS_BINARY);
    return runCommand(arguments, {}, directory.path());
  }
  JsonValue json(std::vector<std::string> arguments) const {
    arguments.insert(arguments.end(), {"--format", "json", "--precision", "exact"});
    CommandResult run = lendaxis(arguments);
    EXPECT_TRUE(run.exitedWith(0)) << run.err;
    std::optional<JsonValue> value = parseJson(run.out);
    EXPECT_TRUE(value) << run.out;
    return value.value_or(JsonValue{});
  }
  // The plan file's inputs as report gives them.
  JsonValue inputsOf(const std::string& planFile) const {
    return json({"report", planFile})["plans"][0];
  }
  CsvRecords csvFile(const std::string& name) const {
    std::optional<CsvRecords> records = parseCsv(directory.read(name));
    EXPECT_TRUE(records) << name;
    return records.value_or(CsvRecords{{}});
  }
};

std::size_t column(const CsvRecords& records, std::string_view name) {
  auto at = std::find(records[0].begin(), records[0].end(), name);
  EXPECT_NE(at, records[0].end()) << name;
  return static_cast<std::size_t>(at - records[0].begin());
}

// "PLAN B is cheaper in today's dollars from year 25 to the end of the 30 years."; a refinance's
// year also named as the original loan's.
std::string cheaperFrom(const JsonValue& breakEven, int years, int offset) {
  const std::string& year = breakEven["year"].text;
  std::string named = "year " + year;
  if (offset > 0) {
    named += " after the refinance (loan year " + std::to_string(std::stoi(year) + offset) + ")";
  }
  return "PLAN " + breakEven["cheaper_plan"].text + " is cheaper in today's dollars from " + named +
         (year == "1" ? ", throughout the " : " to the end of the ") + std::to_string(years) +
         " years.";
}

// The summary's bottom line, each figure from the comparison's JSON; and the sentence after
// the LENDAXIS.DOC example states the same.
void expectSummary(const ExampleRun& run, const std::vector<std::string>& comparison) {
  JsonValue json = run.json(comparison);
  const JsonValue& last = json["years"].items.back();
  double today = std::stod(last["b_minus_a_cumulative_cost_today_dollars"].text);
  double asPaid = std::stod(last["b_minus_a_cumulative_cost_dollars"].text);
  int years = std::stoi(json["comparison"]["years"].text);
  std::string summary = summaryFlowed(run.result.out);
  EXPECT_THAT(summary, HasSubstr("PLAN " + json["break_even"]["cheaper_plan"].text +
                                 " costs less: " + wholeDollars(today) + " less in today's " +
                                 "dollars, " + wholeDollars(asPaid) + " less without inflation."));
  int offset = std::stoi(json["comparison"]["offset_years"].text);
  EXPECT_THAT(summary, HasSubstr("the principal repaid counted as a cost: " +
                                 cheaperFrom(json["break_even"], years, offset)));
  EXPECT_THAT(summary, HasSubstr("(sold, refinanced or paid off): " +
                                 cheaperFrom(json["break_even_net_cost"], years, offset)));
  std::string manual = words(readBytes(SOURCE / "LENDAXIS.DOC"));
  if (json["payback_months"].kind == JsonValue::Kind::Number) {
    std::string payback =
        "are paid back by its lower payment in " + json["payback_months"].text + " months.";
    EXPECT_THAT(summary, HasSubstr(payback));
    EXPECT_NE(manual.find(payback), std::string::npos) << payback;
  } else {
    std::string less = "costs " + wholeDollars(today) + " less in today's dollars and " +
                       wholeDollars(asPaid) + " less without inflation";
    EXPECT_NE(manual.find(less), std::string::npos) << less;
    std::string from = "cheaper in today's dollars from year " + json["break_even"]["year"].text +
                       " to the end of the " + std::to_string(years) + " years";
    EXPECT_NE(manual.find(from), std::string::npos) << from;
  }
}

// A plan command's file: the base plan's inputs but for those named, which must be as given.
void expectPlanFrom(const ExampleRun& run, const std::string& file, const std::string& base,
                    const std::map<std::string, std::vector<std::string>>& given) {
  EXPECT_EQ(run.result.out, "");
  JsonValue made = run.inputsOf(file);
  JsonValue from = run.inputsOf(base);
  if (given.contains("title")) {
    EXPECT_EQ(made["title"].text, given.at("title")[0]);
  } else {
    EXPECT_EQ(made["title"].text, from["title"].text);
  }
  for (const auto& [name, input] : from["inputs"].members) {
    SCOPED_TRACE(name);
    const JsonValue& value = made["inputs"][name];
    if (!given.contains(name)) {
      EXPECT_EQ(value.text, input.text);
      ASSERT_EQ(value.items.size(), input.items.size());
      for (std::size_t i = 0; i < input.items.size(); ++i) {
        EXPECT_EQ(value.items[i].text, input.items[i].text);
      }
      continue;
    }
    std::vector<std::string> expected = given.at(name);
    if (value.kind != JsonValue::Kind::Array) {
      EXPECT_EQ(value.text, expected[0]);
      continue;
    }
    // A schedule given as its values by year; the last holds to the loan's end.
    ASSERT_EQ(value.items.size(), input.items.size());
    for (std::size_t i = 0; i < value.items.size(); ++i) {
      EXPECT_EQ(value.items[i].text, expected[std::min(i, expected.size() - 1)])
          << "year " << i + 1;
    }
  }
}

// A plan's inputs from no base: every input given.
void expectNewPlan(const ExampleRun& run, const std::string& file,
                   const std::map<std::string, std::vector<std::string>>& given) {
  JsonValue made = run.inputsOf(file);
  EXPECT_EQ(made["title"].text, given.at("title")[0]);
  for (const auto& [name, value] : made["inputs"].members) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(given.contains(name));
    const std::vector<std::string>& expected = given.at(name);
    if (value.kind != JsonValue::Kind::Array) {
      EXPECT_EQ(value.text, expected[0]);
      continue;
    }
    for (std::size_t i = 0; i < value.items.size(); ++i) {
      EXPECT_EQ(value.items[i].text, expected[std::min(i, expected.size() - 1)])
          << "year " << i + 1;
    }
  }
}

const std::vector<std::string> STEPPED_RATES = {"5.25", "5.25", "5.25", "5.25",
                                                "5.25", "6.25", "6.25", "7.75"};

// The offers' text: the ranking at the horizon (the longest offer's years unless given) and the
// answer, the cheapest offer there as the JSON ranks it, by its title, with its net cost today.
void expectOffers(const ExampleRun& run, const std::vector<std::string>& offers,
                  std::optional<int> horizon) {
  JsonValue json = run.json(offers);
  int longest = 0;
  for (const JsonValue& offer : json["offers"].items) {
    longest = std::max(longest, std::stoi(offer["loan_years"].text));
  }
  std::string years = std::to_string(horizon.value_or(longest));
  EXPECT_EQ(json["horizon_years"].text, years);
  std::size_t rows = run.csvFile("OFFERS.csv").size() - 1;
  ASSERT_EQ(json["offers"].items.size(), rows);
  std::string text = words(run.result.out);
  EXPECT_TRUE(text.starts_with(std::to_string(rows) + " offers")) << text;
  EXPECT_THAT(text, HasSubstr("If the loan ends after " + years + " years, ranked by net cost"));
  std::string buyersCase = horizon.value_or(longest) == longest
                               ? "Kept to the end (" + years + " years), "
                               : "If you sell or refinance after " + years + " years, ";
  for (std::size_t k = 0; k < rows; ++k) {
    const JsonValue& offer = json["offers"][k];
    if (offer["rank"].text != "1") continue;
    EXPECT_THAT(text,
                HasSubstr(words(buyersCase + offer["title"].text + " costs least: " +
                                wholeDollars(std::stod(offer["net_cost_today_dollars"].text)) +
                                " in today's dollars")));
  }
}

struct ExampleCheck {
  std::string oneLine;  // the example as the documents write it, on one line
  std::function<void(const ExampleRun&)> check;
};

const std::vector<ExampleCheck>& exampleChecks() {
  static const std::vector<ExampleCheck> checks = {
      {"lendaxis compare FIXED30.INP FIXED15.INP --format summary",
       [](const ExampleRun& run) {
         expectSummary(run, {"compare", "FIXED30.INP", "FIXED15.INP"});
       }},
      {"lendaxis compare CURRENT.INP REFI.INP --offset 5 --remaining-principal --format summary",
       [](const ExampleRun& run) {
         expectSummary(
             run, {"compare", "CURRENT.INP", "REFI.INP", "--offset", "5", "--remaining-principal"});
       }},
      // Both plans' cumulative cost in today's dollars by year, the break-even year marked.
      {"lendaxis compare FIXED30.INP FIXED15.INP --format svg -o compare.svg",
       [](const ExampleRun& run) {
         EXPECT_EQ(run.result.out, "");
         JsonValue json = run.json({"compare", "FIXED30.INP", "FIXED15.INP"});
         std::optional<ChartReading> chart = readChart(run.directory.read("compare.svg"));
         ASSERT_TRUE(chart);
         ASSERT_EQ(chart->lines.size(), 2u);
         for (const auto& line : chart->lines) {
           EXPECT_EQ(line.size(), json["years"].items.size() + 1);
         }
         ASSERT_TRUE(chart->markerX);
         EXPECT_NEAR(*chart->markerX, chart->pixelX(std::stod(json["break_even"]["year"].text)),
                     0.5);
       }},
      // A header row, then a row for each year of the loan; the last row's cumulative cost is
      // the report's total.
      {"lendaxis report FIXED30.INP --format csv -o fixed30.csv",
       [](const ExampleRun& run) {
         EXPECT_EQ(run.result.out, "");
         CsvRecords rows = run.csvFile("fixed30.csv");
         JsonValue plan = run.inputsOf("FIXED30.INP");
         ASSERT_EQ(rows.size(), 1 + std::stoul(plan["inputs"]["loan_years"].text));
         for (std::size_t y = 1; y < rows.size(); ++y) {
           EXPECT_EQ(rows[y][column(rows, "year")], std::to_string(y));
         }
         EXPECT_EQ(std::stod(rows.back()[column(rows, "cumulative_cost_dollars")]),
                   std::round(std::stod(plan["total_cost_dollars"].text) * 100) / 100);
       }},
      // One header for all, each row named by its file: every plan of the directory in the
      // shell's order, a row for each of its years.
      {"lendaxis report *.INP --format csv -o all.csv",
       [](const ExampleRun& run) {
         EXPECT_EQ(run.result.out, "");
         CsvRecords rows = run.csvFile("all.csv");
         ASSERT_EQ(rows[0][0], "plan_file");
         std::vector<std::string> expected;
         for (const std::string& name : run.directory.entries()) {
           if (!name.ends_with(".INP")) continue;
           std::size_t years = std::stoul(run.inputsOf(name)["inputs"]["loan_years"].text);
           expected.insert(expected.end(), years, name);
         }
         std::vector<std::string> files;
         for (std::size_t row = 1; row < rows.size(); ++row) files.push_back(rows[row][0]);
         EXPECT_EQ(files, expected);
       }},
      // The break-even year alone, a line of its own.
      {"lendaxis compare FIXED30.INP FIXED15.INP --format csv | awk -F, 'NR == 2 { sub(/\\r$/, "
       "\"\"); print $(NF - 3) }'",
       [](const ExampleRun& run) {
         JsonValue json = run.json({"compare", "FIXED30.INP", "FIXED15.INP"});
         EXPECT_EQ(run.result.out, json["break_even"]["year"].text + "\n");
       }},
      {"lendaxis plan -o EX1.INP --years 30 --principal 100000 --rate 10 --tax 28 "
       "--origination-points 1:2 --direct-costs 1:450 --inflation 4 --title 'Worked example 1: "
       "$100,000 for 30 years at 10%, 2 points'",
       [](const ExampleRun& run) {
         EXPECT_EQ(run.result.out, "");
         EXPECT_EQ(run.directory.read("EX1.INP"), run.directory.read("EXAMPLE1.INP"));
       }},
      {"lendaxis plan -o STEP.INP --from FIXED30.INP --rate 5.25,6:6.25,8:7.75",
       [](const ExampleRun& run) {
         expectPlanFrom(run, "STEP.INP", "FIXED30.INP", {{"interest_rate_percent", STEPPED_RATES}});
       }},
      {"lendaxis plan -o REFI6.INP --from REFI.INP --rate 6 --title \"At 6%\"",
       [](const ExampleRun& run) {
         expectPlanFrom(run, "REFI6.INP", "REFI.INP",
                        {{"interest_rate_percent", {"6"}}, {"title", {"At 6%"}}});
       }},
      {"lendaxis plan -o MINE.INP --years 30 --principal 240000 --rate 5.25,6:6.25,8:7.75 --tax "
       "22 --direct-costs 1:3000 --title \"My ARM\"",
       [](const ExampleRun& run) {
         EXPECT_EQ(run.result.out, "");
         expectNewPlan(run, "MINE.INP",
                       {{"title", {"My ARM"}},
                        {"loan_years", {"30"}},
                        {"stop_year", {"31"}},
                        {"principal_dollars", {"240000"}},
                        {"interest_rate_percent", STEPPED_RATES},
                        {"tax_bracket_percent", {"22"}},
                        {"origination_points_percent", {"0"}},
                        {"refinance_points_percent", {"0"}},
                        {"direct_costs_dollars", {"3000", "0"}},
                        {"inflation_rate_percent", {"0"}}});
       }},
      {"lendaxis plan -o MINE6.INP --from MINE.INP --rate 6",
       [](const ExampleRun& run) {
         expectPlanFrom(run, "MINE6.INP", "MINE.INP", {{"interest_rate_percent", {"6"}}});
       }},
      {"lendaxis offers --offers OFFERS.csv --from FIXED30.INP",
       [](const ExampleRun& run) {
         expectOffers(run, {"offers", "--offers", "OFFERS.csv", "--from", "FIXED30.INP"}, {});
       }},
      {"lendaxis offers --offers OFFERS.csv --from FIXED30.INP --horizon 7",
       [](const ExampleRun& run) {
         expectOffers(
             run, {"offers", "--offers", "OFFERS.csv", "--from", "FIXED30.INP", "--horizon", "7"},
             7);
       }},
      // The same answer first, then the nine scenarios' cheapest at the horizon as the JSON
      // counts them.
      {"lendaxis offers --offers OFFERS.csv --from FIXED30.INP --horizon 7 --vary-tax 0,22,32 "
       "--vary-inflation 1,3,5",
       [](const ExampleRun& run) {
         std::vector<std::string> offers = {
             "offers", "--offers",   "OFFERS.csv", "--from",           "FIXED30.INP", "--horizon",
             "7",      "--vary-tax", "0,22,32",    "--vary-inflation", "1,3,5"};
         expectOffers(run, offers, 7);
         JsonValue json = run.json(offers);
         std::map<std::string, int> counts;
         for (const JsonValue& scenario : json["scenarios"].items) {
           ++counts[scenario["cheapest_at_horizon"].text];
         }
         ASSERT_EQ(json["scenarios"].items.size(), 9u);
         std::string text = words(run.result.out);
         if (counts.size() == 1) {
           EXPECT_THAT(text, HasSubstr(counts.begin()->first + " costs least after 7 years in "
                                                               "all 9 scenarios"));
         } else {
           EXPECT_THAT(text, HasSubstr("The choice is close after 7 years: "));
           for (const auto& [name, count] : counts) {
             EXPECT_THAT(text, HasSubstr(name + " in " + std::to_string(count)));
           }
         }
       }},
      // The offers by the saving above the standard deduction: the cheapest's net cost at the
      // horizon is the one the text around it gives, beside the one of the bracket on every
      // dollar.
      {"lendaxis offers --offers OFFERS.csv --from FIXED30.INP --horizon 7 --standard-deduction "
       "32200 --other-deductions 20000",
       [](const ExampleRun& run) {
         std::vector<std::string> offers = {"offers",      "--offers",  "OFFERS.csv", "--from",
                                            "FIXED30.INP", "--horizon", "7"};
         std::vector<std::string> ruled = offers;
         ruled.insert(ruled.end(),
                      {"--standard-deduction", "32200", "--other-deductions", "20000"});
         expectOffers(run, ruled, 7);
         EXPECT_THAT(words(run.result.out),
                     HasSubstr("Tax saving above a standard deduction of $32,200, with $20,000"));
         std::string manual = words(readBytes(SOURCE / "LENDAXIS.DOC"));
         for (const std::vector<std::string>* arguments : {&ruled, &offers}) {
           JsonValue json = run.json(*arguments);
           for (const JsonValue& offer : json["offers"].items) {
             if (offer["rank"].text != "1") continue;
             std::string net = wholeDollars(std::stod(offer["net_cost_today_dollars"].text));
             EXPECT_THAT(manual, HasSubstr(offer["title"].text + " still costs least"));
             EXPECT_NE(manual.find(net + (arguments == &ruled ? " in today's dollars" : ".")),
                       std::string::npos)
                 << net;
           }
         }
       }},
      // A row per offer and year, the offers in the order given, over the longest offer's years.
      {"lendaxis offers FIXED30.INP FIXED15.INP ARM.INP --format csv -o offers.csv",
       [](const ExampleRun& run) {
         EXPECT_EQ(run.result.out, "");
         CsvRecords rows = run.csvFile("offers.csv");
         std::vector<std::string> expected;
         for (std::string name : {"FIXED30.INP", "FIXED15.INP", "ARM.INP"}) {
           expected.insert(expected.end(), 30, name);
         }
         std::vector<std::string> files, years, ranks;
         for (std::size_t row = 1; row < rows.size(); ++row) {
           files.push_back(rows[row][column(rows, "plan_file")]);
           years.push_back(rows[row][column(rows, "year")]);
           ranks.push_back(rows[row][column(rows, "rank_today")]);
         }
         EXPECT_EQ(files, expected);
         for (std::size_t y = 0; y < 30 && years.size() == 90; ++y) {
           EXPECT_EQ(years[y], std::to_string(y + 1));
           EXPECT_EQ(years[60 + y], std::to_string(y + 1));
           std::vector<std::string> places = {ranks[y], ranks[30 + y], ranks[60 + y]};
           std::sort(places.begin(), places.end());
           EXPECT_EQ(places, (std::vector<std::string>{"1", "2", "3"})) << "year " << y + 1;
         }
       }},
      // One page holding the summary's answer and both charts inline.
      {"lendaxis compare FIXED30.INP FIXED15.INP --format html -o compare.html",
       [](const ExampleRun& run) {
         EXPECT_EQ(run.result.out, "");
         std::string page = run.directory.read("compare.html");
         EXPECT_TRUE(page.starts_with("<!DOCTYPE html>")) << page.substr(0, 80);
         EXPECT_TRUE(page.ends_with("</html>\n"));
         std::size_t charts = 0;
         for (std::size_t at = page.find("<svg "); at != std::string::npos;
              at = page.find("<svg ", at + 1)) {
           ++charts;
         }
         EXPECT_EQ(charts, 2u);
         std::string summary =
             run.lendaxis({"compare", "FIXED30.INP", "FIXED15.INP", "--format", "summary"}).out;
         std::size_t at = summary.find("Break-even");
         ASSERT_NE(at, std::string::npos) << summary;
         std::string breakEven = summary.substr(at);
         EXPECT_THAT(words(page), HasSubstr(words(breakEven.substr(0, breakEven.find('.')))));
       }},
  };
  return checks;
}

// Each block in a directory of its own holding the sample plans, as its text asks.
TEST(ManualExamples, RunAsWrittenAndGiveWhatTheTextSays) {
  const std::string bin = fs::path(LENDAXIS_BINARY).parent_path().string();
  std::vector<bool> checked(exampleChecks().size(), false);
  for (const Block& block : documentedExamples()) {
    ScratchDirectory directory;
    for (const fs::directory_entry& sample : fs::directory_iterator(SOURCE / "examples")) {
      directory.write(sample.path().filename().string(), readBytes(sample.path()));
    }
    for (const Example& example : block) {
      SCOPED_TRACE(example.place + ": " + example.command);
      CommandResult result =
          runCommand({"/bin/sh", "-c", "PATH='" + bin + "':\"$PATH\"\n" + example.command}, {},
                     directory.path());
      EXPECT_TRUE(result.exitedWith(0)) << result.status;
      EXPECT_EQ(result.err, "");
      auto check =
          std::find_if(exampleChecks().begin(), exampleChecks().end(),
                       [&](const ExampleCheck& c) { return c.oneLine == example.oneLine; });
      if (check == exampleChecks().end()) {
        ADD_FAILURE() << "nothing checks what this example writes: add it to exampleChecks()\n"
                      << example.oneLine;
        continue;
      }
      checked[static_cast<std::size_t>(check - exampleChecks().begin())] = true;
      check->check(ExampleRun{directory, result});
    }
  }
  for (std::size_t i = 0; i < checked.size(); ++i) {
    EXPECT_TRUE(checked[i]) << "no document has this example any more: "
                            << exampleChecks()[i].oneLine;
  }
}

}  // namespace
