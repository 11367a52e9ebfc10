/*
 * Tests writing the loan report to a file, from the typed name to the bytes on disk. Most tests
 * queue keys, run fileReportCommand and then inspect the scratch directory and the screen's
 * transcript. The comparison's way of giving up and the failed write are tested on
 * chooseOutputFile, TextFileSink and closeOutputFile directly, with a writer the test owns.
 */
#include "file_screens/output_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "testing/program_fixture.h"
#include "testing/scratch_directory.h"
#include "testing/worked_example.h"

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// The first heading line with its pieces joined. Counting it in the transcript tells how many
// times the prompt was shown.
const char* const OUTPUT_PROMPT =
    " Enter a filename to save output results to a text file, Q to Quit,";

class OutputFileTest : public ProgramTest {
 protected:
  OutputFileTest() {
    selectRole(console, ColourRole::Regular);
    program.directories.defaultPath = directory.path();
    program.plan = workedExampleOne();
  }
  // The report file's bytes: each line with CR LF, then 1A.
  std::string expectedFile() const {
    // Built from the report's own lines, so it checks line ends, order and the final byte but not
    // the figures. The literal texts in the worked example test cover those.
    std::string bytes;
    for (const std::string& line : reportLines(program.plan, OutputTarget::TextFile)) {
      bytes += line + "\r\n";
    }
    return bytes + "\x1A";
  }
  std::size_t count(const std::string& line) const {
    const auto& lines = screen.transcript();
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
  }

  ScratchDirectory directory;
};

TEST_F(OutputFileTest, ReportOfTheWorkedExampleGoesToTheFileNamed) {
  screen.typeLine("EXAMPLE.PRN");
  fileReportCommand(program);
  EXPECT_EQ(screen.keysLeft(), 0u);
  std::string file = directory.read("EXAMPLE.PRN");
  EXPECT_EQ(file, expectedFile());
  // The title is 24 characters, and CR LF makes 26.
  EXPECT_EQ(file.substr(0, 26), "LENDAXIS     Version 5.0\r\n");
  EXPECT_THAT(file, HasSubstr("\r\nFEY = FOR ENTIRE YEAR    \r\n"));
  // The totals are followed by an empty line and then directly by the 1A byte, so nothing may come
  // after them.
  EXPECT_THAT(file, HasSubstr("\r\nTOTAL LOAN COST  W/O EFFECTS OF INFLATION =     $257,356.53\r\n"
                              "TOTAL LOAN COST WITH EFFECTS OF INFLATION =     $145,234.72\r\n"
                              "\r\n\x1A"));
  EXPECT_EQ(program.names.outputFileName, "EXAMPLE.PRN");

  // The whole transcript is compared. As the file did not exist before, no question about
  // replacing it may appear between the answer and the message.
  std::vector<std::string> expected = {
      "\f",
      "",
      "",
      "",
      OUTPUT_PROMPT,
      " or ENTER for list of current files.  (To change output file spec, enter *).",
      "",
      " FILENAME (or Q or *) --->  EXAMPLE.PRN",
      "",
      "WRITING OUTPUT RESULTS TO DISK FILE " + directory.file("EXAMPLE.PRN")};
  EXPECT_EQ(screen.transcript(), expected);
  EXPECT_EQ(piecesOf(4),
            (std::vector<RolePiece>{
                {ColourRole::Prompt, " Enter a filename to save output results to a text file, "},
                {ColourRole::MenuLetter, "Q"},
                {ColourRole::Prompt, " to Quit,"}}));
  EXPECT_EQ(
      piecesOf(5),
      (std::vector<RolePiece>{
          {ColourRole::Prompt, " or "},
          {ColourRole::MenuLetter, "ENTER"},
          {ColourRole::Prompt, " for list of current files.  (To change output file spec, enter "},
          {ColourRole::MenuLetter, "*"},
          {ColourRole::Prompt, ")."}}));
}

TEST_F(OutputFileTest, QuitLeavesAnExistingFileUntouched) {
  directory.write("OLD.PRN", "old report");
  screen.typeLine("q");
  fileReportCommand(program);
  EXPECT_EQ(directory.read("OLD.PRN"), "old report");
  EXPECT_EQ(screen.transcript().back(), " FILENAME (or Q or *) --->  q");
}

TEST_F(OutputFileTest, EnterListsTheOutputFileSpecAndStarChangesIt) {
  directory.write("A.INP", "x");
  directory.write("B.PRN", "x");
  program.directories.inputFileSpec = "*.INP";
  // Lower case on purpose: B.PRN must still be listed, so the match ignores case.
  program.directories.outputFileSpec = "*.prn";
  screen.typeLine("");
  screen.typeLine("*");
  screen.typeLine("*.INP");
  screen.typeLine("Q");
  fileReportCommand(program);
  const auto& lines = screen.transcript();
  EXPECT_THAT(lines, Contains("B.PRN"));
  // The new spec "*.INP" would match A.INP, but it is set after the listing and no further ENTER
  // is typed.
  EXPECT_THAT(lines, ::testing::Not(Contains("A.INP")));
  EXPECT_EQ(program.directories.outputFileSpec, "*.INP");
  EXPECT_EQ(program.directories.inputFileSpec, "*.INP");
  EXPECT_EQ(count(OUTPUT_PROMPT), 3u) << "below the list, then after the new file spec";
}

TEST_F(OutputFileTest, DecliningToReplaceOrAFailedOpeningAsksAgain) {
  directory.write("KEEP.PRN", "keep me");
  screen.typeLine("KEEP.PRN");
  // The replace question takes a single key, so it is pressed and not typed as a line.
  screen.press("q");                     // do not replace: the prompt again
  screen.typeLine("NO-SUCH-DIR/R.PRN");  // cannot be opened: message, key, the prompt again
  screen.press("x");
  screen.typeLine("REPORT.PRN");
  fileReportCommand(program);
  EXPECT_EQ(screen.keysLeft(), 0u);
  EXPECT_EQ(directory.read("KEEP.PRN"), "keep me");
  EXPECT_EQ(directory.read("REPORT.PRN"), expectedFile());
  // One prompt for each of the three names typed.
  EXPECT_EQ(count(OUTPUT_PROMPT), 3u);
  EXPECT_EQ(count(" An possible error was detected.  "), 1u);
}

TEST_F(OutputFileTest, ComparisonOutputGivesUpWhenTheUserKeepsTheFile) {
  directory.write("KEEP.PRN", "keep me");
  screen.typeLine("KEEP.PRN");
  screen.press("Q");
  TextFileWriter file(program.fileSystem);
  // No second name is queued, because giving up must end the prompt after the one key.
  EXPECT_FALSE(chooseOutputFile(program, OverwriteQuit::GiveUp, file));
  // The same name again, now answered with a lower case "r", which must count as Replace.
  screen.typeLine("KEEP.PRN");
  screen.press("r");
  ASSERT_TRUE(chooseOutputFile(program, OverwriteQuit::GiveUp, file) && file.isOpen());
  closeOutputFile(program, file);
  // No line was written between opening and closing, so the old text is replaced by the end byte
  // alone.
  EXPECT_EQ(directory.read("KEEP.PRN"), "\x1A");
}

// A device that is full (written in place): the first failed write of the buffer is shown, the
// rest of the report is not written and the close tells nothing more.
TEST_F(OutputFileTest, AWriteFailureIsShownOnceAndTheReportGoesOnUnwritten) {
  TextFileWriter file(program.fileSystem);
  // On Linux this device opens normally but fails every write with "no space left", so the error
  // appears only once the buffer is written out.
  ASSERT_EQ(file.open("/dev/full"), 0);
  TextFileSink sink(program, file);
  screen.press("x");  // the buffer of 4096 bytes fills, more than once
  // Each line takes 78 + 2 = 80 bytes, so 120 lines make 9600 bytes, more than two buffers of
  // 4096. A second attempt to write would therefore have the chance to fail as well.
  for (int i = 0; i < 120; ++i) sink.line(std::string(78, 'x'), ReportStyle::Regular);
  closeOutputFile(program, file);
  // The single key was used up by the single message.
  EXPECT_EQ(screen.keysLeft(), 0u);
  EXPECT_EQ(count(" It appears that your disk drive may be full."), 1u);
  // The close must release the file even after a failed write.
  EXPECT_FALSE(file.isOpen());
}

}  // namespace
