// Titles and file names that a spreadsheet, an XML reader or a terminal would turn against its
// user, through every format of report, compare and offers on a pipe: a CSV text cell that
// would be a formula begins with an apostrophe, SVG and pages hold only characters XML allows,
// and text on standard output shows control characters as '?' while -o FILE keeps the bytes.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "file_screens/plan_file.h"
#include "testing/command_run.h"
#include "testing/csv_reader.h"
#include "testing/json_reader.h"
#include "testing/plan_builder.h"
#include "testing/scratch_directory.h"
#include "testing/xml_reader.h"
#include "text/display_text.h"

namespace {

struct HostileTitle {
  const char* name;
  std::string title;
};

const HostileTitle TITLES[] = {
    {"a formula", "=1+1"},
    {"a link", "=HYPERLINK('example.test','open me')"},
    {"a plus", "+1"},
    {"a minus", "-1"},
    {"an at sign", "@SUM(A1)"},
    {"a tab first", "\t=1"},
    {"a carriage return first", "\r=1"},
    {"U+FFFE",
     "Non\xEF\xBF\xBE"
     "character"},
    {"U+FFFF",
     "Non\xEF\xBF\xBF"
     "character"},
    {"an escape sequence", "\x1b[2J\x1b[HCleared"},
    {"OSC 52", "\x1b]52;c;SGVsbG8=\x07Copied"},
    {"C1 and a bidirectional control",
     "\xC2\x9B"
     "2J \xE2\x80\xAE"
     "reversed"},
};

// A text cell as the CSV writes it: a formula's first character after an apostrophe.
std::string csvCell(const std::string& text) {
  bool formula = !text.empty() && std::string_view("=+-@\t\r").find(text[0]) != std::string::npos;
  return formula ? "'" + text : text;
}

// Bytes that no terminal takes as a command: no C0 control but the line end, no DEL, no C1
// and no bidirectional control.
bool shownWithoutControls(std::string_view text) {
  for (char c : text) {
    auto u = static_cast<unsigned char>(c);
    if ((u < 0x20 && c != '\n') || u == 0x7F) return false;
  }
  return text.find("\xC2\x9B") == std::string_view::npos &&
         text.find("\xE2\x80\xAE") == std::string_view::npos;
}

// Only the characters XML 1.0 allows: no C0 control but tab and line ends, no U+FFFE or U+FFFF.
bool xmlCharactersOnly(std::string_view text) {
  for (char c : text) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
  }
  return text.find("\xEF\xBF\xBE") == std::string_view::npos &&
         text.find("\xEF\xBF\xBF") == std::string_view::npos;
}

TEST(HostileTitles, AreWrittenSoThatNoReaderTurnsThemAgainstItsUser) {
  for (const HostileTitle& hostile : TITLES) {
    SCOPED_TRACE(hostile.name);
    ScratchDirectory directory;
    // The title is the plan file's name too.
    const std::string file = hostile.title + ".INP";
    auto plan = [](const std::string& title) {
      return planFileBytes(
          PlanBuilder(title).years(30).principal(240000).rate(6.5f).taxBracket(22).plan());
    };
    directory.write(file, plan(hostile.title));
    directory.write("PLAIN.INP", plan("PLAIN"));
    directory.write("OTHER.INP",
                    planFileBytes(PlanBuilder("OTHER").years(15).principal(240000).rate(6).plan()));
    // The command and its options, then "--" and its plan files (a name may begin with "-").
    auto lendaxis = [&](std::vector<std::string> arguments, std::vector<std::string> files) {
      arguments.insert(arguments.begin(), LENDAXIS_BINARY);
      arguments.push_back("--");
      arguments.insert(arguments.end(), files.begin(), files.end());
      CommandResult run = runCommand(arguments, {}, directory.path());
      EXPECT_TRUE(run.exitedWith(0)) << arguments[1] << " " << run.err;
      return run.out;
    };

    // The text formats on a pipe show the title as a terminal does; -o keeps its bytes.
    const std::vector<std::string> both = {file, "OTHER.INP"};
    for (const auto& [text, files] : {std::pair{std::vector<std::string>{"report"}, both},
                                      {{"compare"}, both},
                                      {{"compare", "--format", "summary"}, both},
                                      {{"offers"}, both}}) {
      SCOPED_TRACE(text.back());
      std::string out = lendaxis(text, files);
      EXPECT_TRUE(shownWithoutControls(out));
      EXPECT_NE(out.find(displayLine(hostile.title)), std::string::npos);
    }
    lendaxis({"report", "-o", "REPORT.PRN"}, {file});
    EXPECT_NE(directory.read("REPORT.PRN").find("\r\n" + hostile.title + "\r\n"),
              std::string::npos);

    // CSV: the title and file cells, never a number.
    std::optional<CsvRecords> offers = parseCsv(lendaxis({"offers", "--format", "csv"}, both));
    std::optional<CsvRecords> plain =
        parseCsv(lendaxis({"offers", "--format", "csv"}, {"PLAIN.INP", "OTHER.INP"}));
    ASSERT_TRUE(offers && plain);
    ASSERT_EQ(offers->size(), plain->size());
    EXPECT_EQ((*offers)[1][0], csvCell(file));
    EXPECT_EQ((*offers)[1][1], csvCell(hostile.title));
    for (std::size_t r = 0; r < offers->size(); ++r) {
      EXPECT_EQ(std::vector((*offers)[r].begin() + 2, (*offers)[r].end()),
                std::vector((*plain)[r].begin() + 2, (*plain)[r].end()));
    }
    std::optional<CsvRecords> report = parseCsv(lendaxis({"report", "--format", "csv"}, both));
    ASSERT_TRUE(report);
    EXPECT_EQ((*report)[1][0], csvCell(file));
    EXPECT_EQ(lendaxis({"compare", "--format", "csv"}, both),
              lendaxis({"compare", "--format", "csv"}, {"PLAIN.INP", "OTHER.INP"}));

    // JSON keeps the title in its own escapes.
    std::optional<JsonValue> json = parseJson(lendaxis({"report", "--format", "json"}, {file}));
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["plans"][0]["title"].text, hostile.title);

    // The charts parse as XML, and the pages hold only XML's characters.
    EXPECT_TRUE(parseXml(lendaxis({"report", "--format", "svg"}, {file})));
    EXPECT_TRUE(parseXml(lendaxis({"compare", "--format", "svg"}, both)));
    EXPECT_TRUE(parseXml(lendaxis({"offers", "--format", "svg"}, both)));
    for (const char* command : {"report", "compare", "offers"}) {
      EXPECT_TRUE(xmlCharactersOnly(lendaxis({command, "--format", "html"}, both))) << command;
    }
  }
}

}  // namespace
