#include "analysis/result_file_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "analysis/item_reader.h"
#include "engine/loan_cost.h"
#include "engine/number_text.h"
#include "testing/plan_builder.h"

namespace {

// What a result file's reader takes for the value: its plain text read as an item.
float readThroughText(float value) {
  ItemReader reader = itemReaderFor(plainText(value));
  return readSingleItem(reader).value_or(-1);
}

std::uint32_t bitsOf(float value) {
  return std::bit_cast<std::uint32_t>(value);
}

void expectReadAsText(float value) {
  ASSERT_EQ(bitsOf(resultFileValue(value)), bitsOf(readThroughText(value)))
      << value << " (bits " << bitsOf(value) << ")";
}

// LENDAXIS_EVERY_SINGLE=1: every single whose value is found without its text, on both sides of
// zero, against its text read back (a minute or two).
TEST(ResultFigures, EverySingleOfTheQuickRangeReadsAsItsText) {
  if (std::getenv("LENDAXIS_EVERY_SINGLE") == nullptr) GTEST_SKIP() << "LENDAXIS_EVERY_SINGLE";
  for (std::uint32_t bits = bitsOf(1.0f); bits < bitsOf(1e7f); ++bits) {
    float value = std::bit_cast<float>(bits);
    expectReadAsText(value);
    expectReadAsText(-value);
  }
}

// A stride through every bit pattern (subnormals, infinities and NaNs included), each binade's
// edges, and the singles around each power of ten and where the seventh digit carries into it.
TEST(ResultFigures, SinglesReadAsTheirText) {
  std::vector<float> values = {0.0f, -0.0f};
  for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 65521) {
    values.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
  }
  for (float edge = 0x1p-10f; edge <= 0x1p30f; edge *= 2) {
    values.insert(values.end(), {edge, std::nextafter(edge, 0.0f), std::nextafter(edge, 1e38f)});
  }
  for (double power = 1e-3; power <= 1e9; power *= 10) {
    for (double around : {power, power * (1 - 5e-8)}) {
      float near = static_cast<float>(around);
      for (int k = 0; k < 4; ++k) near = std::nextafter(near, 0.0f);
      for (int k = 0; k < 9; ++k, near = std::nextafter(near, 1e38f)) values.push_back(near);
    }
  }
  for (float value : values) {
    expectReadAsText(value);
    expectReadAsText(-value);
  }
}

constexpr YearSchedule LoanPlan::*EVERY_SCHEDULE[] = {
    &LoanPlan::remainingPrincipal,
    &LoanPlan::interestRate,
    &LoanPlan::taxBracket,
    &LoanPlan::originationPoints,
    &LoanPlan::refinancePoints,
    &LoanPlan::directCosts,
    &LoanPlan::inflationRate,
    &LoanPlan::monthlyPayment,
    &LoanPlan::principalPaid,
    &LoanPlan::interestPaid,
    &LoanPlan::pointsPaid,
    &LoanPlan::deductiblePoints,
    &LoanPlan::interestAndPointsPaid,
    &LoanPlan::taxSaving,
    &LoanPlan::annualCost,
    &LoanPlan::inflationFactor,
    &LoanPlan::annualCostAdjusted,
    &LoanPlan::cumulativeCost,
    &LoanPlan::cumulativeCostAdjusted,
    &LoanPlan::cumulativeCostLessPrincipal,
    &LoanPlan::cumulativeCostLessPrincipalAdjusted};

void expectSameBits(const LoanPlan& actual, const LoanPlan& expected) {
  EXPECT_EQ(actual.planTitle, expected.planTitle);
  EXPECT_EQ(bitsOf(actual.loanYears), bitsOf(expected.loanYears));
  EXPECT_EQ(actual.stopYear, expected.stopYear);
  for (std::size_t k = 0; k < std::size(EVERY_SCHEDULE); ++k) {
    for (std::size_t y = 0; y <= MAX_LOAN_YEARS; ++y) {
      ASSERT_EQ(bitsOf((actual.*EVERY_SCHEDULE[k])[y]), bitsOf((expected.*EVERY_SCHEDULE[k])[y]))
          << "schedule " << k << ", year " << y;
    }
  }
}

// Plans as a comparison computes them, and records of random bits with lengths and titles no
// screen would take: their figures, stored over another plan, are what reading their result
// files gives, and so are the differences of two of them.
TEST(ResultFigures, AreWhatTheResultFilesReadBackAs) {
  std::mt19937 random(20270105);
  auto uniform = [&](float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random);
  };
  std::vector<LoanPlan> plans;
  for (int k = 0; k < 40; ++k) {
    LoanPlan plan = PlanBuilder("Offer \"" + std::to_string(k) + "\", at\r\n a rate")
                        .years(float(1 + random() % 60))
                        .principal(uniform(0, 3e6f))
                        .rate(uniform(0, 20))
                        .rate(uniform(0, 20), 1 + random() % 60)
                        .taxBracket(uniform(0, 50))
                        .inflation(uniform(-5, 15))
                        .originationPoints(uniform(0, 4))
                        .directCosts(uniform(0, 9000))
                        .plan();
    ComputationAdjustments none;
    computeLoanCost(plan, none);
    plans.push_back(plan);
  }
  for (float years : {29.999996f, 0.0f, -4.0f, 75.5f, std::numeric_limits<float>::quiet_NaN()}) {
    LoanPlan plan = plans.front();
    plan.loanYears = years;
    plan.stopYear = static_cast<std::int16_t>(random());
    for (const auto schedule : EVERY_SCHEDULE) {
      for (float& value : plan.*schedule)
        value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    }
    plans.push_back(plan);
  }

  const LoanPlan over = plans[1];
  for (int length : {1, 15, 30, 60}) {
    SCOPED_TRACE(length);
    for (std::size_t k = 0; k + 1 < plans.size(); ++k) {
      SCOPED_TRACE(k);
      std::string planABytes = resultFileBytes(plans[k], length);
      std::string planBBytes = resultFileBytes(plans[k + 1], length);
      ResultFigures planA = resultFigures(plans[k], length);
      ResultFigures planB = resultFigures(plans[k + 1], length);

      LoanPlan stored = over;
      storeAsUsedFigures(stored, planA);
      PlanReading<LoanPlan> read = readAsUsedResults(planABytes, over, length);
      ASSERT_FALSE(read.refusal);
      expectSameBits(stored, read.fields);

      LoanPlan difference = over;
      storeSummaryFigures(difference, differenceFigures(planA, planB));
      expectSameBits(difference,
                     readSummaryResults(
                         differenceFileFrom(planABytes, planBBytes, length).fileBytes, over, length)
                         .fields);
    }
  }
}

}  // namespace
