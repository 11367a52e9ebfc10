// lendaxis report --format csv (json, html) over 1,000 plan files in one call, as a script would
// run it: each plan file read, computed and written as CSV rows (JSON objects), a few plans at a
// time. The time per plan is the iteration's time divided by 1,000 (the "per_plan" counter).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/counting_buffer.h"
#include "cli/command_line.h"
#include "file_screens/plan_file.h"
#include "testing/plan_builder.h"

namespace {

constexpr int PLAN_FILES = 1000;

// Plans of 15, 25 and 30 years at different rates, with points, direct costs and a rate change.
LoanPlan samplePlan(int index) {
  const float rateStep = 0.01f * float(index % 100);
  return PlanBuilder("SAMPLE PLAN " + std::to_string(index))
      .years(index % 3 == 0   ? 15.0f
             : index % 3 == 1 ? 25.0f
                              : 30.0f)
      .principal(100000.0f + 1000.0f * float(index % 200))
      .rate(5.0f + rateStep)
      .rate(6.5f + rateStep, 6)
      .taxBracket(22)
      .inflation(3)
      .originationPoints(1)
      .directCosts(3500)
      .plan();
}

struct PlanFiles {
  PlanFiles() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lendaxis-bench-XXXXXX");
    directory = ::mkdtemp(pattern.data());
    for (int i = 0; i < PLAN_FILES; ++i) {
      std::string name = directory + "/PLAN" + std::to_string(i) + ".INP";
      std::ofstream(name, std::ios::binary) << planFileBytes(samplePlan(i));
      names.push_back(name);
    }
  }
  ~PlanFiles() { std::filesystem::remove_all(directory); }
  std::string directory;
  std::vector<std::string> names;
};

void reportOfAThousandPlanFiles(benchmark::State& state, const char* format) {
  PlanFiles files;
  std::vector<const char*> argv = {"lendaxis", "report", "--format", format};
  for (const std::string& name : files.names) argv.push_back(name.c_str());
  for (auto _ : state) {
    CountingBuffer counted;
    std::ostream out(&counted);
    std::ostringstream err;
    std::optional<int> status =
        runCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
    if (status != 0) state.SkipWithError("the report failed");
    benchmark::DoNotOptimize(counted.bytes);
  }
  state.counters["per_plan"] =
      benchmark::Counter(double(PLAN_FILES), benchmark::Counter::kIsIterationInvariantRate |
                                                 benchmark::Counter::kInvert);
}
void ReportCsvOfAThousandPlanFiles(benchmark::State& state) {
  reportOfAThousandPlanFiles(state, "csv");
}
BENCHMARK(ReportCsvOfAThousandPlanFiles)->Unit(benchmark::kMillisecond);

void ReportJsonOfAThousandPlanFiles(benchmark::State& state) {
  reportOfAThousandPlanFiles(state, "json");
}
BENCHMARK(ReportJsonOfAThousandPlanFiles)->Unit(benchmark::kMillisecond);

void ReportHtmlOfAThousandPlanFiles(benchmark::State& state) {
  reportOfAThousandPlanFiles(state, "html");
}
BENCHMARK(ReportHtmlOfAThousandPlanFiles)->Unit(benchmark::kMillisecond);

}  // namespace
