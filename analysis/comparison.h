#pragma once
// One comparison of two plan files, computed once: both plans in turn on the one plan record,
// under the controlling plan's tax bracket and inflation, each taken as its result file gives it
// back (ResultFigures; the file's text too where the caller writes it), then their year-by-year
// difference. A refinance comparison takes PLAN A up after its OFFSET year, from the balance it
// leaves then, and carries the refinance points it has not yet deducted into both plans.
//
// The run is a fixed list of steps (comparisonSteps); the result says how far it got, so that the
// screens can show each step's progress and leave on disk exactly the files it produced. Nothing
// here shows, reads or writes anything.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/plan_contents.h"
#include "analysis/plan_letter.h"
#include "analysis/result_file_format.h"
#include "engine/loan_plan.h"

struct ComparisonOptions {
  int offsetYear = 0;  // 0 a plain comparison; above 0 a refinance after that many years
  // The plan whose tax bracket and inflation both plans use in a plain comparison; a refinance
  // comparison always takes PLAN B's.
  PlanLetter controlPlan = PlanLetter::B;
  bool useRemainingPrincipal = false;  // a refinance's PLAN B starts from PLAN A's balance
  int comparisonLength = 0;            // years: the rows of the cost sections and difference
  // The tax saving rule of every computation of the run; its deductions are those of the
  // comparison's year 1 (in a refinance the first year after the OFFSET), grown by the inflation
  // in use, the controlling plan's.
  std::optional<TaxSavingRule> taxSavingRule = std::nullopt;
};

// The years a comparison covers: the longer plan, PLAN A counted after its OFFSET years.
int comparisonLengthOf(int planALength, int planBLength, int offsetYear);

enum class StepKind {
  LoadWhole,       // the plan file read whole into the plan record
  LoadPart,        // all but its inflation and tax bracket, which stay as the other plan's
  LoadRemaining,   // PLAN A's years after the OFFSET, from its remaining principal
  Compute,         // the cost computation
  CarryDeduction,  // the OFFSET check, PLAN A's balance then and its refinance points to carry
  WriteResults,    // the plan's result file
  WriteDifference  // the difference file, from both result files as read back
};

struct ComparisonStep {
  StepKind kind;
  PlanLetter plan;  // the plan the step works on (PLAN A for WriteDifference)
};

// The steps of a run, in order.
std::vector<ComparisonStep> comparisonSteps(const ComparisonOptions& options);

enum class StopCause {
  PlanNotRead,       // the plan's file could not be read (no bytes were given)
  PlanRefused,       // the plan's file, or its result file read back, did not give its items
  CalculationError,  // the computation failed, or the carried points have no balance to go on
  OffsetRefused,     // the OFFSET year is not below PLAN A's length
};

struct ComparisonStop {
  std::size_t step = 0;  // index in comparisonSteps of the step that stopped the run
  PlanLetter plan = PlanLetter::A;
  StopCause cause = StopCause::CalculationError;
  std::optional<PlanRefusal> refusal;  // for PlanRefused
};

// The plan record and the computation's adjustments as a run finds them. Result years that a
// plan's computation does not reach keep what the record held, as they do on the one record of
// the interactive program.
struct PlanRecord {
  LoanPlan plan;
  ComputationAdjustments adjustments;
};

struct ComparisonInput {
  // The bytes of each plan file; nullopt for a file that could not be read.
  std::optional<std::string_view> planAFile;
  std::optional<std::string_view> planBFile;
  ComparisonOptions options;
  PlanRecord record;
  // The result files' texts too, for a caller that writes them (the interactive program).
  bool resultTexts = true;
};

struct ComparisonResult {
  // The figures of the result files made before the run stopped (all three when it did not),
  // and their texts where the input asks for them.
  std::optional<ResultFigures> planAFigures;
  std::optional<ResultFigures> planBFigures;
  std::optional<ResultFigures> differenceFigures;
  std::optional<std::string> planAResults;
  std::optional<std::string> planBResults;
  std::optional<std::string> differenceResults;
  // What the output screen's loaders take from those files: PLAN A as used (over the record as
  // the run left it), PLAN B as used (over PLAN A's), and the differences in the six cost
  // schedules (over PLAN B's). Only for a run that did not stop, and on request.
  LoanPlan planA;
  LoanPlan planB;
  LoanPlan difference;
  int comparisonLength = 0;
  // The record as the run left it: the plan computed last (or the partial state of a failed
  // computation), adjustments back at 0 but for the carried deduction.
  PlanRecord record;
  bool planLoaded = false;  // at least one plan file was loaded into the record
  // A refinance run that came to its carried deduction: PLAN A's balance at the end of the
  // OFFSET year and the refinance points it had still to deduct then, in dollars; the percentage
  // of that balance they make, once it could be stated; whether they are worth a note (above $1).
  std::optional<float> offsetRemainingPrincipal;
  std::optional<float> leftoverRefinancePercent;
  bool leftoverPointsNote = false;
  std::optional<ComparisonStop> stop;  // nullopt when every step was done
  std::optional<TaxSavingRule> taxSavingRule =
      std::nullopt;  // the rule the run computed with, if any
};

// The whole run.
ComparisonResult runComparisonSteps(const ComparisonInput& input);

// The same run a step at a time, for a caller that shows each step and may end the run after one
// (a result file that cannot be written): runNext until it gives a stop or no step is left,
// then finish.
class ComparisonRun {
 public:
  explicit ComparisonRun(const ComparisonInput& input);
  // The run of `input` taken up where `from` is: for another PLAN B after steps that did not
  // read it (a plain comparison controlled by PLAN A, up to PLAN A's result file). The options
  // must be `from`'s.
  ComparisonRun(const ComparisonRun& from, const ComparisonInput& input);

  // The step runNext will take; nullptr when the run is over.
  const ComparisonStep* nextStep() const;
  // Takes the next step; the stop when it ended the run.
  std::optional<ComparisonStop> runNext();
  // The result: complete when every step was taken, otherwise as far as the run got. The as-used
  // plans and the differences are stored from the result figures only when asked for (the
  // interactive program reads its files back itself).
  enum class ReadBack { AsUsed, None };
  ComparisonResult finish(ReadBack readBack) &&;

  // What the steps so far have made.
  const ComparisonResult& progress() const { return result_; }

 private:
  struct Failure {
    StopCause cause;
    std::optional<PlanRefusal> refusal;
    PlanLetter plan;
  };
  std::optional<Failure> load(const ComparisonStep& step);
  std::optional<Failure> compute(const ComparisonStep& step);
  std::optional<Failure> carryDeduction(const ComparisonStep& step);
  void writeResults(const ComparisonStep& step);
  std::optional<Failure> writeDifference();

  const ComparisonInput* input_;
  std::vector<ComparisonStep> steps_;
  std::size_t next_ = 0;
  ComparisonResult result_;
  float carriedPercent_ = 0;
  bool noteWorthy_ = false;
};
