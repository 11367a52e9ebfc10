#include "analysis/loan_rates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "analysis/rate_search.h"
#include "engine/tax_saving.h"

namespace {

// The years a computed plan's tables cover: 1 .. stopYear - 1.
int yearsOf(const LoanPlan& plan) {
  return std::clamp(plan.stopYear - 1, 0, int{MAX_LOAN_YEARS});
}

// Where the flows go: each kept as it is, or added into the total of its month, as
// monthlyTotals would sum the flows kept.
struct KeptFlows {
  std::vector<MonthlyFlow>& flows;
  void add(int month, double dollars) { flows.push_back({month, dollars}); }
};
struct MonthTotals {
  std::vector<double>& totals;
  void add(int month, double dollars) {
    auto t = static_cast<std::size_t>(month);
    if (t >= totals.size()) totals.resize(t + 1, 0.0);
    totals[t] += dollars;
  }
};

// The year's direct costs, all of which the APR counts.
double directCostsOf(const LoanPlan& plan, std::size_t y) {
  return plan.directCosts[y];
}

// The flows of the loan itself up to the end of year `years`: what is received at month 0 and
// paid after it, the costs besides points of year y `costs(y)`. Each is divided by
// `priceLevel(month)`.
template <typename Flows, typename PriceLevel, typename Costs = decltype(&directCostsOf)>
void addLoanFlows(Flows flows, const LoanPlan& plan, int years, PriceLevel priceLevel,
                  Costs costs = directCostsOf) {
  flows.add(0, (double(plan.remainingPrincipal[0]) - double(plan.pointsPaid[1]) - costs(plan, 1)) /
                   priceLevel(0));
  for (int year = 1; year <= years; ++year) {
    auto y = static_cast<std::size_t>(year);
    int start = 12 * (year - 1);
    if (year >= 2) {
      flows.add(start, -(double(plan.pointsPaid[y]) + costs(plan, y)) / priceLevel(start));
    }
    for (int m = 1; m <= 12; ++m) {
      flows.add(start + m, -double(plan.monthlyPayment[y]) / priceLevel(start + m));
    }
  }
}

// The flows of loanEndFlows, in its order.
template <typename Flows>
void addLoanEndFlows(Flows flows, const LoanPlan& plan, int horizon, Dollars dollars,
                     const TaxRule& rule) {
  int last = yearsOf(plan);
  int years = std::clamp(horizon, 0, last);
  // The price level at the end of each year, from year 0 on, and within a year by its rate.
  std::vector<double> yearEnd(static_cast<std::size_t>(years) + 1, 1.0);
  for (int year = 1; year <= years; ++year) {
    auto y = static_cast<std::size_t>(year);
    yearEnd[y] = yearEnd[y - 1] * (1 + double(plan.inflationRate[y]) / 100);
  }
  // Within year y the price level rises by (1 + rate / 100)^(m / 12) at month m; a year at the
  // rate of the year before rises by the same powers.
  std::vector<std::array<double, 13>> monthly(
      dollars == Dollars::Today ? static_cast<std::size_t>(years) : 0);
  for (std::size_t y = 0; y < monthly.size(); ++y) {
    double rate = 1 + double(plan.inflationRate[y + 1]) / 100;
    if (y > 0 && rate == 1 + double(plan.inflationRate[y]) / 100) {
      monthly[y] = monthly[y - 1];
      continue;
    }
    for (std::size_t m = 0; m <= 12; ++m) monthly[y][m] = std::pow(rate, double(m) / 12.0);
  }
  auto priceLevel = [&](int month) {
    if (dollars == Dollars::AsPaid) return 1.0;
    if (month % 12 == 0) return yearEnd[static_cast<std::size_t>(month / 12)];
    int year = (month - 1) / 12 + 1;
    auto y = static_cast<std::size_t>(year);
    int m = month - 12 * (year - 1);
    return yearEnd[y - 1] * monthly[y - 1][static_cast<std::size_t>(m)];
  };
  addLoanFlows(flows, plan, years, priceLevel);
  for (int year = 1; year <= years; ++year) {
    int end = 12 * year;
    flows.add(end, double(plan.taxSaving[static_cast<std::size_t>(year)]) / priceLevel(end));
  }
  if (years < last && years > 0) {
    int end = 12 * years;
    flows.add(end,
              -double(plan.remainingPrincipal[static_cast<std::size_t>(years)]) / priceLevel(end));
    if (double saving = pointsLeftSaving(plan, years, rule); saving != 0) {
      flows.add(end, saving / priceLevel(end));
    }
  }
}

std::optional<double> rateOf(const std::vector<double>& totals) {
  return ratesOfTotals({&totals, 1}).front();
}

}  // namespace

std::vector<double> monthlyTotals(const std::vector<MonthlyFlow>& flows) {
  int last = 0;
  for (const MonthlyFlow& flow : flows) last = std::max(last, flow.month);
  std::vector<double> totals(static_cast<std::size_t>(last) + 1, 0.0);
  for (const MonthlyFlow& flow : flows)
    totals[static_cast<std::size_t>(flow.month)] += flow.dollars;
  return totals;
}

std::optional<double> yearlyRateOf(const std::vector<MonthlyFlow>& flows) {
  return rateOf(monthlyTotals(flows));
}

std::vector<std::optional<double>> yearlyRatesOf(std::span<const std::vector<double>> totals) {
  return ratesOfTotals(totals);
}

std::vector<MonthlyFlow> loanFlows(const LoanPlan& plan) {
  std::vector<MonthlyFlow> flows;
  addLoanFlows(KeptFlows{flows}, plan, yearsOf(plan), [](int) { return 1.0; });
  return flows;
}

std::vector<double> loanTotals(const LoanPlan& plan) {
  std::vector<double> totals;
  totals.resize(12 * static_cast<std::size_t>(yearsOf(plan)) + 1);
  addLoanFlows(MonthTotals{totals}, plan, yearsOf(plan), [](int) { return 1.0; });
  return totals;
}

std::optional<double> annualPercentageRate(const LoanPlan& plan) {
  return rateOf(loanTotals(plan));
}

std::optional<double> loanEstimateApr(const LoanPlan& plan, float financeCharges) {
  std::vector<double> totals(12 * static_cast<std::size_t>(yearsOf(plan)) + 1, 0.0);
  addLoanFlows(
      MonthTotals{totals}, plan, yearsOf(plan), [](int) { return 1.0; },
      [financeCharges](const LoanPlan&, std::size_t y) {
        return y == 1 ? double(financeCharges) : 0.0;
      });
  return rateOf(totals);
}

double refinancePointsLeft(const LoanPlan& plan, int year) {
  if (year < 1 || year >= yearsOf(plan)) return 0;
  double left = 0;
  for (int paid = 1; paid <= year; ++paid) {
    auto p = static_cast<std::size_t>(paid);
    if (plan.refinancePoints[p] == 0) continue;
    // The points of year p are deducted in equal shares over the years left then, p included.
    double yearsLeft = double(plan.loanYears) - double(paid - 1);
    double points = double(plan.refinancePoints[p]) * double(plan.remainingPrincipal[p - 1]) / 100;
    left += points * (double(plan.loanYears) - double(year)) / yearsLeft;
  }
  return left;
}

double pointsLeftSaving(const LoanPlan& plan, int year, const TaxRule& rule) {
  double left = refinancePointsLeft(plan, year);
  if (left == 0) return 0;
  auto y = static_cast<std::size_t>(year);
  double bracket = plan.taxBracket[y];
  if (!rule) return left * bracket / 100;
  // The price level at the end of the year before, as the computation stored it.
  float level = 1;
  for (std::size_t k = 1; k < y; ++k) {
    level = static_cast<float>((double(plan.inflationRate[k]) / 100 + 1) * double(level));
  }
  double share = deductibleShare(*rule, plan.remainingPrincipal[y - 1], plan.remainingPrincipal[y]);
  double deductions = (double(plan.deductiblePoints[y]) + double(plan.interestPaid[y])) * share;
  return taxSavingAbove(*rule, bracket, deductions + left * share, level) -
         taxSavingAbove(*rule, bracket, deductions, level);
}

std::vector<MonthlyFlow> loanEndFlows(const LoanPlan& plan, int horizon, Dollars dollars,
                                      const TaxRule& rule) {
  std::vector<MonthlyFlow> flows;
  addLoanEndFlows(KeptFlows{flows}, plan, horizon, dollars, rule);
  return flows;
}

std::vector<double> loanEndTotals(const LoanPlan& plan, int horizon, Dollars dollars,
                                  const TaxRule& rule) {
  std::vector<double> totals;
  // Their last month is the end of the last year counted.
  totals.resize(12 * static_cast<std::size_t>(std::clamp(horizon, 0, yearsOf(plan))) + 1);
  addLoanEndFlows(MonthTotals{totals}, plan, horizon, dollars, rule);
  return totals;
}

std::optional<double> trueRate(const LoanPlan& plan, int horizon, const TaxRule& rule) {
  return rateOf(loanEndTotals(plan, horizon, Dollars::Today, rule));
}

std::optional<double> afterTaxRate(const LoanPlan& plan, int horizon, const TaxRule& rule) {
  return rateOf(loanEndTotals(plan, horizon, Dollars::AsPaid, rule));
}

std::vector<double> netCostsByYear(const LoanPlan& plan, int years, Dollars dollars,
                                   const TaxRule& rule) {
  int last = yearsOf(plan);
  std::vector<double> costs(static_cast<std::size_t>(std::max(years, 0)) + 1, 0.0);
  // What the flows have brought so far, each divided by the price level of its month.
  double received =
      double(plan.remainingPrincipal[0]) - double(plan.pointsPaid[1]) - double(plan.directCosts[1]);
  double level = 1;  // at the end of the year before
  // (1 + rate / 100)^(m / 12) for months 1 to 12 of a year at `powersRate`, taken over by the
  // years that follow at the same rate.
  std::array<double, 13> powers{};
  double powersRate = std::numeric_limits<double>::quiet_NaN();
  for (int year = 1; year <= std::min(years, last); ++year) {
    auto y = static_cast<std::size_t>(year);
    double rate = 1 + double(plan.inflationRate[y]) / 100;
    if (dollars == Dollars::Today && !(rate == powersRate)) {
      for (std::size_t m = 1; m <= 12; ++m) powers[m] = std::pow(rate, double(m) / 12.0);
      powersRate = rate;
    }
    auto priceLevel = [&](int m) {
      return dollars == Dollars::AsPaid ? 1.0 : level * powers[static_cast<std::size_t>(m)];
    };
    if (year >= 2) received -= (double(plan.pointsPaid[y]) + double(plan.directCosts[y])) / level;
    for (int m = 1; m <= 12; ++m) received -= double(plan.monthlyPayment[y]) / priceLevel(m);
    if (dollars == Dollars::Today) level *= rate;
    received += double(plan.taxSaving[y]) / level;
    double owed = year < last ? double(plan.remainingPrincipal[y]) / level : 0;
    costs[y] = owed - received;
    // Ended in this year, the loan deducts the refinance points it has left.
    if (double saving = pointsLeftSaving(plan, year, rule); saving != 0) costs[y] -= saving / level;
  }
  // After the plan's last year nothing more is paid.
  for (int year = std::max(last, 0) + 1; year <= years; ++year) {
    costs[static_cast<std::size_t>(year)] = costs[static_cast<std::size_t>(year) - 1];
  }
  return costs;
}

double netCost(const LoanPlan& plan, int horizon, Dollars dollars, const TaxRule& rule) {
  return netCostsByYear(plan, horizon, dollars,
                        rule)[static_cast<std::size_t>(std::max(horizon, 0))];
}
