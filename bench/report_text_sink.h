#pragma once
// The loan report as a text file would hold it, collected in memory: what the report benchmarks
// time, one whole report per iteration.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "engine/loan_plan.h"
#include "engine/loan_report.h"
#include "engine/report_sink.h"

struct ReportTextSink : ReportSink {
  std::string text;
  void line(std::string_view line, ReportStyle) override {
    text += line;
    text += '\n';
  }
};

inline void writeReportEachIteration(benchmark::State& state, const LoanPlan& plan) {
  for (auto _ : state) {
    ReportTextSink sink;
    sink.text.reserve(32 * 1024);
    writeLoanReport(plan, OutputTarget::TextFile, sink);
    benchmark::DoNotOptimize(sink.text.data());
  }
}
