#pragma once
// The yearly rates a loan costs: the APR from its payments, points and direct costs, and the true
// rate, which also counts the tax saving and measures every dollar in today's dollars. Each is 12
// times the monthly rate at which the loan's monthly flows are worth nothing at month 0, solved
// in double precision; nullopt where no rate solves it.

#include <optional>
#include <span>
#include <vector>

#include "engine/loan_plan.h"

// The tax saving rule a plan was computed with (engine/loan_plan.h); none: the bracket on every
// dollar of interest and deductible points.
using TaxRule = std::optional<TaxSavingRule>;

// One flow of money at a month: into the borrower's hands when positive.
struct MonthlyFlow {
  int month;
  double dollars;
};

// From the computed plan alone: month 0 brings the principal less year 1's points paid and
// direct costs; each month of year y pays that year's monthly payment; the start of each later
// year pays its points and direct costs. In percent a year.
std::optional<double> annualPercentageRate(const LoanPlan& plan);
// Those flows, whose rate the APR is, and their monthly totals (monthlyTotals) made at once.
std::vector<MonthlyFlow> loanFlows(const LoanPlan& plan);
std::vector<double> loanTotals(const LoanPlan& plan);

// The APR as a Loan Estimate states it, by the actuarial method on the plan's own payments: month
// 0 brings the principal less year 1's points and `financeCharges` (the part of the closing costs
// that are prepaid finance charges); each month of year y pays its monthly payment; the start of
// each later year pays its points. In percent a year.
std::optional<double> loanEstimateApr(const LoanPlan& plan, float financeCharges);

// The refinance points paid by the end of `year` and not yet deducted then: each payment's
// yearly share (spread over the years left when it was paid) for the years after `year`. A loan
// that ends then, paid off or refinanced with another lender, deducts them in that year.
double refinancePointsLeft(const LoanPlan& plan, int year);
// What deducting them in `year` saves, at its end: by the rule, what they add to the year's
// deductions above the standard deduction (counted as the year's points), else the bracket on
// them. 0 from the plan's last year on.
double pointsLeftSaving(const LoanPlan& plan, int year, const TaxRule& rule);

// From the plan's figures as a comparison used them, judged at the end of year `horizon`: the
// flows of the APR up to the horizon or the plan's last year, whichever comes first, the tax
// saving of each of those years at its end, and, when the horizon comes before the plan's end,
// the principal left then paid back and the saving of the refinance points left; each divided by
// the price level at its month. In percent a year.
std::optional<double> trueRate(const LoanPlan& plan, int horizon, const TaxRule& rule = {});

// Dollars as paid, or each divided by the price level of its month (today's dollars).
enum class Dollars { AsPaid, Today };

// The flows of the true rate for a loan that ends at the end of year `horizon`, sold, refinanced
// or paid off: month 0 the principal received less year 1's points and direct costs; each month
// its payment; the start of each later year its points and direct costs; the end of each year
// its tax saving; and, when the horizon comes before the plan's last year, the principal left
// then paid off and the tax saved by the refinance points left (pointsLeftSaving). Flows into
// the borrower's hands are positive.
std::vector<MonthlyFlow> loanEndFlows(const LoanPlan& plan, int horizon, Dollars dollars,
                                      const TaxRule& rule = {});
// Their monthly totals (monthlyTotals), made at once.
std::vector<double> loanEndTotals(const LoanPlan& plan, int horizon, Dollars dollars,
                                  const TaxRule& rule = {});

// What the loan costs if it ends at the end of year `horizon`: what is paid out less what is
// received, of those flows. As paid, without refinance points left, it is the cumulative cost
// less the principal repaid.
double netCost(const LoanPlan& plan, int horizon, Dollars dollars, const TaxRule& rule = {});
// The net cost of every year 0 .. `years` at once: element h if the loan ends at the end of year
// h (element 0 is 0; after the plan's last year, its last).
std::vector<double> netCostsByYear(const LoanPlan& plan, int years, Dollars dollars,
                                   const TaxRule& rule = {});

// The yearly rate, in percent, of the same flows as paid: the loan's rate after tax.
std::optional<double> afterTaxRate(const LoanPlan& plan, int horizon, const TaxRule& rule = {});

// The yearly rate, in percent, at which the flows sum to zero discounted by (1 + i) a month; the
// root is sought over monthly rates from -50 % to 100 % and must change the sum's sign; where the
// sum has more than one root there, none of them is the rate.
std::optional<double> yearlyRateOf(const std::vector<MonthlyFlow>& flows);

// The flows summed month by month: element t is what month t brings, in the order given.
std::vector<double> monthlyTotals(const std::vector<MonthlyFlow>& flows);
// yearlyRateOf of many sets of flows, given by their monthly totals: each the same to the bit,
// found together (analysis/rate_search.h) in a fraction of the time of one after another.
std::vector<std::optional<double>> yearlyRatesOf(std::span<const std::vector<double>> totals);
