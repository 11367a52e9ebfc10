// Types arbitrary bytes as answers, one key each, CR or LF ending a line. Each line goes to the
// two line readers, which must agree: a line readNumberAnswer takes at once, readLineAnswer
// takes at once too, and its value is that number. Then all the bytes answer the eight input
// screens: whatever is typed, the loan length stays a whole number of years within 1..60 with
// stopYear one above it, and every stored value is finite.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "engine/loan_cost.h"
#include "entry/input_sequence.h"
#include "files/real_file_system.h"
#include "files/real_processes.h"
#include "state/program.h"
#include "testing/memory_console.h"

namespace {

bool isLineEnd(char c) {
  return c == keys::ENTER || c == keys::LINE_FEED;
}

int redoCount(const MemoryConsole& screen) {
  int count = 0;
  for (const std::string& line : screen.transcript()) count += line == "Redo from start";
  return count;
}

// Reads `line` with one reader; a refused line is followed by an acceptable one.
template <typename Reader>
auto readOnce(std::string_view line, Reader reader, bool& refused) {
  MemoryConsole screen;
  Console console{screen};
  screen.typeLine(line);
  screen.typeLine("0");
  auto result = reader(console);
  refused = redoCount(screen) > 0;
  return result;
}

void checkLine(std::string_view line) {
  bool numberRefused = false, answerRefused = false;
  float number = readOnce(line, readNumberAnswer, numberRefused);
  std::string answer = readOnce(line, readLineAnswer, answerRefused);
  if (!std::isfinite(number) || !std::isfinite(answerValue(answer))) std::abort();
  if (!numberRefused && (answerRefused || answerValue(answer) != number)) std::abort();
  if (answer.size() > MAX_ANSWER_LENGTH) std::abort();
}

void checkSchedules(const LoanPlan& plan) {
  if (plan.loanYears != 0) {
    if (!(plan.loanYears >= 1 && plan.loanYears <= MAX_LOAN_YEARS)) std::abort();
    if (plan.loanYears != std::floor(plan.loanYears)) std::abort();
    if (plan.stopYear != plan.loanYears + 1) std::abort();
  }
  for (const YearSchedule* schedule :
       {&plan.remainingPrincipal, &plan.interestRate, &plan.taxBracket, &plan.originationPoints,
        &plan.refinancePoints, &plan.directCosts, &plan.inflationRate}) {
    for (float value : *schedule) {
      if (!std::isfinite(value)) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t end = start;
    while (end < bytes.size() && !isLineEnd(bytes[end])) ++end;
    checkLine(bytes.substr(start, end - start));
    start = end + 1;
  }

  MemoryConsole screen;
  Console console{screen};
  Program program{console, realFileSystem(), realProcesses()};
  screen.type(bytes);
  try {
    runInputScreens(program, 1);
  } catch (const ScriptExhausted&) {
    checkSchedules(program.plan);
    return 0;
  }
  checkSchedules(program.plan);
  computeLoanCost(program.plan, program.adjustments);
  return 0;
}
