// The main of the benchmark program. It reports as the library's console reporter does, except
// that the library's "***WARNING***" lines about its own build and the processor's frequency
// scaling become plain notes: they describe the machine and the library, not a failure.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <string_view>

namespace {

class PlainContextReporter : public benchmark::ConsoleReporter {
 public:
  using ConsoleReporter::ConsoleReporter;

  bool ReportContext(const Context& context) override {
    name_field_width_ = context.name_field_width;
    printed_header_ = false;
    prev_counters_.clear();
    std::ostringstream basic;
    PrintBasicContext(&basic, context);
    std::istringstream lines(basic.str());
    for (std::string line; std::getline(lines, line);) {
      GetErrorStream() << plainNote(line) << '\n';
    }
    return true;
  }

 private:
  static std::string plainNote(const std::string& line) {
    constexpr std::string_view WARNING = "***WARNING***";
    if (line.rfind(WARNING, 0) != 0) return line;
    if (line.find("DEBUG") != std::string::npos) {
      return "Note: the benchmark library is a build with its own checks on; the code measured "
             "here is built optimised.";
    }
    if (line.find("CPU scaling") != std::string::npos) {
      return "Note: the processor's frequency scaling is on; real times vary a little more.";
    }
    return "Note:" + line.substr(WARNING.size());
  }
};

bool choosesItsOwnFormat(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]).starts_with("--benchmark_format")) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  bool ownFormat = choosesItsOwnFormat(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (ownFormat) {
    benchmark::RunSpecifiedBenchmarks();
  } else {
    PlainContextReporter reporter(isatty(STDOUT_FILENO) ? PlainContextReporter::OO_Color
                                                        : PlainContextReporter::OO_None);
    benchmark::RunSpecifiedBenchmarks(&reporter);
  }
  benchmark::Shutdown();
  return 0;
}
