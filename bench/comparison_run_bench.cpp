// A whole comparison as the G key runs it: both plan files read and computed, the three result
// files written and the difference computed from them, then the files deleted as Q does; on the
// in-memory console, with real files in a scratch directory.

#include <benchmark/benchmark.h>

#include <cmath>

#include "compare/comparison_run.h"
#include "compare/result_files.h"
#include "files/real_file_system.h"
#include "files/real_processes.h"
#include "testing/comparison_fixture.h"
#include "testing/memory_console.h"
#include "testing/scratch_directory.h"

namespace {

void BM_WholeComparison(benchmark::State& state) {
  ScratchDirectory directory;
  MemoryConsole screen;
  Console console{screen};
  Program program{console, realFileSystem(), realProcesses()};
  program.directories.defaultPath = directory.path();
  choosePlanFiles(program, directory, fixedRatePlan("FIFTEEN YEARS", 15, 150000, 7.5f, 28, 4),
                  fixedRatePlan("THIRTY YEARS", 30, 150000, 8.25f, 28, 4));
  ComparisonSetup& setup = program.comparison;
  setup.controlPlan = PlanLetter::B;
  setup.comparisonLength = comparisonLength(setup);

  for (auto _ : state) {
    if (writeComparisonResults(program) != RunResult::ResultsWritten) {
      state.SkipWithError("the comparison did not write its results");
      break;
    }
    deleteResultFiles(program);
  }
}
BENCHMARK(BM_WholeComparison)->Unit(benchmark::kMillisecond);

}  // namespace
