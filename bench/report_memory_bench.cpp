// The peak memory of `lendaxis report` over 100,000 plan files in one call, in each format: the
// program run as a child in a scratch directory of plan files (100 written, each linked under
// 1,000 names), its standard output to /dev/null. The "peak_rss_kib" counter is the child's
// maximum resident set size from wait4, which stays flat however many plans are written: the
// HTML page's parts too, held in temporary files of TMPDIR as they grow.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "file_screens/plan_file.h"
#include "testing/plan_builder.h"
#include "testing/scratch_directory.h"

namespace {

constexpr int WRITTEN_PLANS = 100;
constexpr int NAMES_EACH = 1000;

struct ManyPlanFiles {
  ManyPlanFiles() {
    for (int i = 0; i < WRITTEN_PLANS; ++i) {
      std::string name = std::to_string(i) + ".INP";
      directory.write(name, planFileBytes(PlanBuilder("PLAN " + std::to_string(i))
                                              .years(i % 2 == 0 ? 30.0f : 15.0f)
                                              .principal(150000.0f + 1000.0f * float(i))
                                              .rate(5.0f + 0.05f * float(i))
                                              .rate(6.0f, 6)
                                              .taxBracket(25)
                                              .inflation(3)
                                              .directCosts(3000)
                                              .plan()));
      for (int copy = 1; copy < NAMES_EACH; ++copy) {
        std::string link = std::to_string(copy) + "-" + name;
        std::filesystem::create_hard_link(directory.file(name), directory.file(link));
      }
    }
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::directory_iterator(directory.path())) {
      names.push_back(entry.path().filename().string());
    }
  }
  ScratchDirectory directory;
  std::vector<std::string> names;  // short, relative to the directory
};

// The child's peak resident set in KiB; -1 when it did not run to a success.
long peakOfReport(const ManyPlanFiles& files, const char* format) {
  std::vector<const char*> argv = {LENDAXIS_BINARY, "report", "--format", format};
  for (const std::string& name : files.names) argv.push_back(name.c_str());
  argv.push_back(nullptr);
  pid_t child = ::fork();
  if (child == 0) {
    int null = ::open("/dev/null", O_WRONLY);
    if (null < 0 || ::dup2(null, STDOUT_FILENO) < 0 || ::chdir(files.directory.path().c_str()) != 0)
      ::_exit(127);
    ::execv(LENDAXIS_BINARY, const_cast<char* const*>(argv.data()));
    ::_exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (child < 0 || ::wait4(child, &status, 0, &usage) != child) return -1;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_maxrss;
}

void ReportPeakMemoryOfManyPlans(benchmark::State& state, const char* format) {
  static ManyPlanFiles files;
  long peak = 0;
  for (auto _ : state) {
    peak = peakOfReport(files, format);
    if (peak < 0) state.SkipWithError("the report failed");
  }
  state.counters["plans"] = double(files.names.size());
  state.counters["peak_rss_kib"] = double(peak);
}
BENCHMARK_CAPTURE(ReportPeakMemoryOfManyPlans, text, "text")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReportPeakMemoryOfManyPlans, csv, "csv")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReportPeakMemoryOfManyPlans, json, "json")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReportPeakMemoryOfManyPlans, html, "html")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
