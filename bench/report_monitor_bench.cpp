// The loan report on the monitor as a terminal shows it: the real Terminal on the slave side of a
// pseudo-terminal, run by a thread of its own, and the keys typed and the output read on the
// master side, as a terminal emulator would. Measures the time from a key to the last byte of
// the screenful it brings, and the write() calls one whole report takes.

#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "console/terminal.h"
#include "engine/loan_cost.h"
#include "file_screens/report_monitor.h"
#include "files/real_file_system.h"
#include "files/real_processes.h"
#include "testing/comparison_fixture.h"
#include "testing/worked_example.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view READY = "OUTPUT READY.  HIT ANY KEY TO START OR STOP DISPLAY.\r\n";
constexpr std::string_view CLOSING = "Hit spacebar to continue";
constexpr int SCREENFUL = SCREEN_HEIGHT - 1;  // lines a key brings before the display stops
constexpr std::chrono::seconds READ_LIMIT{5};

// 250,000 dollars over 60 years at 6.5 %: 60 rows in each table.
LoanPlan sixtyYearPlan() {
  LoanPlan plan = fixedRatePlan("SIXTY YEARS", 60, 250000, 6.5f, 28, 3);
  ComputationAdjustments adjustments;
  computeLoanCost(plan, adjustments);
  return plan;
}

// What one key brings: `lineEnds` line ends and, for the last piece of the report or the ready
// prompt, the text it ends with. A timed piece is timed to its first screenful's last line.
struct Piece {
  char key;
  int lineEnds;
  std::string_view endsWith;
  bool timed;
};

// The pieces of one report, from the key at the ready prompt to the next ready prompt. The
// display shows the report's lines and the blank line before the closing prompt, and stops
// before every line that would scroll away one not yet seen.
std::vector<Piece> reportPieces(int reportLines) {
  int shown = reportLines + 1;
  std::vector<Piece> pieces;
  for (; shown > SCREENFUL; shown -= SCREENFUL) pieces.push_back({'x', SCREENFUL, {}, true});
  pieces.push_back({'x', shown, CLOSING, false});
  pieces.push_back({' ', 1, READY, false});  // the clear and the next ready prompt
  return pieces;
}

// The write() calls this process has made so far.
long writeCalls() {
  std::ifstream io("/proc/self/io");
  std::string name;
  long value = 0;
  while (io >> name >> value) {
    if (name == "syscw:") return value;
  }
  return -1;
}

class ReportOnPty {
 public:
  ReportOnPty() {
    winsize size{};
    size.ws_row = SCREEN_HEIGHT;
    size.ws_col = SCREEN_WIDTH;
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
    LoanPlan plan = sixtyYearPlan();
    pieces_ = reportPieces(static_cast<int>(reportLines(plan, OutputTarget::Monitor).size()));
    program_ = std::thread([this, plan] {
      Terminal terminal(slave_, slave_, ColourMode::Standard);
      Console console{terminal};
      Program program{console, realFileSystem(), realProcesses()};
      program.plan = plan;
      while (!stop_) reportToMonitor(program);
    });
    ok_ = awaitText(READY);
  }
  ~ReportOnPty() {
    if (program_.joinable()) {
      // Through the rest of this report; the space at its end lets the thread see the stop.
      stop_ = true;
      while (ok_ && next_ != pieces_.size() - 1) runPiece();
      send(' ');
      if (!ok_) {
        program_.detach();  // stuck somewhere: leave it and its terminal to the process's end
        return;
      }
      program_.join();
    }
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
  }
  bool ok() const { return ok_; }

  // Runs the pieces up to the next full screenful, then that one: the seconds from its key to
  // the arrival of its last line.
  double nextScreenful() {
    while (ok_ && !pieces_[next_].timed) runPiece();
    return ok_ ? runPiece() : 0;
  }
  // Every piece of one report; returns the write() calls the program made for it.
  long wholeReport() {
    long before = writeCalls();
    std::size_t keys = 0;
    do {
      runPiece();
      ++keys;
    } while (ok_ && next_ != 0);
    return writeCalls() - before - static_cast<long>(keys);  // less the keys typed here
  }
  std::size_t bytesPerReport() const { return reportBytes_; }

 private:
  // Types the piece's key and reads what it brings; returns the seconds until its last line end
  // (or its closing text) arrived.
  double runPiece() {
    const Piece& piece = pieces_[next_];
    next_ = (next_ + 1) % pieces_.size();
    std::size_t from = output_.size();
    lineEnds_ = 0;
    Clock::time_point start = Clock::now();
    send(piece.key);
    ok_ = ok_ && awaitLineEnds(std::min(piece.lineEnds, SCREENFUL));
    Clock::time_point end = Clock::now();
    ok_ = ok_ && awaitLineEnds(piece.lineEnds);
    if (!piece.endsWith.empty()) ok_ = ok_ && awaitText(piece.endsWith, from);
    if (next_ == 0) {
      reportBytes_ = output_.size() - reportStart_;
      reportStart_ = output_.size();
    }
    if (output_.size() > (1u << 20)) {
      reportStart_ -= output_.size();
      output_.clear();
    }
    return std::chrono::duration<double>(end - start).count();
  }
  void send(char key) {
    if (write(master_, &key, 1) != 1) ok_ = false;
  }
  bool readSome(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    pollfd ready{master_, POLLIN, 0};
    if (left.count() < 0 || poll(&ready, 1, static_cast<int>(left.count()) + 1) <= 0) return false;
    char buffer[16384];
    ssize_t got = read(master_, buffer, sizeof buffer);
    if (got <= 0) return false;
    output_.append(buffer, static_cast<std::size_t>(got));
    lineEnds_ += static_cast<int>(std::count(buffer, buffer + got, '\n'));
    return true;
  }
  bool awaitLineEnds(int count) {
    Clock::time_point deadline = Clock::now() + READ_LIMIT;
    while (lineEnds_ < count) {
      if (!readSome(deadline)) return false;
    }
    return true;
  }
  bool awaitText(std::string_view text, std::size_t from = 0) {
    Clock::time_point deadline = Clock::now() + READ_LIMIT;
    while (output_.find(text, from) == std::string::npos) {
      if (!readSome(deadline)) return false;
    }
    return true;
  }

  int master_ = -1;
  int slave_ = -1;
  std::vector<Piece> pieces_;
  std::size_t next_ = 0;
  std::thread program_;
  std::atomic<bool> stop_ = false;
  bool ok_ = false;
  std::string output_;
  int lineEnds_ = 0;
  std::size_t reportStart_ = 0;
  std::size_t reportBytes_ = 0;
};

// A key at the ready prompt or at a stop, to the last line of the 24 it brings.
void KeyToScreenfulOfReportOnPty(benchmark::State& state) {
  ReportOnPty pty;
  if (!pty.ok()) state.SkipWithError("no pseudo-terminal");
  for (auto _ : state) {
    double seconds = pty.nextScreenful();
    if (!pty.ok()) {
      state.SkipWithError("the screen did not come");
      break;
    }
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(KeyToScreenfulOfReportOnPty)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The 60-year report from the ready prompt's key to the next ready prompt, keys at every stop.
void WholeReportOnPty(benchmark::State& state) {
  ReportOnPty pty;
  if (!pty.ok()) state.SkipWithError("no pseudo-terminal");
  long writes = 0;
  for (auto _ : state) {
    writes += pty.wholeReport();
    if (!pty.ok()) {
      state.SkipWithError("the screen did not come");
      break;
    }
  }
  state.counters["writes"] = benchmark::Counter(double(writes), benchmark::Counter::kAvgIterations);
  state.counters["bytes"] = double(pty.bytesPerReport());
}
BENCHMARK(WholeReportOnPty)->Unit(benchmark::kMicrosecond);

}  // namespace
