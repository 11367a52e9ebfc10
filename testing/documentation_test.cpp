// The documents that come with the program: LENDAXIS.DOC names every message of the program's
// catalogue, every error text and every main menu command, in the program's own text file form;
// the manual page renders without a warning; both and the change log carry the program's version.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "files/error_words.h"
#include "flow/main_menu.h"
#include "help/messages.h"
#include "testing/command_run.h"
#include "testing/memory_console.h"
#include "testing/text_words.h"

namespace {

namespace fs = std::filesystem;

const fs::path SOURCE = LENDAXIS_SOURCE_DIR;

// Binary mode keeps each CR LF as it is stored, which the line tests depend on. A file that cannot
// be opened gives an empty string, so the tests need checks that fail on empty text.
std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string rightTrimmed(std::string line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// Reads the manual afresh for each test and keeps it in two forms: `text` for finding wording
// wherever the lines break, `lines` for checks of layout.
class Manual : public ::testing::Test {
 protected:
  Manual() : bytes(readBytes(SOURCE / "LENDAXIS.DOC")), text(words(bytes)) {
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
      lines.push_back(bytes.substr(start, end - start));
    }
    rest = bytes.substr(start);
  }
  bool names(std::string_view quoted) const {
    // The blanks at both ends make the match start and stop at whole words, so "5 ..." is not
    // found inside "15 ...".
    return text.find(" " + words(quoted) + " ") != std::string::npos;
  }

  // Declared before `text`, because members are initialized in this order and `text` is made from
  // it.
  std::string bytes;
  std::string text;  // as words(), between blanks
  std::vector<std::string> lines;
  std::string rest;  // after the last CR LF
};

TEST_F(Manual, IsPlainTextOfShortLinesEndedByCarriageReturnAndLineFeed) {
  // Stops here when the manual is missing or nearly empty; the loop below would otherwise pass
  // without checking a line.
  ASSERT_GT(lines.size(), 100u);
  EXPECT_EQ(rest, "") << "the last line has no CR LF";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + line);
    EXPECT_LE(line.size(), 79u);
    for (char c : line) {
      // Also refuses tabs and a CR or LF standing alone, which the split leaves inside a line. The
      // cast prints a byte such as 0xE9 as 233, not as a negative number.
      EXPECT_TRUE(c >= ' ' && c <= '~') << "byte " << int(static_cast<unsigned char>(c));
    }
  }
  EXPECT_NE(std::find(lines.begin(), lines.end(), "CONTENTS"), lines.end());
}

TEST_F(Manual, NamesEveryMessageOfTheProgram) {
  for (const CatalogueMessage& message : messageCatalogue()) {
    std::string quoted;
    // The line end keeps the last word of one line apart from the first word of the next.
    for (const std::string& line : message.lines) quoted += line + "\n";
    EXPECT_TRUE(names(quoted)) << message.about << ":\n" << quoted;
  }
  // The texts the fatal end reports for the error numbers it knows.
  for (std::int16_t number = 1; number < 100; ++number) {
    std::string_view errorText = standardErrorText(number);
    // The text for 0 serves as the mark of a number without a text of its own; such numbers need
    // no entry in the manual.
    if (errorText == standardErrorText(0)) continue;
    EXPECT_TRUE(names(std::to_string(number) + " " + std::string(errorText))) << errorText;
  }
}

TEST_F(Manual, ShowsTheMainMenuAsTheProgramDrawsIt) {
  MemoryConsole screen;
  Console console{screen};
  drawMainMenu(console);
  int shown = 0;
  for (const std::string& row : screen.rows()) {
    std::string line = rightTrimmed(row);
    if (line.empty()) continue;
    ++shown;
    bool found = false;
    // Compares whole rows, leading blanks included; only blanks at the end are ignored. The order
    // of the rows is not checked.
    for (const std::string& docLine : lines) found = found || rightTrimmed(docLine) == line;
    EXPECT_TRUE(found) << line;
  }
  // Keeps an empty or half-drawn screen from passing.
  EXPECT_GE(shown, 17);
}

TEST(ManualPage, RendersWithoutAWarning) {
  CommandResult found = runCommand({"/bin/sh", "-c", "command -v groff"});
  if (!found.exitedWith(0)) GTEST_SKIP() << "groff is not installed (tools/setup test installs it)";
  // Drops the line end that the shell prints after the path, since the path becomes argv[0] of the
  // next command.
  std::string groff = found.out.substr(0, found.out.find('\n'));
  // -ww turns on all of groff's warnings and -z suppresses the formatted page, so whatever is
  // written is a complaint. Warnings need not change the exit status, hence the checks of both
  // streams.
  CommandResult rendered =
      runCommand({groff, "-man", "-ww", "-z", (SOURCE / "lendaxis.1").string()});
  EXPECT_TRUE(rendered.exitedWith(0)) << rendered.status;
  EXPECT_EQ(rendered.out, "");
  EXPECT_EQ(rendered.err, "");
}

TEST(Documents, CarryTheProgramsVersion) {
  const std::string version(programVersion());
  std::string manual = readBytes(SOURCE / "LENDAXIS.DOC");
  EXPECT_NE(manual.substr(0, manual.find('\r')).find("Version " + version), std::string::npos);
  // Every version the manual names (its title, the report's heading, --version) is this one.
  const std::regex named("[Vv]ersion ([0-9][0-9.]*[0-9])");
  int versions = 0;
  // The pattern ends in a digit, so "version 1.2." at the end of a sentence yields 1.2. It needs
  // at least two characters, so a lone "version 2" is passed over.
  for (auto found = std::sregex_iterator(manual.begin(), manual.end(), named);
       found != std::sregex_iterator(); ++found, ++versions) {
    EXPECT_EQ((*found)[1].str(), version) << (*found)[0].str();
  }
  // Without a minimum, a manual in which the pattern matched nothing would pass the loop.
  EXPECT_GE(versions, 3);
  std::string page = readBytes(SOURCE / "lendaxis.1");
  // The closing quote is part of the match, so a page for 1.20 does not pass for 1.2.
  EXPECT_TRUE(page.starts_with(".TH LENDAXIS 1 \"\" \"LENDAXIS " + version + "\""))
      << page.substr(0, page.find('\n'));
  std::string changes = readBytes(SOURCE / "packaging/changelog");
  EXPECT_TRUE(changes.starts_with("lendaxis (" + version + ")")) << "the newest change is of it";
}

}  // namespace
