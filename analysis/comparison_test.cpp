#include "analysis/comparison.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/plan_contents.h"
#include "analysis/result_file_format.h"
#include "compare/comparison_run.h"
#include "compare/result_files.h"
#include "engine/loan_cost.h"
#include "engine/loan_report.h"
#include "engine/number_text.h"
#include "testing/comparison_fixture.h"

namespace {

using Schedule = YearSchedule LoanPlan::*;

// Every schedule of the plan record: the result files' columns, and the two they leave out.
std::vector<Schedule> allSchedules() {
  std::vector<Schedule> schedules = {&LoanPlan::interestAndPointsPaid, &LoanPlan::inflationFactor};
  for (const auto& columns : {std::span<const ReportColumn>(PAYMENTS_COLUMNS),
                              std::span<const ReportColumn>(INTEREST_COLUMNS),
                              std::span<const ReportColumn>(COST_COLUMNS)}) {
    for (const ReportColumn& column : columns) schedules.push_back(column.schedule);
  }
  return schedules;
}

void expectSamePlan(const LoanPlan& actual, const LoanPlan& expected) {
  EXPECT_EQ(actual.planTitle, expected.planTitle);
  EXPECT_EQ(actual.loanYears, expected.loanYears);
  EXPECT_EQ(actual.stopYear, expected.stopYear);
  std::vector<Schedule> schedules = allSchedules();
  for (std::size_t k = 0; k < schedules.size(); ++k) {
    EXPECT_EQ(actual.*schedules[k], expected.*schedules[k]) << "schedule " << k;
  }
}

// A value as a result file gives it back: its plain text read as a number.
float readBack(float value) {
  return std::stof(plainText(value));
}

ComparisonInput inputFor(const std::string* planA, const std::string* planB, int offset,
                         PlanLetter control, bool useRemaining, int length) {
  ComparisonInput input;
  if (planA != nullptr) input.planAFile = *planA;
  if (planB != nullptr) input.planBFile = *planB;
  input.options = {offset, control, useRemaining, length};
  return input;
}

// The core against the interactive run on the same plan files: every result file the run left
// on disk is the core's text of it, the files it did not reach are absent, and the output
// screen's loaders give back the core's as-used plans and differences.
class ComparisonCoreTest : public ComparisonTest {};

TEST_F(ComparisonCoreTest, GivesWhatTheInteractiveRunLeavesOnDisk) {
  LoanPlan current = fixedRateLoan("Current loan", 30, 100000, 10, 28, 4)
                         .refinancePoints(2, 1)
                         .originationPoints(0.5f, 7)
                         .plan();
  LoanPlan fresh = fixedRateLoan("New loan", 25, 95000, 8, 33, 3).taxBracket(15, 11).plan();
  LoanPlan noInterest = fixedRatePlan("No interest", 15, 50000, 0, 28, 4);
  LoanPlan noPrincipal = fixedRatePlan("No principal", 30, 0, 10, 28, 4);
  const std::string cutShort = "\"Cut short\"\r\n 30 \r\n 31 \r\n 100000 \r\n 0 \r\n";

  struct Case {
    const char* what;
    LoanPlan planA;
    LoanPlan planB;
    const char* planBBytes;  // instead of planB's file when given
    PlanLetter control;
    std::int16_t offset;
    bool useRemaining;
    std::optional<StopCause> cause;
    std::size_t stopStep;
    PlanLetter stopPlan;
  };
  using enum StopCause;
  constexpr PlanLetter A = PlanLetter::A;
  constexpr PlanLetter B = PlanLetter::B;
  const Case cases[] = {
      {"plain, PLAN A controls", current, fresh, nullptr, A, 0, false, {}, 0, A},
      {"plain, PLAN B controls", fresh, current, nullptr, B, 0, false, {}, 0, A},
      {"refinance after 5 years", current, fresh, nullptr, B, 5, false, {}, 0, A},
      {"refinance from the remaining principal", current, fresh, nullptr, B, 5, true, {}, 0, A},
      {"refinance with one year left", current, fresh, nullptr, B, 29, false, {}, 0, A},
      {"OFFSET of the whole loan", current, fresh, nullptr, B, 30, false, OffsetRefused, 2, A},
      {"PLAN B at no interest", current, noInterest, nullptr, A, 0, false, CalculationError, 4, B},
      {"PLAN A without principal to carry", noPrincipal, fresh, nullptr, B, 5, false,
       CalculationError, 2, A},
      {"the other plan cut short", current, fresh, cutShort.c_str(), A, 0, false, PlanRefused, 3,
       B},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    directory.empty();
    choosePlans(c.planA, c.planB);
    if (c.planBBytes != nullptr) directory.write("B.INP", c.planBBytes);
    ComparisonSetup& setup = program.comparison;
    setup.controlPlan = c.control;
    setup.offsetYear = c.offset;
    setup.useRemainingPrincipal = c.useRemaining;
    setup.comparisonLength = comparisonLength(setup);
    if (c.cause) screen.press("x");

    const std::string planABytes = directory.read("A.INP");
    const std::string planBBytes = directory.read("B.INP");
    // The plan record as the earlier cases left it, which the run carries on from.
    ComparisonInput input = inputFor(&planABytes, &planBBytes, c.offset, c.control, c.useRemaining,
                                     setup.comparisonLength);
    input.record = {program.plan, program.adjustments};
    ComparisonResult core = runComparisonSteps(input);
    RunResult run = writeComparisonResults(program);
    EXPECT_EQ(screen.keysLeft(), 0u);

    ASSERT_EQ(core.stop.has_value(), c.cause.has_value());
    if (c.cause) {
      EXPECT_EQ(core.stop->cause, *c.cause);
      EXPECT_EQ(core.stop->step, c.stopStep);
      EXPECT_EQ(core.stop->plan, c.stopPlan);
      EXPECT_EQ(run,
                *c.cause == CalculationError ? RunResult::CalculationError : RunResult::Stopped);
    } else {
      EXPECT_EQ(run, RunResult::ResultsWritten);
    }
    const std::pair<std::string_view, const std::optional<std::string>*> files[] = {
        {PLAN_A_RESULTS, &core.planAResults},
        {PLAN_B_RESULTS, &core.planBResults},
        {DIFFERENCE_RESULTS, &core.differenceResults},
    };
    for (const auto& [name, bytes] : files) {
      ASSERT_EQ(directory.exists(name), bytes->has_value()) << name;
      if (bytes->has_value()) {
        EXPECT_EQ(directory.read(name), **bytes) << name;
      }
    }
    expectSamePlan(program.plan, core.record.plan);
    EXPECT_EQ(program.adjustments.carriedRefinanceDeduction,
              core.record.adjustments.carriedRefinanceDeduction);
    EXPECT_EQ(program.refinance.leftoverPointsNote, core.leftoverPointsNote);
    if (c.cause) continue;

    // The output screen's chain of loaders: PLAN A over the plan in memory, PLAN B over it, the
    // differences over PLAN B.
    ASSERT_TRUE(loadAsUsedResults(program, PLAN_A_RESULTS));
    expectSamePlan(program.plan, core.planA);
    ASSERT_TRUE(loadAsUsedResults(program, PLAN_B_RESULTS));
    expectSamePlan(program.plan, core.planB);
    ASSERT_TRUE(loadSummaryResults(program));
    expectSamePlan(program.plan, core.difference);
  }
}

// A second way to the same figures: PLAN B computed on its own under PLAN A's tax bracket and
// inflation, every figure taken through its plain text as the result file carries it, and the
// difference of those figures taken through it once more.
TEST(ComparisonCore, PlainComparisonIsTheOtherPlanUnderTheControllingSchedules) {
  LoanPlan planA = fixedRateLoan("Thirty", 30, 200000, 6.5f, 22, 3)
                       .originationPoints(1)
                       .directCosts(3500)
                       .plan();
  LoanPlan planB = fixedRateLoan("Fifteen", 15, 200000, 5.75f, 35, 5).rate(7, 4).plan();
  const std::string planABytes = planFileBytes(planA);
  const std::string planBBytes = planFileBytes(planB);

  ComparisonResult result =
      runComparisonSteps(inputFor(&planABytes, &planBBytes, 0, PlanLetter::A, false, 30));
  ASSERT_FALSE(result.stop);

  ComputationAdjustments none;
  LoanPlan expectedA = planA;
  ASSERT_TRUE(computeLoanCost(expectedA, none));
  LoanPlan expectedB = planB;
  expectedB.taxBracket = planA.taxBracket;
  expectedB.inflationRate = planA.inflationRate;
  ASSERT_TRUE(computeLoanCost(expectedB, none));

  EXPECT_EQ(result.planB.taxBracket[1], 22);
  EXPECT_EQ(result.planB.inflationRate[1], 3);
  EXPECT_EQ(result.planB.interestRate[4], 7);
  for (std::size_t k = 0; k < std::size(COST_COLUMNS); ++k) {
    SCOPED_TRACE(k);
    for (std::size_t y = 1; y <= 30; ++y) {
      // After its 15 years PLAN B pays nothing more and its cumulative costs stay.
      std::size_t yearB = std::min<std::size_t>(y, 15);
      bool annual = k < 2;
      float a = readBack((expectedA.*COST_COLUMNS[k].schedule)[y]);
      float b = y > 15 && annual ? 0 : readBack((expectedB.*COST_COLUMNS[k].schedule)[yearB]);
      EXPECT_EQ((result.planA.*COST_COLUMNS[k].schedule)[y], a) << "year " << y;
      EXPECT_EQ((result.planB.*COST_COLUMNS[k].schedule)[y], b) << "year " << y;
      EXPECT_EQ((result.difference.*COST_COLUMNS[k].schedule)[y],
                readBack(static_cast<float>(double(b) - double(a))))
          << "year " << y;
    }
  }
}

// PLAN A of 30 years pays 3 refinance points in year 1 and deducts them evenly, $200 a year; after
// 10 years 20 years' worth is left: PLAN B deducts it in its year 1, and the remaining PLAN A goes
// on deducting $200 a year without paying the points again.
TEST(ComparisonCore, RefinanceCarriesTheUndeductedPointsIntoBothPlans) {
  LoanPlan planA = fixedRateLoan("Current", 30, 200000, 9, 28, 4).refinancePoints(3, 1).plan();
  LoanPlan planB = fixedRatePlan("New", 20, 150000, 6, 33, 3);
  const std::string planABytes = planFileBytes(planA);
  const std::string planBBytes = planFileBytes(planB);
  const float yearly = 200000.0f * 3 / 100 / 30;

  ComparisonResult result =
      runComparisonSteps(inputFor(&planABytes, &planBBytes, 10, PlanLetter::B, true, 20));
  ASSERT_FALSE(result.stop);
  EXPECT_NEAR(result.record.adjustments.carriedRefinanceDeduction, 20 * yearly, 0.01);
  EXPECT_TRUE(result.leftoverPointsNote);

  ComputationAdjustments none;
  LoanPlan original = planA;
  ASSERT_TRUE(computeLoanCost(original, none));
  ASSERT_TRUE(result.offsetRemainingPrincipal);
  EXPECT_EQ(*result.offsetRemainingPrincipal, original.remainingPrincipal[10]);
  // PLAN B starts from that balance and deducts the carried points in year 1 alone.
  EXPECT_EQ(result.planB.principal(), readBack(original.remainingPrincipal[10]));
  EXPECT_NEAR(result.planB.deductiblePoints[1], 20 * yearly, 0.01);
  EXPECT_EQ(result.planB.deductiblePoints[2], 0);
  // The remaining PLAN A: its last 20 years under PLAN B's schedules, from the same balance.
  EXPECT_EQ(result.planA.loanYears, 20);
  EXPECT_EQ(result.planA.taxBracket[1], 33);
  EXPECT_NEAR(result.planA.pointsPaid[1], 0, 0.01);
  for (std::size_t y : {1u, 10u, 20u}) {
    EXPECT_NEAR(result.planA.deductiblePoints[y], yearly, 0.001) << "year " << y;
    EXPECT_NEAR(result.planA.remainingPrincipal[y], original.remainingPrincipal[y + 10], 0.5)
        << "year " << y;
  }
  EXPECT_FALSE(result.record.adjustments.applyCarriedDeduction);
  EXPECT_EQ(result.record.adjustments.yearOnePointsAdjustment, 0);
}

// The rule's saving of a year from the plan's own figures as the comparison used them: the
// deductions above the standard deduction, both deductions grown by the plan's inflation from the
// comparison's year 1.
double savingByRule(const LoanPlan& plan, const TaxSavingRule& rule, std::size_t y) {
  double level = 1;
  for (std::size_t k = 1; k < y; ++k) level *= 1 + plan.inflationRate[k] / 100.0;
  double standard = rule.standardDeduction * level;
  double others = rule.otherDeductions * level;
  double deductions = double(plan.interestPaid[y]) + plan.deductiblePoints[y];
  return plan.taxBracket[y] / 100.0 *
         (std::max(standard, others + deductions) - std::max(standard, others));
}

// The options' rule reaches every computation of a run, in a plain comparison and in a
// refinance, and leaves the record as it found it.
TEST(ComparisonCore, TheTaxSavingRuleReachesEveryComputation) {
  const TaxSavingRule rule{18000, 6000, 750000};
  LoanPlan current = fixedRateLoan("Current", 30, 200000, 9, 28, 4).refinancePoints(3, 1).plan();
  LoanPlan fresh = fixedRatePlan("New", 20, 150000, 6, 33, 3);
  const std::string currentBytes = planFileBytes(current);
  const std::string freshBytes = planFileBytes(fresh);
  for (int offset : {0, 10}) {
    SCOPED_TRACE(offset);
    ComparisonInput input =
        inputFor(&currentBytes, &freshBytes, offset, PlanLetter::B, offset > 0, 20);
    input.options.taxSavingRule = rule;
    ComparisonResult result = runComparisonSteps(input);
    ASSERT_FALSE(result.stop);
    EXPECT_TRUE(result.taxSavingRule);
    EXPECT_FALSE(result.record.adjustments.taxSavingRule);
    bool itemised = false;
    for (const LoanPlan* plan : {&result.planA, &result.planB}) {
      EXPECT_EQ(plan->inflationRate[1], 3);
      for (std::size_t y = 1; y <= 20; ++y) {
        EXPECT_NEAR(plan->taxSaving[y], savingByRule(*plan, rule, y), 0.01) << "year " << y;
        itemised = itemised || plan->taxSaving[y] > 0;
      }
    }
    EXPECT_TRUE(itemised);
    // Without the rule every dollar saves the bracket.
    ComparisonResult plain = runComparisonSteps(
        inputFor(&currentBytes, &freshBytes, offset, PlanLetter::B, offset > 0, 20));
    EXPECT_GT(plain.planB.taxSaving[1], result.planB.taxSaving[1]);
    EXPECT_EQ(plain.planB.interestPaid, result.planB.interestPaid);
  }
}

// A run that makes no texts gives the same plans as used, to the bit, as one that does.
TEST(ComparisonCore, FiguresWithoutTheTextsAreTheSame) {
  const std::string current =
      planFileBytes(fixedRateLoan("Current", 30, 100000, 10, 28, 4).refinancePoints(2, 1).plan());
  const std::string fresh = planFileBytes(
      fixedRateLoan("New \"one\"", 25, 95000, 8.125f, 33, 3).taxBracket(15, 11).plan());
  for (int offset : {0, 5}) {
    SCOPED_TRACE(offset);
    ComparisonInput input = inputFor(&current, &fresh, offset, PlanLetter::B, offset > 0, 30);
    ComparisonResult texts = runComparisonSteps(input);
    input.resultTexts = false;
    ComparisonResult figures = runComparisonSteps(input);
    ASSERT_FALSE(figures.stop);
    EXPECT_FALSE(figures.planAResults || figures.planBResults || figures.differenceResults);
    for (auto plan :
         {&ComparisonResult::planA, &ComparisonResult::planB, &ComparisonResult::difference}) {
      expectSamePlan(figures.*plan, texts.*plan);
    }
  }
}

// A plan file that could not be read stops the run at its load, after what came before it.
TEST(ComparisonCore, UnreadPlanStopsTheRunAtItsLoad) {
  const std::string planA = planFileBytes(fixedRatePlan("Thirty", 30, 200000, 6.5f, 22, 3));
  struct Case {
    PlanLetter control;
    std::size_t step;
    bool controlResults;
  };
  for (const Case& c : {Case{PlanLetter::A, 3, true}, Case{PlanLetter::B, 0, false}}) {
    ComparisonResult result =
        runComparisonSteps(inputFor(&planA, nullptr, 0, c.control, false, 30));
    ASSERT_TRUE(result.stop);
    EXPECT_EQ(result.stop->cause, StopCause::PlanNotRead);
    EXPECT_EQ(result.stop->plan, PlanLetter::B);
    EXPECT_EQ(result.stop->step, c.step);
    EXPECT_EQ(result.planAResults.has_value(), c.controlResults);
    EXPECT_FALSE(result.differenceResults);
    EXPECT_EQ(result.planLoaded, c.controlResults);
  }
}

}  // namespace
