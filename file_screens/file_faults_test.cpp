// Each step of the program's file writes failed in turn through the failing side of the file
// seam: a save, the configuration at exit, a report file, a device written in place, the
// comparison's result files, the recovery file, a listing and a printed report. Each table names
// every step the write takes, the error it is failed with, and where the program must go on; the
// message shown is always the one the error table gives for that error, no temporary file is ever
// left, and an old file is whole unless it was replaced.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "compare/comparison_report.h"
#include "compare/comparison_run.h"
#include "compare/result_files.h"
#include "console/colour_schemes.h"
#include "file_screens/directory.h"
#include "file_screens/error_trap.h"
#include "file_screens/output_file.h"
#include "file_screens/plan_file.h"
#include "file_screens/printer.h"
#include "file_screens/save_load.h"
#include "files/configuration.h"
#include "files/real_file_system.h"
#include "files/real_processes.h"
#include "files/text_file.h"
#include "help/messages.h"
#include "testing/comparison_fixture.h"
#include "testing/failing_file_system.h"
#include "testing/program_fixture.h"
#include "testing/scratch_directory.h"
#include "testing/stand_in_printer.h"
#include "testing/worked_example.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Where the program goes on after the step failed.
enum class After {
  Done,        // nothing of it shows: the new file stands at its name
  Unasked,     // the existence test found nothing: no question, and the file is written
  Refused,     // the message, the old file whole, and the command's prompt (or its caller) again
  Dropped,     // a report: the message while it is written, then the old file whole
  ProgramEnds  // the configuration: "Error code is" the number, and the program ends
};

struct Step {
  const char* name;
  int error;
  After after;
};

// The row of a step; the test fails when the table has none.
const Step& rowOf(const std::vector<Step>& table, const std::string& name) {
  auto found =
      std::find_if(table.begin(), table.end(), [&](const Step& row) { return row.name == name; });
  if (found == table.end()) {
    ADD_FAILURE() << "the table has no row for the step \"" << name << "\"";
    static const Step none{"", 0, After::Done};
    return none;
  }
  return *found;
}

// Runs `attempt` once as it is, to learn its steps, then once for each step with that step
// failing with its row's error. `attempt` is given the failing row (nullptr the first time).
void failEachStep(FailingFileSystem& files, const std::vector<Step>& table,
                  const std::function<void(const Step*)>& attempt) {
  files.failStep(0, 0);
  attempt(nullptr);
  const std::vector<std::string> steps = files.steps();
  ASSERT_FALSE(steps.empty());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& row = rowOf(table, steps[i]);
    SCOPED_TRACE("step " + std::to_string(i + 1) + " \"" + steps[i] + "\" fails with " +
                 strerrordesc_np(row.error));
    files.failStep(i + 1, row.error);
    attempt(&row);
    // (A death test takes its steps in the child, which this process does not see.)
    if (row.after == After::ProgramEnds) continue;
    ASSERT_GT(files.steps().size(), i);
    EXPECT_EQ(files.steps()[i], steps[i]) << "the steps before it changed";
  }
}

// The lines the general trap shows for the error number.
std::vector<std::string> trapMessageFor(std::int16_t number) {
  MemoryConsole screen;
  Console console{screen};
  Program program{console, realFileSystem(), realProcesses()};
  screen.press("x");
  generalTrap(program, number);
  return screen.transcript();
}

// The lines the general trap shows for the errno.
std::vector<std::string> trapMessage(int error) {
  return trapMessageFor(errorNumberForHost(error));
}

bool shows(const MemoryConsole& screen, const std::vector<std::string>& lines) {
  const std::vector<std::string>& transcript = screen.transcript();
  return std::search(transcript.begin(), transcript.end(), lines.begin(), lines.end()) !=
         transcript.end();
}

// A program on a fresh in-memory screen, its files through `files`.
struct Attempt {
  explicit Attempt(FileSystem& files, const ScratchDirectory& directory)
      : program(console, files, realProcesses()) {
    selectRole(console, ColourRole::Regular);
    program.directories.defaultPath = directory.path();
  }
  MemoryConsole screen;
  Console console{screen};
  Program program;
};

// Every write that becomes a file at its name takes these steps, unnamed or through a hidden
// temporary: looking at the old file, writing the new one, putting it in place, and the directory.
std::vector<Step> placedFileSteps(After failed) {
  return {
      {"open for writing", EACCES, failed},
      {"status", EIO, failed},
      {"close", EIO, After::Done},  // of the look at the old file, or of the new one in place
      // Where a link leads, and the old file's mode and owner: the new file goes without them.
      {"resolve path", ENOENT, After::Done},
      {"set mode", EPERM, After::Done},
      {"set owner", EPERM, After::Done},
      {"open unnamed", ENOSPC, failed},
      {"create", EMFILE, failed},
      {"write", ENOSPC, failed},
      {"sync", EIO, failed},
      {"link", EROFS, failed},
      {"link replacing", EROFS, failed},
      {"rename", EACCES, failed},
      {"open directory", EMFILE, After::Done},
      {"sync directory", EIO, After::Done},
      {"close directory", EIO, After::Done},
  };
}

std::vector<Step> withRows(std::vector<Step> table, std::initializer_list<Step> more) {
  table.insert(table.end(), more);
  return table;
}

class FileFaultTest : public ::testing::TestWithParam<bool> {
 protected:
  FileFaultTest() {
    if (!GetParam()) files.refuseUnnamedFiles();
  }
  FailingFileSystem files;
  ScratchDirectory directory;
};

INSTANTIATE_TEST_SUITE_P(UnnamedOrHiddenTemporary, FileFaultTest, ::testing::Bool(),
                         [](const auto& param) {
                           return param.param ? "UnnamedFiles" : "HiddenTemporaries";
                         });

const std::string OLD_PLAN = "\"the old plan\"\r\n\x1A";

TEST_P(FileFaultTest, EachStepOfASave) {
  const std::vector<Step> table =
      withRows(placedFileSteps(After::Refused), {
                                                    {"open for reading", EIO, After::Unasked},
                                                    {"close after reading", EIO, After::Done},
                                                });
  failEachStep(files, table, [&](const Step* failed) {
    directory.empty();
    directory.write("PLAN.INP", OLD_PLAN);
    Attempt run(files, directory);
    Program& program = run.program;
    program.plan = workedExampleOne();
    program.flags.unsavedInputs = true;
    After after = failed != nullptr ? failed->after : After::Done;
    run.screen.typeLine("PLAN.INP");
    if (after != After::Unasked) run.screen.press("r");
    if (after == After::Refused) {
      run.screen.press("x");     // the message's key wait
      run.screen.typeLine("q");  // the save prompt once more
    } else {
      run.screen.press("\r");  // no tag
    }
    saveCommand(program);
    EXPECT_EQ(run.screen.keysLeft(), 0u);
    EXPECT_THAT(directory.entries(), ElementsAre("PLAN.INP"));
    if (after == After::Refused) {
      EXPECT_TRUE(shows(run.screen, trapMessage(failed->error)));
      EXPECT_EQ(directory.read("PLAN.INP"), OLD_PLAN);
      EXPECT_TRUE(program.flags.unsavedInputs);
    } else {
      EXPECT_EQ(directory.read("PLAN.INP"), planFileBytes(program.plan));
      EXPECT_FALSE(program.flags.unsavedInputs);
    }
  });
}

TEST_P(FileFaultTest, EachStepOfTheConfigurationAtExit) {
  const std::vector<Step> table = withRows(placedFileSteps(After::ProgramEnds),
                                           {
                                               {"open for reading", EACCES, After::ProgramEnds},
                                               {"read", EIO, After::ProgramEnds},
                                               {"close after reading", EIO, After::Done},
                                           });
  const std::string oldFile = configurationBytes(firstRunScheme(), DirectorySettings{});
  const std::string path = directory.file(CONFIGURATION_FILE);
  failEachStep(files, table, [&](const Step* failed) {
    directory.empty();
    directory.write(CONFIGURATION_FILE, oldFile);
    ScreenOnExit screen;
    Console console{screen};
    Program program{console, files, realProcesses()};
    program.console.scheme = firstRunScheme();
    program.directories.inputFileSpec = "*.NEW";
    if (failed != nullptr && failed->after == After::ProgramEnds) {
      std::string number = std::to_string(errorNumberForHost(failed->error));
      EXPECT_EXIT(saveConfigurationAtExit(program, path), ::testing::ExitedWithCode(1),
                  "\\[Error code is  " + number + " \\]\nLENDAXIS: " +
                      std::string(standardErrorText(errorNumberForHost(failed->error))) +
                      " \\(error " + number + "\\)");
      EXPECT_EQ(directory.read(CONFIGURATION_FILE), oldFile);
    } else {
      saveConfigurationAtExit(program, path);
      EXPECT_EQ(directory.read(CONFIGURATION_FILE),
                configurationBytes(program.console.scheme, program.directories));
    }
    EXPECT_THAT(directory.entries(), ElementsAre(CONFIGURATION_FILE));
  });
}

TEST_P(FileFaultTest, EachStepOfAReportFile) {
  std::vector<Step> table = placedFileSteps(After::Dropped);
  for (Step& row : table) {
    // A file that cannot be opened gets the prompt again; one that fails later is dropped.
    for (const char* opening : {"open for writing", "status", "open unnamed", "create"}) {
      if (std::string(row.name) == opening) row.after = After::Refused;
    }
  }
  table.push_back({"open for reading", EIO, After::Unasked});
  table.push_back({"close after reading", EIO, After::Done});
  std::string newReport;
  failEachStep(files, table, [&](const Step* failed) {
    directory.empty();
    directory.write("REPORT.PRN", "the old report");
    Attempt run(files, directory);
    run.program.plan = workedExampleOne();
    After after = failed != nullptr ? failed->after : After::Done;
    run.screen.typeLine("REPORT.PRN");
    if (after != After::Unasked) run.screen.press("r");
    if (after == After::Refused || after == After::Dropped) run.screen.press("x");
    if (after == After::Refused) run.screen.typeLine("q");
    fileReportCommand(run.program);
    EXPECT_EQ(run.screen.keysLeft(), 0u);
    EXPECT_THAT(directory.entries(), ElementsAre("REPORT.PRN"));
    if (failed == nullptr) newReport = directory.read("REPORT.PRN");
    if (after == After::Refused || after == After::Dropped) {
      EXPECT_TRUE(shows(run.screen, trapMessage(failed->error)));
      EXPECT_EQ(directory.read("REPORT.PRN"), "the old report");
    } else {
      EXPECT_EQ(directory.read("REPORT.PRN"), newReport);
    }
  });
  EXPECT_THAT(newReport, ::testing::EndsWith("\r\n\x1A"));
}

// How many times the lines show, one after the other.
std::size_t timesShown(const MemoryConsole& screen, const std::vector<std::string>& lines) {
  const std::vector<std::string>& transcript = screen.transcript();
  std::size_t times = 0;
  for (auto at = transcript.begin();
       (at = std::search(at, transcript.end(), lines.begin(), lines.end())) != transcript.end();
       ++at) {
    ++times;
  }
  return times;
}

// A report written to a file on a full disk: every write fails, the message shows once and no
// write is tried after the first, and the old file stays whole.
struct FullDiskCase {
  const char* name;
  std::function<void(Attempt&, const ScratchDirectory&)> prepare;  // before the disk is full
  std::function<void(Attempt&)> report;  // the keys up to the file's name, and the command
  std::function<void(Attempt&)> after;   // the keys after the message's key wait
};

TEST(FileFaults, AFullDiskIsToldOnceForAReportFile) {
  const FullDiskCase cases[] = {
      {"the loan report",
       [](Attempt& run, const ScratchDirectory&) { run.program.plan = workedExampleOne(); },
       [](Attempt& run) { fileReportCommand(run.program); }, [](Attempt&) {}},
      {"the comparison's output",
       [](Attempt& run, const ScratchDirectory& directory) {
         choosePlanFiles(run.program, directory,
                         fixedRatePlan("FIFTEEN YEARS", 15, 150000, 7.5f, 28, 4),
                         fixedRatePlan("THIRTY YEARS", 30, 150000, 8.25f, 28, 4));
         ComparisonSetup& setup = run.program.comparison;
         setup.controlPlan = PlanLetter::B;
         setup.comparisonLength = comparisonLength(setup);
         ASSERT_EQ(writeComparisonResults(run.program), RunResult::ResultsWritten);
         run.screen.type("F");
       },
       [](Attempt& run) { outputScreen(run.program); }, [](Attempt& run) { run.screen.type("Q"); }},
  };
  for (const FullDiskCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool full : {false, true}) {
      FailingFileSystem files;
      ScratchDirectory directory;
      directory.write("REPORT.PRN", "the old report");
      Attempt run(files, directory);
      c.prepare(run, directory);
      run.screen.typeLine("REPORT.PRN");
      run.screen.press("r");
      if (full) {
        files.failEvery("write", ENOSPC);
        run.screen.press("x");
      } else {
        files.failStep(0, 0);
      }
      c.after(run);
      c.report(run);
      EXPECT_EQ(run.screen.keysLeft(), 0u);
      std::size_t writes =
          static_cast<std::size_t>(std::count(files.steps().begin(), files.steps().end(), "write"));
      if (!full) {
        EXPECT_GT(writes, 1u) << "the report takes more than one write";
        EXPECT_NE(directory.read("REPORT.PRN"), "the old report");
        continue;
      }
      EXPECT_EQ(timesShown(run.screen, trapMessage(ENOSPC)), 1u);
      EXPECT_EQ(writes, 1u);
      EXPECT_EQ(directory.read("REPORT.PRN"), "the old report");
    }
  }
}

TEST_P(FileFaultTest, EachStepOfTheRecoveryFile) {
  const std::vector<Step> table =
      withRows(placedFileSteps(After::Refused), {
                                                    // The hidden name of the placed file: removed
                                                    // at the second try, when the file is let go.
                                                    {"unlink", EIO, After::Done},
                                                });
  const std::string bytes = planFileBytes(workedExampleOne());
  failEachStep(files, table, [&](const Step* failed) {
    directory.empty();
    int error = createFileExclusively(files, directory.file("LENDAXIS-RECOVERED.INP"), bytes);
    if (failed != nullptr && failed->after == After::Refused) {
      EXPECT_EQ(error, failed->error);
      EXPECT_THAT(directory.entries(), ElementsAre());
    } else {
      EXPECT_EQ(error, 0);
      EXPECT_THAT(directory.entries(), ElementsAre("LENDAXIS-RECOVERED.INP"));
      EXPECT_EQ(directory.read("LENDAXIS-RECOVERED.INP"), bytes);
    }
  });
}

// The three result files are made anew by each run and written without syncs; a file that fails
// is removed, and the run stops after the message.
TEST(FileFaults, EachStepOfTheComparisonsResultFiles) {
  const std::vector<Step> table = {
      {"open for reading", EACCES, After::Refused},  // the plan files, then the result files
      {"status", EIO, After::Refused},
      {"read", EIO, After::Refused},
      {"close after reading", EIO, After::Done},
      {"unlink", EACCES, After::Refused},  // whatever stood at the result file's name
      {"create", ENOSPC, After::Refused},
      {"write", ENOSPC, After::Refused},
      {"close", EIO, After::Refused},
  };
  FailingFileSystem files;
  ScratchDirectory directory;
  const LoanPlan planA = fixedRatePlan("FIFTEEN YEARS", 15, 150000, 7.5f, 28, 4);
  const LoanPlan planB = fixedRatePlan("THIRTY YEARS", 30, 150000, 8.25f, 28, 4);
  std::map<std::string, std::string> results;  // name -> bytes of the run without a failure
  failEachStep(files, table, [&](const Step* failed) {
    directory.empty();
    Attempt run(files, directory);
    choosePlanFiles(run.program, directory, planA, planB);
    ComparisonSetup& setup = run.program.comparison;
    setup.controlPlan = PlanLetter::B;
    setup.comparisonLength = comparisonLength(setup);
    if (failed != nullptr && failed->after == After::Refused) run.screen.press("x");
    RunResult result = writeComparisonResults(run.program);
    EXPECT_EQ(run.screen.keysLeft(), 0u);
    std::vector<std::string> entries = directory.entries();
    if (failed == nullptr) {
      ASSERT_EQ(result, RunResult::ResultsWritten);
      for (std::string_view name : {PLAN_A_RESULTS, PLAN_B_RESULTS, DIFFERENCE_RESULTS}) {
        results[std::string(name)] = directory.read(name);
      }
    } else if (failed->after == After::Refused) {
      EXPECT_EQ(result, RunResult::Stopped);
      EXPECT_TRUE(shows(run.screen, trapMessage(failed->error)));
    } else {
      EXPECT_EQ(result, RunResult::ResultsWritten);
    }
    // What the run wrote before it stopped is whole; nothing else is there.
    for (const std::string& name : entries) {
      if (name == "A.INP" || name == "B.INP") continue;
      ASSERT_TRUE(results.contains(name)) << name;
      EXPECT_EQ(directory.read(name), results[name]) << name;
    }
  });
}

// Whatever error number a file step gives, the program shows a message of the error table and
// goes on; only a lack of memory ends it.
TEST(FileFaults, EveryErrorNumberOfAFileStepGetsAMessage) {
  FailingFileSystem files;
  ScratchDirectory directory;
  directory.write("PLAN.INP", planFileBytes(workedExampleOne()));
  for (const char* step : {"open for reading", "status", "read"}) {
    for (int error = 1; error <= EHWPOISON; ++error) {
      if (error == ENOMEM) continue;
      SCOPED_TRACE(std::string(step) + " fails with " + std::to_string(error));
      Attempt run(files, directory);
      run.screen.press("x");
      files.failStep(0, 0);
      ASSERT_TRUE(readPlanFile(run.program, "PLAN.INP", true));
      const std::vector<std::string> steps = files.steps();
      auto at = std::find(steps.begin(), steps.end(), step);
      ASSERT_NE(at, steps.end());
      files.failStep(static_cast<std::size_t>(at - steps.begin()) + 1, error);
      EXPECT_FALSE(readPlanFile(run.program, "PLAN.INP", true));
      std::vector<std::string> message = trapMessage(error);
      ASSERT_GT(message.size(), 2u);
      EXPECT_TRUE(shows(run.screen, message));
      EXPECT_EQ(run.screen.keysLeft(), 0u);
    }
  }
}

TEST(FileFaults, EachStepOfAListing) {
  const std::vector<Step> table = {
      {"list directory", EACCES, After::Refused},
      {"resolve path", ENOENT, After::Done},  // the directory shown as given
      {"free space", EIO, After::Done},       // shown as none
  };
  FailingFileSystem files;
  ScratchDirectory directory;
  directory.write("A.INP", "x");
  failEachStep(files, table, [&](const Step* failed) {
    Attempt run(files, directory);
    bool refused = failed != nullptr && failed->after == After::Refused;
    if (refused) run.screen.press("x");
    EXPECT_EQ(listFiles(run.program, directory.path(), "*.INP"), !refused);
    EXPECT_EQ(run.screen.keysLeft(), 0u);
    if (refused) {
      EXPECT_TRUE(shows(run.screen, trapMessage(failed->error)));
    } else {
      EXPECT_THAT(run.screen.transcript(), ::testing::Contains("A.INP"));
    }
    if (failed != nullptr && failed->name == std::string("resolve path")) {
      EXPECT_THAT(run.screen.transcript(), ::testing::Contains(directory.path()));
    }
    if (failed != nullptr && failed->name == std::string("free space")) {
      EXPECT_THAT(run.screen.transcript(), ::testing::Contains(" 0 Bytes free"));
    }
  });
}

// A character device is written in place: it is made to block on its writes, and a failure to
// make it so leaves it writing as it can.
TEST(FileFaults, EachStepOfWritingToADevice) {
  const std::vector<Step> table = {
      {"open for writing", EACCES, After::Refused},
      {"status", EIO, After::Refused},
      {"set blocking", EIO, After::Done},
      {"write", ENOSPC, After::Refused},
      {"close", EIO, After::Refused},
  };
  FailingFileSystem files;
  failEachStep(files, table, [&](const Step* failed) {
    int error = replaceFile(files, "/dev/null", "a report\r\n");
    bool refused = failed != nullptr && failed->after == After::Refused;
    EXPECT_EQ(error, refused ? failed->error : 0);
  });
}

// A printed report goes to the spooler from an anonymous file. Without a spooler on PATH the
// report stops after its heading; a job that cannot be readied shows the printer message at the
// end; nothing reaches the spooler in either case.
TEST(FileFaults, EachStepOfAPrintedReport) {
  const std::vector<Step> table = {
      {"look for command", ENOENT, After::Refused},
      {"create in memory", EMFILE, After::Dropped},
      {"write", ENOSPC, After::Dropped},
      {"rewind", EIO, After::Dropped},
      {"close", EIO, After::Done},  // after the spooler has its copy
  };
  FailingFileSystem files;
  ScratchDirectory directory;
  std::string printed;
  failEachStep(files, table, [&](const Step* failed) {
    StandInPrinter printer(StandInPrinter::Behaviour::Prints);
    Attempt run(files, directory);
    run.program.plan = workedExampleOne();
    bool fault = failed != nullptr && failed->after != After::Done;
    if (fault) run.screen.press("x");
    reportToPrinter(run.program);
    EXPECT_EQ(run.screen.keysLeft(), 0u);
    // Without a print command the message says so in a line of its own.
    bool noCommand = failed != nullptr && std::string_view(failed->name) == "look for command";
    std::vector<std::string> expected = trapMessageFor(error_number::DEVICE_FAULT);
    if (noCommand) {
      auto last =
          std::find(expected.begin(), expected.end(), std::end(message::PRINTER_PROBLEM)[-1]);
      ASSERT_NE(last, expected.end());
      expected.insert(last + 1, std::string(message::NO_PRINT_COMMAND));
    }
    EXPECT_EQ(shows(run.screen, expected), fault);
    if (fault) {
      EXPECT_THAT(printer.jobs(), ElementsAre());
    } else {
      ASSERT_THAT(printer.jobs(), ::testing::SizeIs(1));
      if (failed == nullptr) printed = printer.jobs()[0];
      EXPECT_EQ(printer.jobs()[0], printed);
    }
  });
  EXPECT_THAT(printed, ::testing::StartsWith("LENDAXIS    Version 5.0\n"));
}

// The steps of replacing a file, in their order: the new bytes are synced before they take the
// old file's name, and the directory after. Unnamed, the file is linked over the old one (a link
// and a rename that a helper takes together); else a hidden temporary is renamed over it.
TEST_P(FileFaultTest, ReplacingAFileSyncsItBeforeItTakesTheName) {
  directory.write("PLAN.INP", OLD_PLAN);
  files.failStep(0, 0);
  ASSERT_EQ(replaceFile(files, directory.file("PLAN.INP"), "the new plan"), 0);
  EXPECT_EQ(directory.read("PLAN.INP"), "the new plan");
  EXPECT_THAT(directory.entries(), ElementsAre("PLAN.INP"));
  const bool unnamed = GetParam();
  EXPECT_THAT(files.steps(),
              ElementsAre("open for writing", "status", "close",  // the look at the old file
                          "resolve path", unnamed ? "open unnamed" : "create", "set mode",
                          "set owner", "write", "sync", unnamed ? "link replacing" : "rename",
                          "close", "open directory", "sync directory", "close directory"));
}

}  // namespace
