// Fifty offers of 30 years ranked in one call, as `lendaxis offers` ranks them after reading the
// files: each compared as PLAN B with the first, its rates solved, the cheapest offer of every
// year found. The same fifty under 25 control plans, five tax brackets by five inflation rates,
// as a call with scenarios would rank them: the core once a scenario, the control's steps taken
// once in each. The whole command over fifty plan files on disk, as a script runs it: in this
// process, and the built program as a process of its own against `lendaxis --version`.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/offers.h"
#include "analysis/plan_contents.h"
#include "bench/counting_buffer.h"
#include "cli/command_line.h"
#include "testing/plan_builder.h"

namespace {

constexpr int OFFERS = 50;

PlanBuilder offer(int k) {
  return PlanBuilder("offer " + std::to_string(k))
      .years(30)
      .principal(240000)
      .rate(6.0f + 0.02f * float(k))
      .taxBracket(22)
      .inflation(3)
      .originationPoints(float(k % 3))
      .directCosts(3500);
}

std::vector<std::string> offerFiles() {
  std::vector<std::string> files;
  for (int k = 0; k < OFFERS; ++k) files.push_back(planFileBytes(offer(k).plan()));
  return files;
}

bool ranked(const OffersResult& result) {
  return !result.stop && result.offers.size() == OFFERS;
}

void BM_FiftyOffers(benchmark::State& state) {
  std::vector<std::string> files = offerFiles();
  OffersInput input{files[0], {}, 30, 30};
  for (const std::string& bytes : files) input.offerFiles.push_back(bytes);
  for (auto _ : state) {
    OffersResult result = compareOffers(input);
    if (!ranked(result)) {
      state.SkipWithError("the offers were not ranked");
      break;
    }
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_FiftyOffers)->Unit(benchmark::kMillisecond);

// Each scenario's control: the first offer with one tax bracket and one inflation rate in every
// year, as `lendaxis plan --from` writes it with --tax and --inflation.
void BM_FiftyOffersUnderTwentyFiveScenarios(benchmark::State& state) {
  std::vector<std::string> files = offerFiles();
  std::vector<std::string> controls;
  for (float tax : {0.0f, 12.0f, 22.0f, 24.0f, 32.0f}) {
    for (float inflation : {1.0f, 2.0f, 2.7f, 3.5f, 4.0f}) {
      controls.push_back(planFileBytes(offer(0).taxBracket(tax).inflation(inflation).plan()));
    }
  }
  OffersInput input{{}, {}, 30, 30};
  for (const std::string& bytes : files) input.offerFiles.push_back(bytes);
  for (auto _ : state) {
    for (const std::string& control : controls) {
      input.controlFile = control;
      OffersResult result = compareOffers(input);
      if (!ranked(result)) {
        state.SkipWithError("the offers were not ranked");
        return;
      }
      benchmark::DoNotOptimize(result);
    }
  }
}
BENCHMARK(BM_FiftyOffersUnderTwentyFiveScenarios)->Unit(benchmark::kMillisecond);

// The fifty offers' plan files in a scratch directory, and the command that ranks them.
struct OfferFiles {
  OfferFiles() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lendaxis-bench-XXXXXX");
    directory = ::mkdtemp(pattern.data());
    std::vector<std::string> files = offerFiles();
    for (std::size_t k = 0; k < files.size(); ++k) {
      names.push_back(directory + "/O" + std::to_string(k) + ".INP");
      std::ofstream(names.back(), std::ios::binary) << files[k];
    }
  }
  ~OfferFiles() { std::filesystem::remove_all(directory); }
  std::vector<const char*> command(const char* program) const {
    std::vector<const char*> argv = {program, "offers"};
    for (const std::string& name : names) argv.push_back(name.c_str());
    return argv;
  }
  std::string directory;
  std::vector<std::string> names;
};

void BM_OffersCommandOfFiftyFiles(benchmark::State& state) {
  OfferFiles files;
  std::vector<const char*> argv = files.command("lendaxis");
  for (auto _ : state) {
    CountingBuffer counted;
    std::ostream out(&counted);
    std::ostringstream err;
    if (runCommandLine(static_cast<int>(argv.size()), argv.data(), out, err) != 0) {
      state.SkipWithError("the offers command failed");
      break;
    }
    benchmark::DoNotOptimize(counted.bytes);
  }
}
BENCHMARK(BM_OffersCommandOfFiftyFiles)->Unit(benchmark::kMillisecond);

// Microseconds from the start of the command, its output going nowhere, to its end; 0 when it
// did not end well.
double microsecondsToRun(std::vector<const char*> argv) {
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  int started = posix_spawn(&child, argv[0], &actions, nullptr,
                            const_cast<char* const*>(argv.data()), environ);
  int status = -1;
  if (started == 0) waitpid(child, &status, 0);
  std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
  posix_spawn_file_actions_destroy(&actions);
  return started == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? took.count() : 0;
}

double median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(values.size() / 2),
                   values.end());
  return values[values.size() / 2];
}

// The built program ranking the fifty files and telling its version, in turn, each a process of
// its own. The counters are each one's median and the median of the ratios run by run.
void BM_OffersOfFiftyFilesAgainstVersion(benchmark::State& state) {
  OfferFiles files;
  std::vector<double> offers, version, ratios;
  for (auto _ : state) {
    offers.push_back(microsecondsToRun(files.command(LENDAXIS_BINARY)));
    version.push_back(microsecondsToRun({LENDAXIS_BINARY, "--version"}));
    if (offers.back() == 0 || version.back() == 0) {
      state.SkipWithError("the program did not run");
      return;
    }
    ratios.push_back(offers.back() / version.back());
  }
  state.counters["offers_us"] = median(offers);
  state.counters["version_us"] = median(version);
  state.counters["ratio"] = median(ratios);
}
BENCHMARK(BM_OffersOfFiftyFilesAgainstVersion)->Iterations(400);

}  // namespace
