#include "file_screens/printer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>

#include "engine/loan_report.h"
#include "files/real_file_system.h"
#include "help/messages.h"
#include "testing/failing_processes.h"
#include "testing/program_fixture.h"
#include "testing/stand_in_printer.h"
#include "testing/worked_example.h"

namespace {

using Behaviour = StandInPrinter::Behaviour;

const char* const PRINTER_MESSAGE = " A problem has been detected with your printer.";

class PrinterTest : public ProgramTest {
 protected:
  PrinterTest() {
    selectRole(console, ColourRole::Regular);
    program.plan = workedExampleOne();
  }
  std::size_t messages() const {
    const auto& lines = screen.transcript();
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), PRINTER_MESSAGE));
  }
};

TEST_F(PrinterTest, TheWholeReportIsOneJobEndingInTenBlankLines) {
  StandInPrinter printer(Behaviour::Prints);
  reportToPrinter(program);
  std::string job;
  for (const std::string& line : reportLines(program.plan, OutputTarget::Printer)) {
    job += line + "\n";
  }

  ASSERT_EQ(printer.jobs().size(), 1u);
  EXPECT_EQ(printer.jobs()[0], job);
  // The heading is 8 + 4 + 11 = 23 characters, and its line end makes 24.
  EXPECT_EQ(job.substr(0, 24), "LENDAXIS    Version 5.0\n");
  // The first "\n" ends the total's own line; the ten after it are the blank lines.
  EXPECT_THAT(job, ::testing::EndsWith("$145,234.72\n" + std::string(10, '\n')));
  EXPECT_EQ(job.find('\f'), std::string::npos) << "no form feed";
  EXPECT_EQ(screen.transcript(), (std::vector<std::string>{" You should be getting output now."}));
  EXPECT_FALSE(program.errors.printerFault);
}

TEST_F(PrinterTest, NoSpoolerStopsTheReportAfterItsHeadingWithOneMessage) {
  StandInPrinter printer(Behaviour::Missing);
  // Counts the lines the report offered after the heading was refused.
  struct CountingSink : PrinterSink {
    using PrinterSink::PrinterSink;
    int lines = 0;
    void line(std::string_view text, ReportStyle style) override {
      // Counted before the base class sees the line, because PrinterSink::line drops lines
      // silently once stopped and would hide a report that kept going.
      ++lines;
      PrinterSink::line(text, style);
    }
  } sink(program);
  screen.press("x");
  writeLoanReport(program.plan, OutputTarget::Printer, sink);
  EXPECT_EQ(sink.lines, 1) << "only the heading line";
  // The refused heading already showed the message, so submit must fail quietly; the count of 1
  // below would catch a second one.
  EXPECT_FALSE(sink.submit());
  EXPECT_EQ(screen.keysLeft(), 0u);
  EXPECT_EQ(messages(), 1u);
  EXPECT_FALSE(program.errors.printerFault) << "tested and cleared by the report";
  // The message says what is missing, below the printer's lines.
  const std::vector<std::string>& shown = screen.transcript();
  auto check = std::find(shown.begin(), shown.end(),
                         " Check to be sure that it is ready, and has paper loaded.");
  // Both checks must stop the test, since check[1] below reads the entry after the one found.
  ASSERT_NE(check, shown.end());
  ASSERT_NE(check + 1, shown.end());
  EXPECT_EQ(check[1], message::NO_PRINT_COMMAND);
}

TEST_F(PrinterTest, SpoolerWithoutDestinationShowsTheMessageOnceAtTheEnd) {
  StandInPrinter printer(Behaviour::Refuses);
  screen.press("x");
  reportToPrinter(program);
  EXPECT_EQ(screen.keysLeft(), 0u);
  EXPECT_EQ(messages(), 1u);
  EXPECT_EQ(screen.bells(), 1);
  std::vector<std::string> shown = screen.transcript();
  EXPECT_EQ(shown[0], " You should be getting output now.");
  // Entry 0 is the output line and entries 1 to 5 come before the message text, so its three lines
  // are entries 6 to 8.
  EXPECT_EQ(std::vector<std::string>(shown.begin() + 6, shown.begin() + 9),
            (std::vector<std::string>{
                PRINTER_MESSAGE, "", " Check to be sure that it is ready, and has paper loaded."}));
  // An lp that is there but refuses the job gets no line about a missing command.
  EXPECT_EQ(std::find(shown.begin(), shown.end(), message::NO_PRINT_COMMAND), shown.end());
  EXPECT_TRUE(printer.jobs().empty());
}

// The spooler could not be started, or its end not awaited: the printer's message, once, as when
// lp itself fails.
TEST(PrinterProcesses, ASpoolerThatCannotBeStartedOrAwaitedShowsThePrinterMessageOnce) {
  const std::pair<const char*, int> failures[] = {{"spawn", EAGAIN}, {"wait", ECHILD}};
  for (const auto& [step, error] : failures) {
    SCOPED_TRACE(step);
    StandInPrinter printer(Behaviour::Discards);
    MemoryConsole screen;
    Console console{screen};
    FailingProcesses processes;
    Program program{console, realFileSystem(), processes};
    program.plan = workedExampleOne();
    processes.failStep(step, error);
    screen.press("x");
    reportToPrinter(program);
    // A spooler whose wait failed runs on; it is reaped here.
    while (::waitpid(-1, nullptr, 0) > 0 || errno == EINTR) {
    }

    // A failed spawn leaves no process to await, so the steps end there; a failed wait comes after
    // a spawn that worked, so both are listed.
    std::vector<std::string> steps{"spawn"};
    if (std::string_view(step) == "wait") steps.push_back("wait");
    EXPECT_EQ(processes.steps(), steps);
    EXPECT_EQ(screen.keysLeft(), 0u);
    const std::vector<std::string>& shown = screen.transcript();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), PRINTER_MESSAGE), 1);
    EXPECT_EQ(std::find(shown.begin(), shown.end(), message::NO_PRINT_COMMAND), shown.end());
  }
}

}  // namespace
