/*
 * Compares two loan plans by working through a list of steps on one shared plan record. Each load
 * overwrites terms in that record, a computation fills in the costs, and the figures are copied
 * out before the next plan is loaded. What one plan leaves in the record, such as inflation, tax
 * bracket and carried points, is what the next one builds on, so the order of the steps is part of
 * the calculation. A failing step ends the run, and finish hands over what was made up to then.
 */
#include "analysis/comparison.h"

#include <algorithm>
#include <cmath>

#include "analysis/result_file_format.h"
#include "engine/loan_cost.h"

int comparisonLengthOf(int planALength, int planBLength, int offsetYear) {
  // A 30-year PLAN A with an OFFSET of 5 counts 25 years, so against a 15-year PLAN B the result
  // is 25. A negative OFFSET counts as 0.
  return std::max(planALength - std::max(offsetYear, 0), planBLength);
}

std::vector<ComparisonStep> comparisonSteps(const ComparisonOptions& options) {
  using enum StepKind;
  constexpr PlanLetter A = PlanLetter::A;
  constexpr PlanLetter B = PlanLetter::B;
  // PLAN A is computed twice: first over its full term to find the balance and points left at the
  // OFFSET, then for the years after it. PLAN B is loaded whole in between, so its inflation and
  // tax bracket are in the record when PLAN A's remaining years are computed.
  if (options.offsetYear > 0) {
    return {{LoadWhole, A},    {Compute, A},        {CarryDeduction, A}, {LoadWhole, B},
            {Compute, B},      {WriteResults, B},   {LoadRemaining, A},  {Compute, A},
            {WriteResults, A}, {WriteDifference, A}};
  }
  // The controlling plan goes first because its whole load sets the inflation and tax bracket that
  // the partial load of the other plan leaves alone.
  PlanLetter control = options.controlPlan;
  PlanLetter other = otherPlan(control);
  return {{LoadWhole, control}, {Compute, control},    {WriteResults, control}, {LoadPart, other},
          {Compute, other},     {WriteResults, other}, {WriteDifference, A}};
}

// Only a pointer to the input is kept, so the input must outlive the run, up to and including
// finish.
ComparisonRun::ComparisonRun(const ComparisonInput& input)
    : input_(&input), steps_(comparisonSteps(input.options)) {
  result_.record = input.record;
  result_.record.adjustments.taxSavingRule = input.options.taxSavingRule;
  result_.comparisonLength = input.options.comparisonLength;
  result_.taxSavingRule = input.options.taxSavingRule;
}

ComparisonRun::ComparisonRun(const ComparisonRun& from, const ComparisonInput& input)
    : ComparisonRun(from) {
  // The copied steps, position, record and results stay; only later reads of files and options go
  // to the new input. Its own record is not loaded.
  input_ = &input;
}

const ComparisonStep* ComparisonRun::nextStep() const {
  if (result_.stop || next_ >= steps_.size()) return nullptr;
  return &steps_[next_];
}

std::optional<ComparisonStop> ComparisonRun::runNext() {
  const ComparisonStep* step = nextStep();
  if (step == nullptr) return std::nullopt;
  std::optional<Failure> failure;
  switch (step->kind) {
    case StepKind::LoadWhole:
    case StepKind::LoadPart:
    case StepKind::LoadRemaining:
      failure = load(*step);
      break;
    case StepKind::Compute:
      failure = compute(*step);
      break;
    case StepKind::CarryDeduction:
      failure = carryDeduction(*step);
      break;
    case StepKind::WriteResults:
      writeResults(*step);
      break;
    case StepKind::WriteDifference:
      failure = writeDifference();
      break;
  }
  // Takes the index before it is advanced below, so the stop names the step that failed.
  if (failure)
    result_.stop = ComparisonStop{next_, failure->plan, failure->cause, failure->refusal};
  ++next_;
  return result_.stop;
}

std::optional<ComparisonRun::Failure> ComparisonRun::load(const ComparisonStep& step) {
  const std::optional<std::string_view>& bytes =
      step.plan == PlanLetter::A ? input_->planAFile : input_->planBFile;
  if (!bytes) return Failure{StopCause::PlanNotRead, std::nullopt, step.plan};
  int offset = input_->options.offsetYear;
  PlanReading<PlanContents> reading = step.kind == StepKind::LoadRemaining
                                          ? readRemainingYears(*bytes, offset)
                                          : readPlanContents(*bytes);
  // Returns before anything is stored, so a refused file leaves the record as the step before left
  // it.
  if (reading.refusal) return Failure{StopCause::PlanRefused, reading.refusal, step.plan};

  LoanPlan& plan = result_.record.plan;
  bool whole = step.kind == StepKind::LoadWhole;
  storePlanContents(plan, reading.fields, whole ? StoredValues::All : StoredValues::LoanTerms);
  result_.planLoaded = true;
  if (whole && offset > 0 && step.plan == PlanLetter::B && input_->options.useRemainingPrincipal) {
    // The balance is there to read because CarryDeduction comes before this load in the refinance
    // list and ends the run if it fails.
    plan.principal() = *result_.offsetRemainingPrincipal;
  }
  if (step.kind == StepKind::LoadRemaining) {
    // Its years after the offset become years 1, 2, ... under PLAN B's inflation and tax
    // bracket, starting from the balance left; it goes on deducting its old refinance points
    // without paying them again.
    plan.loanYears = static_cast<float>(double(plan.loanYears) - offset);
    plan.stopYear = static_cast<std::int16_t>(plan.stopYear - offset);
    plan.principal() = *result_.offsetRemainingPrincipal;
    // The percentage was worked out on the balance just set as principal, so it stands for the
    // carried dollars again: 1 percent of 80,000 is 800, and the adjustment below is then -800.
    plan.refinancePoints[1] =
        static_cast<float>(double(plan.refinancePoints[1]) + double(carriedPercent_));
    ComputationAdjustments& adjustments = result_.record.adjustments;
    adjustments.yearOnePointsAdjustment = -adjustments.carriedRefinanceDeduction;
  }
  return std::nullopt;
}

// After the computation no adjustment of year 1's points may carry into the next one.
std::optional<ComparisonRun::Failure> ComparisonRun::compute(const ComparisonStep& step) {
  bool computed = computeLoanCost(result_.record.plan, result_.record.adjustments);
  // Cleared before the result is checked, so a failed computation does not leave it behind either.
  result_.record.adjustments.yearOnePointsAdjustment = 0;
  if (!computed) return Failure{StopCause::CalculationError, std::nullopt, step.plan};
  return std::nullopt;
}

// The balance PLAN A leaves at the end of the OFFSET year and the refinance points it has not yet
// deducted then, which the next computation (PLAN B's) deducts in its year 1.
std::optional<ComparisonRun::Failure> ComparisonRun::carryDeduction(const ComparisonStep& step) {
  const LoanPlan& plan = result_.record.plan;
  int offset = input_->options.offsetYear;
  // Past this check at least part of a year remains after the OFFSET. The step is listed only for
  // an OFFSET above 0, so the index y - 1 below does not drop under 0.
  if (double(offset) >= double(plan.loanYears)) {
    return Failure{StopCause::OffsetRefused, std::nullopt, step.plan};
  }
  auto y = static_cast<std::size_t>(offset);
  float& carried = result_.record.adjustments.carriedRefinanceDeduction;
  float remaining = plan.remainingPrincipal[y];
  result_.offsetRemainingPrincipal = remaining;
  // Year y's deduction less its origination points is the yearly share of the refinance points;
  // the years still to go after y each had one such share to come.
  double originationShare =
      double(plan.remainingPrincipal[y - 1]) * double(plan.originationPoints[y]) / 100;
  // With a balance of 100,000 a year earlier and 0.5 origination points, the origination share is
  // 500. A deduction of 540 then leaves 40 a year, and for year 10 of 30 that makes 40 * 20 = 800
  // carried.
  carried = static_cast<float>((double(plan.deductiblePoints[y]) - originationShare) *
                               (double(plan.loanYears) - double(y)));
  if (carried > 1) noteWorthy_ = true;
  // Points that cannot be stated as a percentage of the balance cannot be carried.
  Failure noBalance{StopCause::CalculationError, std::nullopt, step.plan};
  if (remaining == 0) return noBalance;
  auto percent = static_cast<float>(double(carried) * 100 / double(remaining));
  if (!std::isfinite(percent)) return noBalance;
  carriedPercent_ = percent;
  result_.leftoverRefinancePercent = percent;
  result_.record.adjustments.applyCarriedDeduction = true;
  return std::nullopt;
}

void ComparisonRun::writeResults(const ComparisonStep& step) {
  bool planA = step.plan == PlanLetter::A;
  // Must run before the next load, since the record holds just the plan computed last.
  int length = input_->options.comparisonLength;
  (planA ? result_.planAFigures : result_.planBFigures) =
      resultFigures(result_.record.plan, length);
  if (input_->resultTexts) {
    (planA ? result_.planAResults : result_.planBResults) =
        resultFileBytes(result_.record.plan, length);
  }
}

std::optional<ComparisonRun::Failure> ComparisonRun::writeDifference() {
  // Both sets of figures exist by now, as this step is last in either list. The differences are
  // stored before the texts are read back, so they remain even if a text is refused.
  result_.differenceFigures = differenceFigures(*result_.planAFigures, *result_.planBFigures);
  if (!input_->resultTexts) return std::nullopt;
  DifferenceReading difference = differenceFileFrom(*result_.planAResults, *result_.planBResults,
                                                    input_->options.comparisonLength);
  if (difference.planARefusal) {
    return Failure{StopCause::PlanRefused, difference.planARefusal, PlanLetter::A};
  }
  if (difference.planBRefusal) {
    return Failure{StopCause::PlanRefused, difference.planBRefusal, PlanLetter::B};
  }
  result_.differenceResults = std::move(difference.fileBytes);
  return std::nullopt;
}

ComparisonResult ComparisonRun::finish(ReadBack readBack) && {
  ComparisonResult result = std::move(result_);
  // Nothing that a later computation would add to its plan stays behind.
  result.record.adjustments.applyCarriedDeduction = false;
  result.record.adjustments.yearOnePointsAdjustment = 0;
  // The run put its own rule into the record; the caller's rule goes back in whether or not the
  // run was completed.
  result.record.adjustments.taxSavingRule = input_->record.adjustments.taxSavingRule;
  // A stopped or unfinished run returns here, without the points note and with the three plans
  // unfilled.
  if (result.stop || next_ < steps_.size()) return result;

  result.leftoverPointsNote = noteWorthy_;
  if (readBack == ReadBack::None) return result;
  result.planA = result.record.plan;
  // The order matters: each plan starts as a copy of the one before and has its own figures laid
  // over it, so values that are not overwritten carry through to the difference.
  storeAsUsedFigures(result.planA, *result.planAFigures);
  result.planB = result.planA;
  storeAsUsedFigures(result.planB, *result.planBFigures);
  result.difference = result.planB;
  storeSummaryFigures(result.difference, *result.differenceFigures);
  return result;
}

ComparisonResult runComparisonSteps(const ComparisonInput& input) {
  ComparisonRun run(input);
  while (run.nextStep() != nullptr) run.runNext();
  return std::move(run).finish(ComparisonRun::ReadBack::AsUsed);
}
