// What the commands' output does beside its bytes: an ending signal removes the hidden
// temporary of -o, a closed pipe ends the command quietly, and no title from a file sends the
// terminal a control sequence.

#include "cli/command_output.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "testing/command_fixture.h"
#include "testing/failing_file_system.h"
#include "testing/pty_session.h"
#include "testing/scratch_directory.h"

namespace {

using ::testing::HasSubstr;

using CommandStreams = CommandTest;

// Where the file system has no unnamed files, -o is written under a hidden name beside FILE; an
// ending signal while it is written removes it, and the old FILE stays.
TEST(CommandOutputTest, AnEndingSignalRemovesTheHiddenTemporary) {
  for (int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signalNumber);
    ScratchDirectory directory;
    directory.write("OUT.PRN", "the old report");
    EXPECT_EXIT(
        {
          FailingFileSystem files;
          files.refuseUnnamedFiles();
          std::optional<std::string> name = directory.file("OUT.PRN");
          std::ostringstream out;
          CommandOutput output(name, out, {}, files);
          output.write("part of a new report");
          // Only with the hidden temporary standing does the signal show anything.
          if (directory.entries().size() != 2) std::_Exit(3);
          ::raise(signalNumber);
          std::_Exit(4);
        },
        ::testing::KilledBySignal(signalNumber), "");
    EXPECT_EQ(directory.entries(), std::vector<std::string>{"OUT.PRN"});
    EXPECT_EQ(directory.read("OUT.PRN"), "the old report");
  }
}

// Text on standard output is shown as the screens show it, part by part: a character cut
// between two parts is shown whole, one left unfinished at the end as '?' for each byte.
TEST(CommandOutputTest, TextShownPartByPartIsShownAsAWhole) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"caf\xC3", "\xA9 \x1b[2J"}, "caf\xC3\xA9 ?[2J"},
      {{"\xE2", "\x82", "\xAC\x07"}, "\xE2\x82\xAC?"},
      {{"ab\xE2\x82"}, "ab??"},
      {{"\xE2\x82", "C"}, "??C"},
  };
  for (const auto& [parts, shown] : cases) {
    std::ostringstream out, err;
    std::optional<std::string> none;
    CommandOutput output(none, out, {});
    output.showAsText();
    for (const std::string& part : parts) output.write(part);
    EXPECT_EQ(output.finish(err), 0);
    EXPECT_EQ(out.str(), shown);
  }
}

// A reader that stops early (head) ends the command quietly: no message, status 0.
TEST_F(CommandStreams, ClosedPipeEndsQuietly) {
  savePlan("SIXTY.INP", sixtyYearPlan());
  std::string arguments;
  // Well over what a pipe holds, so that the command is still writing when the reader goes.
  for (int i = 0; i < 200; ++i) arguments += " SIXTY.INP";
  std::string script = "'" + std::string(LENDAXIS_BINARY) + "' report --format csv" + arguments +
                       " 2>ERR.TXT | head -c 100 >/dev/null; echo ${PIPESTATUS[0]}";
  CommandResult result = runCommand({"/bin/bash", "-c", script}, {}, directory.path());
  ASSERT_TRUE(result.exitedWith(0)) << result.err;
  EXPECT_EQ(result.out, "0\n");
  EXPECT_EQ(directory.read("ERR.TXT"), "");
}

TEST_F(CommandStreams, HelpListsBothCommands) {
  CommandResult help = lendaxis({"--help"});
  ASSERT_TRUE(help.exitedWith(0));
  EXPECT_THAT(
      help.out,
      HasSubstr("  lendaxis report PLAN.INP... [--format text|csv|json|svg|html]\n"
                "                  [--precision exact] [-o FILE] [--standard-deduction D ...]\n"));
  EXPECT_THAT(help.out, HasSubstr("  lendaxis compare PLAN_A.INP PLAN_B.INP [--offset N]"));
  EXPECT_THAT(help.out,
              HasSubstr("[--summary-only] [--horizon N]\n"
                        "                   [--precision exact] [-o FILE]\n"
                        "                   [--format text|summary|csv|json|svg|html]\n"));
}

// A title that would set the terminal's title: a terminal shows it with '?' for the controls,
// and so does a pipe, which may lead to one.
TEST_F(CommandStreams, OnATerminalATitleFromTheFileSendsNoControlSequence) {
  savePlan("T.INP", oneYearLoan().title("\x1b]2;PWNED\x07").plan());
  EXPECT_THAT(lendaxis({"report", "T.INP"}).out, HasSubstr("\n?]2;PWNED?\n"));

  directory.write("report-on-terminal", "#!/bin/sh\nexec '" LENDAXIS_BINARY "' report T.INP\n");
  std::filesystem::permissions(directory.file("report-on-terminal"),
                               std::filesystem::perms::owner_all);
  PtySession pty(directory.file("report-on-terminal"), PtyOptions{directory.path(), {}});
  EXPECT_TRUE(pty.waitForText("?]2;PWNED?"));
  std::optional<int> status = pty.waitForExit();
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
  EXPECT_EQ(pty.output().find('\x1b'), std::string::npos);
  EXPECT_EQ(pty.output().find('\a'), std::string::npos);
}

}  // namespace
