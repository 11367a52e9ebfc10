#include "analysis/loan_rates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>
#include <vector>

#include "engine/tax_saving.h"

namespace {

// The years a computed plan's tables cover: 1 .. stopYear - 1.
int yearsOf(const LoanPlan& plan) {
  return std::clamp(plan.stopYear - 1, 0, int{MAX_LOAN_YEARS});
}

// The year's direct costs, all of which the APR counts.
double directCostsOf(const LoanPlan& plan, std::size_t y) {
  return plan.directCosts[y];
}

// The flows of the loan itself up to the end of year `years`: what is received at month 0 and
// paid after it, the costs besides points of year y `costs(y)`. Each is divided by
// `priceLevel(month)`.
template <typename PriceLevel, typename Costs = decltype(&directCostsOf)>
void addLoanFlows(std::vector<MonthlyFlow>& flows, const LoanPlan& plan, int years,
                  PriceLevel priceLevel, Costs costs = directCostsOf) {
  flows.push_back(
      {0, (double(plan.remainingPrincipal[0]) - double(plan.pointsPaid[1]) - costs(plan, 1)) /
              priceLevel(0)});
  for (int year = 1; year <= years; ++year) {
    auto y = static_cast<std::size_t>(year);
    int start = 12 * (year - 1);
    if (year >= 2) {
      flows.push_back({start, -(double(plan.pointsPaid[y]) + costs(plan, y)) / priceLevel(start)});
    }
    for (int m = 1; m <= 12; ++m) {
      flows.push_back({start + m, -double(plan.monthlyPayment[y]) / priceLevel(start + m)});
    }
  }
}

// The flows summed month by month: element t is what month t brings.
std::vector<double> monthlyTotals(const std::vector<MonthlyFlow>& flows) {
  int last = 0;
  for (const MonthlyFlow& flow : flows) last = std::max(last, flow.month);
  std::vector<double> totals(static_cast<std::size_t>(last) + 1, 0.0);
  for (const MonthlyFlow& flow : flows)
    totals[static_cast<std::size_t>(flow.month)] += flow.dollars;
  return totals;
}

// The flows' value at month 0 for a monthly rate i, as a polynomial in v = 1 / (1 + i), with its
// derivative in v; by Horner's rule from the last month down.
struct Value {
  double value;
  double slope;
};
Value valueAt(const std::vector<double>& totals, double v) {
  double value = 0;
  double slope = 0;
  for (std::size_t t = totals.size(); t-- > 0;) {
    slope = slope * v + value;
    value = value * v + totals[t];
  }
  return {value, slope};
}

}  // namespace

std::optional<double> yearlyRateOf(const std::vector<MonthlyFlow>& flows) {
  std::vector<double> totals = monthlyTotals(flows);
  // Monthly rates from -50 % to 100 %, finer near 0; the root sought lies between two of them
  // whose values differ in sign, the pair nearest to a rate of 0 where there are several.
  constexpr double GRID[] = {-0.5,  -0.2,  -0.1,  -0.05, -0.02, -0.01, -0.005, -0.002, -0.001, 0,
                             0.001, 0.002, 0.005, 0.01,  0.02,  0.05,  0.1,    0.2,    0.5,    1.0};
  constexpr std::size_t POINTS = std::size(GRID);
  // Each point's value once, when a pair first needs it.
  std::array<std::optional<double>, POINTS> values{};
  auto valueOfPoint = [&](std::size_t k) {
    if (!values[k]) values[k] = valueAt(totals, 1 / (1 + GRID[k])).value;
    return *values[k];
  };
  // The pairs of neighbouring points, nearest to a rate of 0 first.
  std::array<std::size_t, POINTS - 1> pairs{};
  std::iota(pairs.begin(), pairs.end(), std::size_t{0});
  std::stable_sort(pairs.begin(), pairs.end(), [&](std::size_t a, std::size_t b) {
    return std::fabs(GRID[a] + GRID[a + 1]) < std::fabs(GRID[b] + GRID[b + 1]);
  });
  // More than one root in the range: no rate is the loan's.
  int roots = 0;
  int before = 0;  // the sign at the point before: 0 where it is a root or not finite
  for (std::size_t k = 0; k < POINTS; ++k) {
    double value = valueOfPoint(k);
    int sign = !std::isfinite(value) ? 0 : value > 0 ? 1 : value < 0 ? -1 : 0;
    if (std::isfinite(value) && sign == 0) ++roots;
    if (sign != 0 && before != 0 && before != sign) ++roots;
    before = sign;
  }
  if (roots > 1) return std::nullopt;
  std::optional<std::pair<double, double>> bracket;  // in v, which falls as the rate rises
  for (std::size_t k : pairs) {
    double low = valueOfPoint(k + 1);
    double high = valueOfPoint(k);
    if (!std::isfinite(low) || !std::isfinite(high)) continue;
    if (low == 0) return 1200 * GRID[k + 1];
    if (high == 0) return 1200 * GRID[k];
    if ((low < 0) == (high < 0)) continue;
    bracket = {1 / (1 + GRID[k + 1]), 1 / (1 + GRID[k])};
    break;
  }
  if (!bracket) return std::nullopt;
  // Newton's steps in v, kept inside the bracket, which each step narrows; a step that would
  // leave it bisects instead.
  auto [low, high] = *bracket;
  bool lowNegative = valueAt(totals, low).value < 0;
  double v = low + (high - low) / 2;
  for (int i = 0; i < 200; ++i) {
    Value at = valueAt(totals, v);
    if (at.value == 0) break;
    if ((at.value < 0) == lowNegative) {
      low = v;
    } else {
      high = v;
    }
    double next = at.slope != 0 ? v - at.value / at.slope : low + (high - low) / 2;
    if (!(next > low && next < high)) next = low + (high - low) / 2;
    constexpr double EPSILON = std::numeric_limits<double>::epsilon();
    if (std::fabs(next - v) <= 2 * EPSILON * v || high - low <= 4 * EPSILON * high) {
      v = next;
      break;
    }
    v = next;
  }
  return 1200 * (1 / v - 1);
}

std::optional<double> annualPercentageRate(const LoanPlan& plan) {
  std::vector<MonthlyFlow> flows;
  addLoanFlows(flows, plan, yearsOf(plan), [](int) { return 1.0; });
  return yearlyRateOf(flows);
}

std::optional<double> loanEstimateApr(const LoanPlan& plan, float financeCharges) {
  std::vector<MonthlyFlow> flows;
  addLoanFlows(
      flows, plan, yearsOf(plan), [](int) { return 1.0; },
      [financeCharges](const LoanPlan&, std::size_t y) {
        return y == 1 ? double(financeCharges) : 0.0;
      });
  return yearlyRateOf(flows);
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
  int last = yearsOf(plan);
  int years = std::clamp(horizon, 0, last);
  // The price level at the end of each year, from year 0 on, and within a year by its rate.
  std::vector<double> yearEnd(static_cast<std::size_t>(years) + 1, 1.0);
  for (int year = 1; year <= years; ++year) {
    auto y = static_cast<std::size_t>(year);
    yearEnd[y] = yearEnd[y - 1] * (1 + double(plan.inflationRate[y]) / 100);
  }
  // Within year y the price level rises by (1 + rate / 100)^(m / 12) at month m.
  std::vector<std::array<double, 13>> monthly(static_cast<std::size_t>(years));
  for (std::size_t y = 0; y < monthly.size(); ++y) {
    double rate = 1 + double(plan.inflationRate[y + 1]) / 100;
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
  std::vector<MonthlyFlow> flows;
  addLoanFlows(flows, plan, years, priceLevel);
  for (int year = 1; year <= years; ++year) {
    int end = 12 * year;
    flows.push_back(
        {end, double(plan.taxSaving[static_cast<std::size_t>(year)]) / priceLevel(end)});
  }
  if (years < last && years > 0) {
    int end = 12 * years;
    flows.push_back(
        {end, -double(plan.remainingPrincipal[static_cast<std::size_t>(years)]) / priceLevel(end)});
    if (double saving = pointsLeftSaving(plan, years, rule); saving != 0) {
      flows.push_back({end, saving / priceLevel(end)});
    }
  }
  return flows;
}

std::optional<double> trueRate(const LoanPlan& plan, int horizon, const TaxRule& rule) {
  return yearlyRateOf(loanEndFlows(plan, horizon, Dollars::Today, rule));
}

std::optional<double> afterTaxRate(const LoanPlan& plan, int horizon, const TaxRule& rule) {
  return yearlyRateOf(loanEndFlows(plan, horizon, Dollars::AsPaid, rule));
}

std::vector<double> netCostsByYear(const LoanPlan& plan, int years, Dollars dollars,
                                   const TaxRule& rule) {
  int last = yearsOf(plan);
  std::vector<double> costs(static_cast<std::size_t>(std::max(years, 0)) + 1, 0.0);
  // What the flows have brought so far, each divided by the price level of its month.
  double received =
      double(plan.remainingPrincipal[0]) - double(plan.pointsPaid[1]) - double(plan.directCosts[1]);
  double level = 1;  // at the end of the year before
  for (int year = 1; year <= std::min(years, last); ++year) {
    auto y = static_cast<std::size_t>(year);
    double rate = 1 + double(plan.inflationRate[y]) / 100;
    auto priceLevel = [&](int m) {
      return dollars == Dollars::AsPaid ? 1.0 : level * std::pow(rate, double(m) / 12.0);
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
