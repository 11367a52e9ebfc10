#pragma once
// Plans for the tests and benchmarks, made the way the input screens leave one: the interest
// rate, tax bracket and inflation schedules carry each value forward from the year it is given
// to the next given year (up to year 60; a schedule given no value is 0 throughout, element 0
// stays unentered), and points and direct costs are 0 in every year not given. Engine only, so
// that the engine tests link it.
//
//   LoanPlan plan = PlanBuilder("ARM").years(15).principal(137500).rate(8).rate(9.5f, 4).plan();

#include <cstddef>
#include <string>

#include "engine/loan_plan.h"

class PlanBuilder {
 public:
  explicit PlanBuilder(std::string title = "");

  PlanBuilder& title(std::string title);
  // The loan length, and the stop year the length screen stores with it.
  PlanBuilder& years(float years);
  PlanBuilder& principal(float dollars);
  // Completed schedules: the value from `fromYear` on, until a later year is given one.
  PlanBuilder& rate(float percent, std::size_t fromYear = 1);
  PlanBuilder& taxBracket(float percent, std::size_t fromYear = 1);
  PlanBuilder& inflation(float percent, std::size_t fromYear = 1);
  // One-time schedules: the value in `year` alone.
  PlanBuilder& originationPoints(float percent, std::size_t year = 1);
  PlanBuilder& refinancePoints(float percent, std::size_t year);
  PlanBuilder& directCosts(float dollars, std::size_t year = 1);

  // The plan's inputs, its results all 0.
  LoanPlan plan() const;
  // The plan computed without adjustments, as the M command computes it.
  LoanPlan computed() const;

 private:
  // The value of one year of a schedule, as its screen stores what is typed.
  PlanBuilder& given(YearSchedule LoanPlan::*schedule, float value, std::size_t year);

  LoanPlan plan_;
};
