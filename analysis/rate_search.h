#pragma once
// The search behind yearlyRateOf (loan_rates.h), for many sets of flows at once. Each set is
// given as its monthly totals, the coefficients of a polynomial in v = 1 / (1 + i) for a monthly
// rate i; its root is bracketed on a grid of rates and then found by Newton's steps kept inside
// the bracket. Every search goes exactly as it would alone, valuation for valuation: only the
// valuations of all of them, and those a search can tell in advance that it will need, are taken
// side by side, so that none waits on another.

#include <optional>
#include <span>
#include <vector>

// The yearly rate in percent of each set of monthly totals, in order; nullopt where it has none.
std::vector<std::optional<double>> ratesOfTotals(std::span<const std::vector<double>> totals);
