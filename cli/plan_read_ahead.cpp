#include "cli/plan_read_ahead.h"

#include <algorithm>
#include <cerrno>

#include "cli/plan_input.h"
#include "cli/processors.h"
#include "help/messages.h"

void readAndComputePlan(std::string_view fileName, CommandPlan& plan,
                        const std::optional<TaxSavingRule>& rule) {
  plan.fileName = fileName;
  plan.problem.clear();
  plan.failure = nullptr;
  plan.readError = readCommandPlan(plan.fileName, plan.plan, plan.problem);
  if (plan.plan && !computeCommandPlan(*plan.plan, rule)) {
    plan.problem = plan.fileName + ": " + uncomputableCause(*plan.plan);
  }
}

PlanReadAhead::PlanReadAhead(const PlanFileNames& names, unsigned workers,
                             const std::optional<TaxSavingRule>& rule)
    : names_(names), rule_(rule) {
  // Two batches a worker: one being read while the command writes the other.
  batches_.resize(std::size_t{2} * workers);
  try {
    for (unsigned i = 0; i < workers; ++i) workers_.push_back(startQuietThread([this] { work(); }));
  } catch (...) {
    // Fewer threads than asked for still read every plan; none, and the caller reads them.
    if (workers_.empty()) batches_.clear();
  }
}

PlanReadAhead::~PlanReadAhead() {
  stopWorkers();
}

void PlanReadAhead::stopWorkers() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  freeOne_.notify_all();
  for (std::thread& worker : workers_) worker.join();
  workers_.clear();
}

const CommandPlan* PlanReadAhead::next() {
  if (given_ == names_.size()) return nullptr;
  if (!batches_.empty()) {
    const CommandPlan* plan = nextOfBatches();
    if (plan->readError != EMFILE && plan->readError != ENFILE) return plan;
    // The workers' files took the descriptors: this plan and the rest are read one at a time.
    stopWorkers();
    batches_.clear();
    --given_;
  }
  readAndComputePlan(names_[given_++], own_, rule_);
  return &own_;
}

const CommandPlan* PlanReadAhead::nextOfBatches() {
  std::size_t batch = given_ / BATCH;
  Batch& slot = batches_[batch % batches_.size()];
  if (given_ % BATCH == 0) {
    // The batch before is let go with its last plan.
    std::unique_lock lock(mutex_);
    if (batch > 0) {
      batches_[(batch - 1) % batches_.size()].ready = false;
      released_ = batch;
      freeOne_.notify_all();
    }
    readyOne_.wait(lock, [&] { return slot.ready; });
  }
  const CommandPlan& plan = slot.plans[given_++ % BATCH];
  if (plan.failure) std::rethrow_exception(plan.failure);
  return &plan;
}

void PlanReadAhead::work() {
  const std::size_t batches = (names_.size() + BATCH - 1) / BATCH;
  std::unique_lock lock(mutex_);
  for (;;) {
    // A batch's slot is free once the batch a round before it has been let go.
    freeOne_.wait(lock, [&] {
      return stopping_ || claimed_ == batches || claimed_ < released_ + batches_.size();
    });
    if (stopping_ || claimed_ == batches) return;
    std::size_t batch = claimed_++;
    lock.unlock();
    Batch& slot = batches_[batch % batches_.size()];
    std::size_t first = batch * BATCH, count = std::min(BATCH, names_.size() - first);
    slot.plans.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
      CommandPlan& plan = slot.plans[i];
      try {
        readAndComputePlan(names_[first + i], plan, rule_);
      } catch (...) {
        plan.failure = std::current_exception();
      }
    }
    lock.lock();
    slot.ready = true;
    readyOne_.notify_one();
  }
}

unsigned planReadAheadWorkers(std::size_t plans) {
  if (plans < 2) return 0;
  return std::min(usableProcessors() - 1, MOST_PLAN_WORKERS);
}
