#pragma once
// The real program's report and compare commands run in a scratch directory, with plan files
// written there by the S command's own writer, and the interactive program beside them on the
// in-memory console for the bytes to compare with.

#include <string>
#include <string_view>
#include <vector>

#include "engine/loan_plan.h"
#include "testing/command_run.h"
#include "testing/csv_reader.h"
#include "testing/plan_builder.h"
#include "testing/program_fixture.h"
#include "testing/scratch_directory.h"

// Plans of 1, 15 and 60 years with rate changes, points, direct costs and changing tax brackets;
// the one-year plan's inputs also as a builder, for a plan that differs from it in a few.
LoanPlan oneYearPlan();
PlanBuilder oneYearLoan();
LoanPlan fifteenYearPlan();
LoanPlan sixtyYearPlan();

// A 30-year loan of $240,000 at 5 % for 7 years, then 9 %, with $10,000 of costs, the tax bracket
// and inflation of FIXED30.INP. Against FIXED30.INP it costs more in today's dollars in years 1
// and 2, less in years 3 to 11 and more again from year 12: the two cross twice.
LoanPlan teaserRatePlan();

// The plan's inputs read back from its file bytes and computed as the F command computes them.
LoanPlan computedFromFile(const std::string& planFileBytes);

// The file's lines as a stream shows them: LF for CR LF, and no 1A after the last.
std::string streamForm(const std::string& fileBytes);

// The cause of a file that is not there, as the screens word it, with its line end.
inline const std::string NOT_FOUND_CAUSE =
    "The specified path or filename does not exist, or else there are no files on the disk "
    "that match your file specification.\n";

// The line of an input file that is not there: "lendaxis: cannot open NOPE.INP: No such file or
// directory".
inline std::string cannotOpenLine(const std::string& fileName) {
  return "lendaxis: cannot open " + fileName + ": No such file or directory\n";
}
// The line of a plan with a rate of 0 in its first year, named as `name`.
inline std::string zeroRateLine(const std::string& name) {
  return "lendaxis: " + name +
         ": cannot be computed with a rate of 0 % in year 1; give each year a rate above 0\n";
}

// A command line that must be refused: its arguments after the command's name, its exit status
// and the whole of standard error.
struct Refusal {
  std::vector<std::string> arguments;
  int status;
  std::string err;
};

// A command line that must be refused, with the words its one line of standard error must hold.
struct WordedRefusal {
  std::vector<std::string> arguments;
  int status;
  std::vector<std::string> words;
};

// The hint after every usage error, as standard error shows it.
inline const std::string USAGE_HINT_LINE = "Try 'lendaxis --help' for more information.\n";

// A CSV or JSON number read back as a single; fails the test unless the whole text is one.
float singleFrom(const std::string& text);
// The figure as the report prints it with its cents mask, read as a number.
double printedDollars(float stored);

// The summary with each line that goes on (indented) joined to the one before it: a line end and
// the blanks after it become one blank.
std::string flowed(const std::string& text);
// The summary as a terminal shows it: flowed, each line of at most 80 columns.
std::string summaryFlowed(const std::string& text);

// The values of the named column, below the header row.
std::vector<std::string> csvColumn(const CsvRecords& records, std::string_view name);

class CommandTest : public ProgramTest {
 protected:
  CommandTest() { program.directories.defaultPath = directory.path(); }

  // Saves the plan as the S command would.
  void savePlan(const std::string& fileName, const LoanPlan& plan) const;
  // Copies one of the sample plans of examples/.
  void copySample(const std::string& fileName) const;
  // `lendaxis ARGUMENTS...` with the scratch directory as the working directory.
  CommandResult lendaxis(std::vector<std::string> arguments) const;
  // Each refusal run as `lendaxis COMMAND -o OUT.PRN ARGUMENTS...` over an OUT.PRN holding "the
  // old report": its status and standard error, nothing on standard output, OUT.PRN as it was
  // and no other file added or taken away.
  void expectRefusals(const std::string& command, const std::vector<Refusal>& refusals) const;
  // Each refusal run as expectRefusals runs them: its status, standard error one line that holds
  // each of its words (and the hint after a usage error), and nothing written.
  void expectWordedRefusals(const std::string& command,
                            const std::vector<WordedRefusal>& refusals) const;
  // The names in the scratch directory, sorted.
  std::vector<std::string> filesHere() const;

  ScratchDirectory directory;

 private:
  template <typename Refusals, typename ExpectError>
  void runRefusals(const std::string& command, const Refusals& refusals,
                   ExpectError expectError) const;
};
