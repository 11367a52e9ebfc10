// No input of the command line is cut short: a file larger than the most that is read, or with
// the end byte 1A anywhere but as its last byte, is refused with its name and why; at the limit,
// or with 1A last, it is read whole.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "file_screens/plan_file.h"
#include "files/file_opening.h"
#include "help/messages.h"
#include "testing/command_run.h"
#include "testing/plan_builder.h"
#include "testing/scratch_directory.h"

namespace {

const std::string OFFERS = "title,rate,origination_points\r\nLender A,6.5,1:1\r\n";
const std::string LAST_ROW = "Lender B,7.25,Q\r\n";

// `text` with blank lines after it, up to `size` bytes with `tail` at the end.
std::string paddedTo(std::size_t size, const std::string& text, const std::string& tail) {
  return text + std::string(size - text.size() - tail.size(), '\n') + tail;
}

struct InputCase {
  const char* name;
  std::string bytes;
  // The refusal's cause after "lendaxis: FILE: "; empty where the file is read whole and gives
  // what its plain form gives.
  std::string cause;
};

// The offers' CSV (applied to a plan of --from) and a plan file (of report, compare, offers and
// plan --from), each at and past the limit and with 1A bytes. The last row of the offers is
// where a cut would fall: its rate of 7.25 read as 7.2, or the row lost.
TEST(CommandInputs, AreReadWholeOrRefused) {
  const std::string tooLarge = std::string(message::INPUT_TOO_LARGE) + "\n";
  const std::vector<InputCase> offers = {
      {"plain", OFFERS + LAST_ROW, ""},
      {"1A last", OFFERS + LAST_ROW + "\x1A", ""},
      {"1 MiB with 1A last", paddedTo(MAX_READ_BYTES, OFFERS, LAST_ROW + "\x1A"), ""},
      {"1 MiB", paddedTo(MAX_READ_BYTES, OFFERS, LAST_ROW), ""},
      {"1 MiB and a byte", paddedTo(MAX_READ_BYTES + 1, OFFERS, LAST_ROW), tooLarge},
      {"cut inside the rate at 1 MiB", paddedTo(MAX_READ_BYTES + 5, OFFERS, LAST_ROW), tooLarge},
      {"1A inside the rate",
       OFFERS + "Lender B,7.2\x1A"
                "5,Q\r\n",
       message::endByteCause(3) + "\n"},
      {"1A before the last row", OFFERS + "\x1A" + LAST_ROW, message::endByteCause(3) + "\n"},
      {"1A after a line end of CR alone", "title,rate\rLender A,6.5\r\x1A\r" + LAST_ROW,
       message::endByteCause(3) + "\n"},
  };
  const std::string plan =
      planFileBytes(PlanBuilder("A PLAN").years(30).principal(200000).rate(7.25f).plan());
  const std::string planText = plan.substr(0, plan.size() - 1);
  const std::vector<InputCase> plans = {
      {"plain", plan, ""},
      {"without its 1A", planText, ""},
      {"1 MiB", paddedTo(MAX_READ_BYTES, planText, "\x1A"), ""},
      {"1 MiB and a byte", paddedTo(MAX_READ_BYTES + 1, planText, "\x1A"), tooLarge},
      {"1A before its end", plan + "more\r\n", message::endByteCause(63) + "\n"},
      {"1A twice at its end", plan + "\x1A", message::endByteCause(63) + "\n"},
  };
  ScratchDirectory directory;
  directory.write("BASE.INP", plan);
  directory.write("OTHER.INP",
                  planFileBytes(PlanBuilder("OTHER").years(15).principal(200000).rate(6).plan()));
  const std::string input = directory.file("INPUT");
  const std::vector<std::vector<std::string>> offersCommand = {
      {"offers", "--offers", input, "--from", directory.file("BASE.INP")}};
  const std::vector<std::vector<std::string>> planCommands = {
      {"report", input, "--format", "csv"},
      {"compare", input, directory.file("OTHER.INP"), "--format", "csv"},
      {"offers", input, directory.file("OTHER.INP"), "--format", "csv"},
      {"plan", "--from", input, "-o", directory.file("OUT.INP")},
  };
  for (const auto& [cases, commands] :
       {std::pair{&offers, &offersCommand}, std::pair{&plans, &planCommands}}) {
    for (const std::vector<std::string>& command : *commands) {
      // What the command writes, to standard output or to the plan file of plan -o.
      auto run = [&](const std::string& bytes) {
        directory.write("INPUT", bytes);
        std::filesystem::remove(directory.file("OUT.INP"));
        CommandResult result = runCommandLineHere(command);
        result.out += directory.read("OUT.INP");
        return result;
      };
      const CommandResult plain = run(cases->front().bytes);
      ASSERT_TRUE(plain.exitedWith(0)) << command[0] << ": " << plain.err;
      ASSERT_NE(plain.out, "");
      for (const InputCase& c : *cases) {
        SCOPED_TRACE(command[0] + ", " + c.name);
        CommandResult made = run(c.bytes);
        if (c.cause.empty()) {
          EXPECT_TRUE(made.exitedWith(0)) << made.err;
          EXPECT_EQ(made.out, plain.out);
        } else {
          EXPECT_TRUE(made.exitedWith(1));
          EXPECT_EQ(made.out, "");
          EXPECT_EQ(made.err, "lendaxis: " + input + ": " + c.cause);
        }
      }
    }
  }
}

}  // namespace
