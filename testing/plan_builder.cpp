/*
 * Collects a plan through chained setters that write into one member plan and return the builder.
 * The interest, tax bracket and inflation schedules hold just the years given until plan() fills
 * the gaps on a copy, so setters may come in any order and one builder can give several plans.
 * computed() runs the cost computation on such a copy.
 */
#include "testing/plan_builder.h"

#include <initializer_list>
#include <utility>

#include "engine/loan_cost.h"
#include "engine/schedule_completion.h"

PlanBuilder::PlanBuilder(std::string title) {
  plan_.planTitle = std::move(title);
  // plan() tells a missing first year by NOT_ENTERED, so these three start from their reset state,
  // where a year given as 0 still counts as given.
  for (YearSchedule* carried : {&plan_.interestRate, &plan_.taxBracket, &plan_.inflationRate}) {
    resetCarriedSchedule(*carried);
  }
}

PlanBuilder& PlanBuilder::title(std::string title) {
  plan_.planTitle = std::move(title);
  return *this;
}

PlanBuilder& PlanBuilder::years(float years) {
  plan_.loanYears = years;
  // The cast drops the fraction after the addition: 15 years store 16, 7.5 years store 8.
  plan_.stopYear = static_cast<std::int16_t>(years + 1);
  return *this;
}

PlanBuilder& PlanBuilder::principal(float dollars) {
  plan_.principal() = dollars;
  return *this;
}

PlanBuilder& PlanBuilder::rate(float percent, std::size_t fromYear) {
  return given(&LoanPlan::interestRate, percent, fromYear);
}

PlanBuilder& PlanBuilder::taxBracket(float percent, std::size_t fromYear) {
  return given(&LoanPlan::taxBracket, percent, fromYear);
}

PlanBuilder& PlanBuilder::inflation(float percent, std::size_t fromYear) {
  return given(&LoanPlan::inflationRate, percent, fromYear);
}

PlanBuilder& PlanBuilder::originationPoints(float percent, std::size_t year) {
  return given(&LoanPlan::originationPoints, percent, year);
}

PlanBuilder& PlanBuilder::refinancePoints(float percent, std::size_t year) {
  return given(&LoanPlan::refinancePoints, percent, year);
}

PlanBuilder& PlanBuilder::directCosts(float dollars, std::size_t year) {
  return given(&LoanPlan::directCosts, dollars, year);
}

PlanBuilder& PlanBuilder::given(YearSchedule LoanPlan::*schedule, float value, std::size_t year) {
  (plan_.*schedule).at(year) = value;
  return *this;
}

LoanPlan PlanBuilder::plan() const {
  // After rate(8).rate(9.5f, 4) the copy has 8 in years 1 to 3 and 9.5 from year 4, while plan_
  // keeps the two given values alone.
  LoanPlan plan = plan_;
  for (YearSchedule* carried : {&plan.interestRate, &plan.taxBracket, &plan.inflationRate}) {
    // A schedule left without a first year is one the screens would have made 0 throughout.
    if ((*carried)[1] == NOT_ENTERED) (*carried)[1] = 0;
    completeSchedule(*carried);
  }
  return plan;
}

LoanPlan PlanBuilder::computed() const {
  LoanPlan plan = this->plan();
  ComputationAdjustments none;
  computeLoanCost(plan, none);
  return plan;
}
