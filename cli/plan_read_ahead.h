#pragma once
// The plan files of a command, read and computed ahead of the writing: on threads of their own
// where the process may run on several processors, handed out in the order of their names
// whichever finishes first, each just as reading and computing it alone makes it.

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "cli/command_options.h"
#include "engine/loan_plan.h"

// A plan file read and computed: the plan, or why there is none, as the command says it after
// "lendaxis: " ("cannot open NORTH.INP: ...", "LOAN.INP: This file ended ...").
struct CommandPlan {
  std::string fileName;
  std::optional<LoanPlan> plan;
  std::string problem;
  int readError = 0;           // the errno of a file that could not be read
  std::exception_ptr failure;  // what reading or computing it threw
};

// Reads and computes the plan file into `plan`, as the report command takes it, with the tax
// saving rule where one is given.
void readAndComputePlan(std::string_view fileName, CommandPlan& plan,
                        const std::optional<TaxSavingRule>& rule = std::nullopt);

class PlanReadAhead {
 public:
  // With no workers each plan is read when it is asked for, on the caller's thread. Each plan is
  // computed with the rule where one is given.
  PlanReadAhead(const PlanFileNames& names, unsigned workers,
                const std::optional<TaxSavingRule>& rule = std::nullopt);
  // Stops the workers; the plans being read are finished first.
  ~PlanReadAhead();
  PlanReadAhead(const PlanReadAhead&) = delete;
  PlanReadAhead& operator=(const PlanReadAhead&) = delete;

  // The next plan file's plan, in the order of the names, until the next call; nullptr after
  // the last. What its reading threw is thrown here. Where the workers together take more files
  // than the process may have open (ulimit -n), they are stopped, and the plans from the one that
  // could not be opened on are read one at a time, on the caller's thread.
  const CommandPlan* next();

 private:
  const CommandPlan* nextOfBatches();
  void stopWorkers();
  void work();

  // The workers take the plans a batch at a time, and the command waits only for a batch:
  // handing each plan over on its own would cost more than reading it.
  static constexpr std::size_t BATCH = 8;
  struct Batch {
    std::vector<CommandPlan> plans;
    bool ready = false;
  };
  const PlanFileNames& names_;
  std::optional<TaxSavingRule> rule_;
  std::size_t given_ = 0;       // plans handed out; the last of them is still in use
  CommandPlan own_;             // without workers
  std::vector<Batch> batches_;  // batch b of the names in batches_[b % size]
  std::size_t claimed_ = 0;     // batches a worker has begun
  std::size_t released_ = 0;    // batches whose plans are all handed out and let go
  bool stopping_ = false;
  std::mutex mutex_;
  std::condition_variable readyOne_, freeOne_;
  std::vector<std::thread> workers_;
};

// The workers worth starting for `plans` plan files: none on one processor or for one plan,
// otherwise one for each processor after the first, at most MOST_PLAN_WORKERS: the writing,
// on the command's own thread, keeps up with no more.
constexpr unsigned MOST_PLAN_WORKERS = 2;
unsigned planReadAheadWorkers(std::size_t plans);
