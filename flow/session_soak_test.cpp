// A soak of the whole program: seeded random keys through runSession on the in-memory console,
// with real files in a scratch directory, a stand-in printer and a stand-in shell. The program
// must not crash, hang or grow, whatever is typed; a run is replayed from its seed.
//
// LENDAXIS_SOAK_KEYS sets the number of keys (SHORT_SOAK_KEYS by default, `make soak` a million)
// and LENDAXIS_SOAK_SEED the seed (DEFAULT_SEED by default). The seed is printed at the start,
// so that a run that ends the process is replayed as well.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "files/real_file_system.h"
#include "files/real_processes.h"
#include "flow/session.h"
#include "testing/memory_console.h"
#include "testing/scoped_environment.h"
#include "testing/scratch_directory.h"
#include "testing/stand_in_printer.h"
#include "text/display_text.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t DEFAULT_SEED = 20261224;
constexpr std::size_t SHORT_SOAK_KEYS = 100000;
// Transcript lines kept: enough to show what led to a failure.
constexpr std::size_t TRANSCRIPT_LINES = 200;
// A key wait that does not come within this long is a hang.
constexpr auto HANG_LIMIT = std::chrono::seconds(30);
// Every so many keys, the files other than KEPT_FILES and the result files are removed (as a
// user might), so that random names do not fill the directory over a long run.
constexpr std::size_t TIDY_EVERY = 5000;

// Keys that the menus and questions take, both cases of each letter among them.
const std::string COMMAND_KEYS = "12345678CcRrMmPpFfSsLlDdAaHhOoEeXxQqYyNnGgBbIiTt*\r\n ";
// Whole answers, each typed and ended with ENTER: lengths, amounts, rates and years (also out
// of range or malformed), help and quit letters, file names, file specifications and paths. No '/'
// appears anywhere, so every name stays inside the scratch directory.
const std::vector<std::string> ANSWERS = {
    "30",    "15",   "1",     "60",    "61",  "0",    "-5",    "2.5",   "60000",
    "1e5",   "11.5", "9",     "28",    ".28", "4",    "13",    "1e99",  "60,000",
    "\"7\"", "H",    "h",     "Q",     "q",   "HELP", "A.INP", "B.INP", "C.INP",
    "R.PRN", "*",    "*.INP", "*.PRN", "",    "\\",   "B:",    "sub\\", "Y",
};
const std::set<std::string> KEPT_FILES = {"A.INP", "B.INP", "C.INP", "R.PRN", "LENDAXIS.CFG"};
const int SCAN_CODES[] = {
    keys::SCAN_UP,  keys::SCAN_DOWN,    keys::SCAN_LEFT,      keys::SCAN_RIGHT,  keys::SCAN_HOME,
    keys::SCAN_END, keys::SCAN_PAGE_UP, keys::SCAN_PAGE_DOWN, keys::SCAN_INSERT, keys::SCAN_DELETE,
    keys::SCAN_F1,  keys::SCAN_F1 + 1,  keys::SCAN_F10,       keys::SCAN_F11,    keys::SCAN_F12};

std::uint64_t environmentNumber(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 10) : fallback;
}

// The random keys: single keys, whole answers, extended keys and arbitrary bytes, now and then
// typed ahead (seen by pollKey, which stops a report on the monitor).
class SoakKeys {
 public:
  SoakKeys(std::uint64_t seed, std::size_t total) : random_(seed), total_(total) {}

  std::optional<MemoryConsole::SourcedKey> next() {
    if (made_ == total_) return std::nullopt;
    if (pending_.empty()) plan();
    MemoryConsole::SourcedKey key = pending_.front();
    pending_.erase(pending_.begin());
    ++made_;
    return key;
  }
  std::size_t made() const { return made_; }

 private:
  std::size_t pick(std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
  }
  void add(std::string key) { pending_.push_back({std::move(key), early_}); }

  void plan() {
    early_ = pick(20) == 0;
    std::size_t kind = pick(100);
    if (kind < 40) {
      // Backspaces first, mostly, so that keys typed before do not spoil the answer.
      if (pick(10) < 7) {
        for (int i = 0; i < 6; ++i) add(std::string(1, keys::BACKSPACE));
      }
      for (char c : ANSWERS[pick(ANSWERS.size())]) add(std::string(1, c));
      add("\r");
    } else if (kind < 75) {
      add(std::string(1, COMMAND_KEYS[pick(COMMAND_KEYS.size())]));
    } else if (kind < 85) {
      add(extendedKey(SCAN_CODES[pick(std::size(SCAN_CODES))]));
    } else if (kind < 95) {
      char byte = static_cast<char>(pick(256));
      add(std::string(1, byte == '/' ? '\\' : byte));
    } else {
      add("\r");
    }
  }

  std::mt19937_64 random_;
  std::size_t total_;
  std::size_t made_ = 0;
  bool early_ = false;
  std::vector<MemoryConsole::SourcedKey> pending_;
};

// The in-memory screen, checking that the program sends it nothing a terminal would take as a
// control: only the line end, the bell and the editor's backspace, and valid UTF-8.
class CheckedScreen : public ConsoleDevice {
 public:
  explicit CheckedScreen(MemoryConsole& screen) : screen_(screen) {}
  void setColours(int foreground, int background) override {
    screen_.setColours(foreground, background);
  }
  void clear() override { screen_.clear(); }
  void write(std::string_view text) override {
    std::string plain;
    for (char c : text) {
      if (c != '\a' && c != '\b') plain.push_back(c);
    }
    if (displayText(plain) != plain && !firstRaw) firstRaw = std::string(text);
    screen_.write(text);
  }
  void showNotice(std::string_view text) override {
    if (displayText(text) != text && !firstRaw) firstRaw = std::string(text);
    screen_.showNotice(text);
  }
  void eraseNotice() override { screen_.eraseNotice(); }
  std::string pollKey() override { return screen_.pollKey(); }
  std::string waitKey() override { return screen_.waitKey(); }
  void suspend() override { screen_.suspend(); }
  void resume() override { screen_.resume(); }
  void restore() override { screen_.restore(); }

  std::optional<std::string> firstRaw;  // the first text that held a control or invalid UTF-8

 private:
  MemoryConsole& screen_;
};

// The resident memory of this process, in bytes.
std::size_t residentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

struct SoakResult {
  std::size_t keys = 0;
  int sessions = 0;  // runs of the program; each exit starts a new one
  bool endedAtLastKey = false;
  std::optional<std::string> firstRaw;
  std::size_t transcriptLines = 0;
  std::vector<std::string> lastLines;        // the transcript's tail, paths made neutral
  std::map<std::string, std::string> files;  // name -> bytes, in the scratch directory
  std::size_t residentGrowth = 0;            // bytes, from a fifth of the keys to the end
};

void tidy(const fs::path& directory) {
  for (const auto& entry : fs::directory_iterator(directory)) {
    std::string name = entry.path().filename().string();
    if (KEPT_FILES.count(name) == 0 && name.find("OUT#Q9P") == std::string::npos) {
      std::error_code ignored;
      fs::remove_all(entry.path(), ignored);
    }
  }
}

SoakResult soak(std::uint64_t seed, std::size_t total) {
  ScratchDirectory scratch;
  fs::path directory = scratch.path() + "work";
  fs::create_directory(directory);
  fs::create_directory(scratch.file("tmp"));
  fs::path previous = fs::current_path();
  fs::current_path(directory);
  SoakResult result;
  {
    StandInPrinter printer(StandInPrinter::Behaviour::Discards);
    ScopedEnvironment shell("SHELL", "/bin/true");
    ScopedEnvironment temporary("TMPDIR", scratch.file("tmp"));

    SoakKeys keys(seed, total);
    std::atomic<std::size_t> keysMade{0};
    std::size_t residentEarly = 0;
    MemoryConsole screen;
    screen.limitTranscript(TRANSCRIPT_LINES);
    screen.setKeySource([&]() {
      std::size_t made = keys.made();
      if (made > 0 && made % TIDY_EVERY == 0) tidy(directory);
      if (made == total / 5) residentEarly = residentBytes();
      std::optional<MemoryConsole::SourcedKey> key = keys.next();
      keysMade = keys.made();
      return key;
    });

    std::atomic<bool> finished{false};
    std::thread watchdog([&] {
      std::size_t seen = 0;
      auto since = std::chrono::steady_clock::now();
      while (!finished) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        std::size_t now = keysMade;
        if (now != seen) {
          seen = now;
          since = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - since > HANG_LIMIT) {
          std::fprintf(stderr, "soak: no key wait for %lld s after key %zu (seed %llu)\n",
                       static_cast<long long>(HANG_LIMIT.count()), now,
                       static_cast<unsigned long long>(seed));
          std::abort();
        }
      }
    });

    CheckedScreen checked(screen);
    Console console{checked};
    for (;;) {
      Program program{console, realFileSystem(), realProcesses()};
      ++result.sessions;
      try {
        runSession(program);
      } catch (const ScriptExhausted&) {
        result.endedAtLastKey = keys.made() == total;
        break;
      }
    }
    finished = true;
    watchdog.join();

    result.keys = keys.made();
    result.firstRaw = checked.firstRaw;
    result.transcriptLines = screen.transcript().size();
    std::size_t residentEnd = residentBytes();
    result.residentGrowth = residentEnd > residentEarly ? residentEnd - residentEarly : 0;
    std::string place = directory.string();
    for (std::string line : screen.transcript()) {
      if (line.find("Bytes free") != std::string::npos) continue;  // the disk's, not ours
      for (std::size_t at; (at = line.find(place)) != std::string::npos;) {
        line.replace(at, place.size(), "<here>");
      }
      result.lastLines.push_back(line);
    }
  }
  for (const auto& entry : fs::directory_iterator(directory)) {
    std::ifstream in(entry.path(), std::ios::binary);
    result.files[entry.path().filename().string()] =
        std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::current_path(previous);
  return result;
}

// Sanitizers keep freed memory aside for a while, so the resident size says little there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool MEASURES_MEMORY = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool MEASURES_MEMORY = false;
#else
constexpr bool MEASURES_MEMORY = true;
#endif
#else
constexpr bool MEASURES_MEMORY = true;
#endif

// Resident memory may grow this much between a fifth of the keys and the end (allocator
// caches, the file system's names); a transcript kept whole grows by far more.
constexpr std::size_t RESIDENT_GROWTH_LIMIT = 8u << 20;

TEST(SessionSoak, RandomKeysNeitherCrashNorHangNorGrow) {
  std::uint64_t seed = environmentNumber("LENDAXIS_SOAK_SEED", DEFAULT_SEED);
  auto total = static_cast<std::size_t>(environmentNumber("LENDAXIS_SOAK_KEYS", SHORT_SOAK_KEYS));
  std::fprintf(stderr, "soak: %zu keys, seed %llu (LENDAXIS_SOAK_SEED or make soak SOAK_SEED)\n",
               total, static_cast<unsigned long long>(seed));
  SCOPED_TRACE("seed " + std::to_string(seed));
  auto start = std::chrono::steady_clock::now();
  SoakResult result = soak(seed, total);
  auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::fprintf(stderr, "soak: %zu keys in %.1f s, %d sessions, resident growth %zu KiB\n",
               result.keys, seconds, result.sessions, result.residentGrowth >> 10);

  EXPECT_TRUE(result.endedAtLastKey) << "the run ended before its keys";
  EXPECT_EQ(result.keys, total);
  EXPECT_FALSE(result.firstRaw) << testing::PrintToString(*result.firstRaw);
  EXPECT_LE(result.transcriptLines, 2 * TRANSCRIPT_LINES);
  if (MEASURES_MEMORY) {
    EXPECT_LE(result.residentGrowth, RESIDENT_GROWTH_LIMIT);
  }
  if (HasFailure() || std::getenv("SOAK_DUMP")) {
    for (const std::string& line : result.lastLines) std::fprintf(stderr, "| %s\n", line.c_str());
  }
}

TEST(SessionSoak, ASeedReplaysTheSameRun) {
  constexpr std::size_t KEYS = 3000;
  for (std::uint64_t seed : {1u, 2u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    SoakResult first = soak(seed, KEYS);
    SoakResult second = soak(seed, KEYS);
    EXPECT_EQ(first.sessions, second.sessions);
    EXPECT_EQ(first.lastLines, second.lastLines);
    EXPECT_EQ(first.files, second.files);
  }
}

}  // namespace
