// Start-up as a user sees it: from the start of the program on a pseudo-terminal to the last
// line of the opening banner.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "testing/pty_session.h"
#include "testing/scratch_directory.h"

namespace {

constexpr const char* BANNER_END = " Hit any key to continue . . . ";

void StartToBanner(benchmark::State& state) {
  ScratchDirectory directory;  // no configuration file: a first start
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    PtySession pty(LENDAXIS_BINARY, PtyOptions{directory.path(), {}});
    if (!pty.waitForText(BANNER_END)) {
      state.SkipWithError("no banner");
      break;
    }
    auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
}
BENCHMARK(StartToBanner)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
