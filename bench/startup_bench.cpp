// Start-up as a user sees it: from the start of the program on a pseudo-terminal to the last
// line of the opening banner; and the same against a static hello world that prints the same
// bytes, started in turn with it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "testing/pty_session.h"
#include "testing/scratch_directory.h"

namespace {

constexpr const char* BANNER_END = " Hit any key to continue . . . ";

// Microseconds from the start of `binary` to the banner's end on its terminal; 0 when it did not
// come.
double microsecondsToBanner(const std::string& binary, const PtyOptions& options) {
  auto start = std::chrono::steady_clock::now();
  PtySession pty(binary, options);
  if (!pty.waitForText(BANNER_END)) return 0;
  std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
  return took.count();
}

void StartToBanner(benchmark::State& state) {
  ScratchDirectory directory;  // no configuration file: a first start
  for (auto _ : state) {
    double took = microsecondsToBanner(LENDAXIS_BINARY, PtyOptions{directory.path(), {}});
    if (took == 0) {
      state.SkipWithError("no banner");
      break;
    }
    state.SetIterationTime(took / 1e6);
  }
}
BENCHMARK(StartToBanner)->UseManualTime()->Unit(benchmark::kMicrosecond);

double median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(values.size() / 2),
                   values.end());
  return values[values.size() / 2];
}

// The program and the hello world in turn, each given the program's bytes up to its banner in
// the environment. The counters are each one's median and the median of the ratios start by
// start.
void StartToBannerAgainstStaticHello(benchmark::State& state) {
  ScratchDirectory directory;
  std::string banner;
  {
    PtySession pty(LENDAXIS_BINARY, PtyOptions{directory.path(), {}});
    if (!pty.waitForText(BANNER_END)) {
      state.SkipWithError("no banner");
      return;
    }
    banner = pty.output().substr(0, pty.output().find(BANNER_END) + std::string(BANNER_END).size());
  }
  const PtyOptions options{directory.path(), {"LENDAXIS_BANNER=" + banner}};
  std::vector<double> program, hello, ratios;
  for (auto _ : state) {
    program.push_back(microsecondsToBanner(LENDAXIS_BINARY, options));
    hello.push_back(microsecondsToBanner(STATIC_HELLO_BINARY, options));
    if (program.back() == 0 || hello.back() == 0) {
      state.SkipWithError("no banner");
      return;
    }
    ratios.push_back(program.back() / hello.back());
  }
  state.counters["program_us"] = median(program);
  state.counters["hello_us"] = median(hello);
  state.counters["ratio"] = median(ratios);
}
BENCHMARK(StartToBannerAgainstStaticHello)->Iterations(400);

}  // namespace
