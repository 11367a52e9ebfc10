#include "analysis/rate_search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numeric>
#include <utility>

namespace {

// The polynomial's value at v, and its derivative in v, as Horner's rule finds them from the last
// month down: slope = slope * v + value, then value = value * v + total, month by month.
struct Value {
  double value = 0;
  double slope = 0;
};

// Two doubles side by side: each step is taken on both at once, as it would be on each alone.
using DoublePair = double __attribute__((vector_size(16)));

// Monthly rates from -50 % to 100 %, finer near 0; the root sought lies between two of them whose
// values differ in sign, the pair nearest to a rate of 0 where there are several.
constexpr double GRID[] = {-0.5,  -0.2,  -0.1,  -0.05, -0.02, -0.01, -0.005, -0.002, -0.001, 0,
                           0.001, 0.002, 0.005, 0.01,  0.02,  0.05,  0.1,    0.2,    0.5,    1.0};
constexpr std::size_t POINTS = std::size(GRID);
constexpr double EPSILON = std::numeric_limits<double>::epsilon();
constexpr int MOST_STEPS = 200;
// Midpoints a search values ahead once its Newton's steps have come to an end of the bracket.
constexpr std::size_t AHEAD = 8;

// One search: first the grid's values, then Newton's steps in v, kept inside the bracket, which
// each step narrows; a step that would leave it bisects instead. Once Newton's steps have come to
// the root at one end of the bracket they leave it at every step, and the search bisects towards
// that end until the bracket is too narrow to halve: when a step has bisected, the search asks
// for the midpoints it comes to if each keeps the sign of the end it replaces and its Newton's
// step leaves the bracket the same way, and takes their values as it comes to them.
class RootSearch {
 public:
  explicit RootSearch(const std::vector<double>& totals) : totals_(&totals) {
    for (std::size_t k = 0; k < POINTS; ++k) wanted_[k] = 1 / (1 + GRID[k]);
    wantedCount_ = POINTS;
  }

  const std::vector<double>& totals() const { return *totals_; }
  // The points whose values the search needs next; none once it is done.
  std::span<const double> wanted() const { return {wanted_.data(), wantedCount_}; }
  bool slopesWanted() const { return searching_; }
  // Where the values of the points wanted go, in their order; then answered().
  std::span<Value> answers() { return {answers_.data(), wantedCount_}; }
  void answered() {
    if (searching_) {
      advance();
    } else {
      bracket();
    }
  }
  std::optional<double> rate() const { return rate_; }

 private:
  // More than one root in the range: no rate is the loan's. Otherwise the pair of grid points
  // nearest to a rate of 0 whose values differ in sign (or a point whose value is 0).
  void bracket() {
    wantedCount_ = 0;
    int roots = 0;
    int before = 0;  // the sign at the point before: 0 where it is a root or not finite
    for (std::size_t k = 0; k < POINTS; ++k) {
      double value = answers_[k].value;
      int sign = !std::isfinite(value) ? 0 : value > 0 ? 1 : value < 0 ? -1 : 0;
      if (std::isfinite(value) && sign == 0) ++roots;
      if (sign != 0 && before != 0 && before != sign) ++roots;
      before = sign;
    }
    if (roots > 1) return;
    std::array<std::size_t, POINTS - 1> pairs{};
    std::iota(pairs.begin(), pairs.end(), std::size_t{0});
    std::stable_sort(pairs.begin(), pairs.end(), [&](std::size_t a, std::size_t b) {
      return std::fabs(GRID[a] + GRID[a + 1]) < std::fabs(GRID[b] + GRID[b + 1]);
    });
    for (std::size_t k : pairs) {
      double low = answers_[k + 1].value;  // in v, which falls as the rate rises
      double high = answers_[k].value;
      if (!std::isfinite(low) || !std::isfinite(high)) continue;
      if (low == 0) {
        rate_ = 1200 * GRID[k + 1];
        return;
      }
      if (high == 0) {
        rate_ = 1200 * GRID[k];
        return;
      }
      if ((low < 0) == (high < 0)) continue;
      searching_ = true;
      low_ = wanted_[k + 1];
      high_ = wanted_[k];
      lowNegative_ = low < 0;
      v_ = low_ + (high_ - low_) / 2;
      advance();
      return;
    }
  }

  // Newton's steps until one needs a value not yet known, or the search ends.
  void advance() {
    for (; step_ < MOST_STEPS; ++step_) {
      const Value* at = known(v_);
      if (at == nullptr) {
        want(v_);
        return;
      }
      if (at->value == 0) break;
      if ((at->value < 0) == lowNegative_) {
        low_ = v_;
      } else {
        high_ = v_;
      }
      double next = at->slope != 0 ? v_ - at->value / at->slope : low_ + (high_ - low_) / 2;
      bisecting_ = !(next > low_ && next < high_);
      if (bisecting_) {
        towardsHigh_ = next >= high_;
        next = low_ + (high_ - low_) / 2;
      }
      if (ends(next, v_, low_, high_)) {
        v_ = next;
        break;
      }
      v_ = next;
    }
    rate_ = 1200 * (1 / v_ - 1);
    wantedCount_ = 0;
  }

  // The search ends at `next`, unvalued, when the step to it is too small or the bracket too
  // narrow to go on.
  static bool ends(double next, double v, double low, double high) {
    return std::fabs(next - v) <= 2 * EPSILON * v || high - low <= 4 * EPSILON * high;
  }

  // v's value where the points valued last hold it.
  const Value* known(double v) const {
    for (std::size_t k = 0; k < wantedCount_; ++k) {
      if (wanted_[k] == v) return &answers_[k];
    }
    return nullptr;
  }

  // v, and after a bisection the midpoints that follow it as they would if the bisection goes on
  // to the end, no more than AHEAD of them.
  void want(double v) {
    wantedCount_ = 0;
    double low = low_;
    double high = high_;
    for (int step = step_; wantedCount_ < AHEAD && step < MOST_STEPS; ++step) {
      wanted_[wantedCount_++] = v;
      if (!bisecting_) return;
      (towardsHigh_ ? low : high) = v;
      double next = low + (high - low) / 2;
      if (ends(next, v, low, high)) return;
      v = next;
    }
  }

  const std::vector<double>* totals_;
  std::array<double, POINTS> wanted_{};
  std::array<Value, POINTS> answers_{};
  std::size_t wantedCount_ = 0;
  std::optional<double> rate_;
  bool searching_ = false;  // past the grid
  double low_ = 0;
  double high_ = 0;
  bool lowNegative_ = false;
  double v_ = 0;
  int step_ = 0;
  bool bisecting_ = false;    // the last step bisected
  bool towardsHigh_ = false;  // its Newton's step left the bracket above it
};

// Pairs of points valued in one pass over their totals, all of the same length: their steps in
// registers, as many as keep the adders and multipliers busy while each step waits on the last.
constexpr std::size_t MOST_PAIRS = 12;
constexpr std::size_t pairsAPass(bool slopes) {
  return slopes ? 6 : 12;
}

struct Pass {
  std::size_t length = 0;
  bool slopes = false;
  std::size_t pairs = 0;
  std::array<const double*, MOST_PAIRS> totals{};
  std::array<DoublePair, MOST_PAIRS> points{};
  std::array<std::array<Value*, 2>, MOST_PAIRS> into{};
};

// Horner's rule for each pair, the pairs' steps side by side.
template <bool SLOPES, std::size_t... P>
void take(const Pass& pass, std::index_sequence<P...>) {
  const auto& totals = pass.totals;
  const auto& point = pass.points;
  std::array<DoublePair, sizeof...(P)> value{};
  std::array<DoublePair, sizeof...(P)> slope{};
  for (std::size_t t = pass.length; t-- > 0;) {
    if (SLOPES) ((slope[P] = slope[P] * point[P] + value[P]), ...);
    ((value[P] = value[P] * point[P] + DoublePair{totals[P][t], totals[P][t]}), ...);
  }
  auto store = [&](std::size_t p, const DoublePair& values, const DoublePair& slopes) {
    for (std::size_t lane = 0; lane < 2; ++lane) {
      if (Value* into = pass.into[p][lane]) *into = {values[lane], slopes[lane]};
    }
  };
  (store(P, value[P], slope[P]), ...);
}

template <bool SLOPES, std::size_t PAIRS>
void takeSome(const Pass& pass) {
  take<SLOPES>(pass, std::make_index_sequence<PAIRS>());
}

// The pass for each count of pairs, 1 to MOST_PAIRS (element 0 for none).
template <bool SLOPES, std::size_t... COUNT>
constexpr std::array<void (*)(const Pass&), sizeof...(COUNT) + 1> passesOfEachSize(
    std::index_sequence<COUNT...>) {
  return {nullptr, &takeSome<SLOPES, COUNT + 1>...};
}
constexpr auto PASSES_WITH_SLOPES =
    passesOfEachSize<true>(std::make_index_sequence<pairsAPass(true)>());
constexpr auto PASSES_OF_VALUES =
    passesOfEachSize<false>(std::make_index_sequence<pairsAPass(false)>());

void take(Pass& pass) {
  if (pass.pairs == 0) return;
  if (pass.slopes) {
    PASSES_WITH_SLOPES[pass.pairs](pass);
  } else {
    PASSES_OF_VALUES[pass.pairs](pass);
  }
  pass.pairs = 0;
}

// The points every waiting search wants, two by two into passes.
void valueWanted(std::vector<RootSearch>& searches, const std::vector<std::size_t>& waiting) {
  Pass pass;
  for (std::size_t s : waiting) {
    RootSearch& search = searches[s];
    std::span<const double> points = search.wanted();
    std::span<Value> answers = search.answers();
    std::size_t length = search.totals().size();
    for (std::size_t k = 0; k < points.size(); k += 2) {
      if (pass.pairs == pairsAPass(pass.slopes) || length != pass.length ||
          search.slopesWanted() != pass.slopes) {
        take(pass);
        pass.length = length;
        pass.slopes = search.slopesWanted();
      }
      bool both = k + 1 < points.size();
      pass.totals[pass.pairs] = search.totals().data();
      pass.points[pass.pairs] = DoublePair{points[k], points[both ? k + 1 : k]};
      pass.into[pass.pairs] = {&answers[k], both ? &answers[k + 1] : nullptr};
      ++pass.pairs;
    }
  }
  take(pass);
}

}  // namespace

std::vector<std::optional<double>> ratesOfTotals(std::span<const std::vector<double>> totals) {
  std::vector<RootSearch> searches;
  searches.reserve(totals.size());
  for (const std::vector<double>& polynomial : totals) searches.emplace_back(polynomial);
  std::vector<std::size_t> waiting;
  for (;;) {
    waiting.clear();
    for (std::size_t s = 0; s < searches.size(); ++s) {
      if (!searches[s].wanted().empty()) waiting.push_back(s);
    }
    if (waiting.empty()) break;
    // Totals of the same length share passes.
    std::stable_sort(waiting.begin(), waiting.end(), [&](std::size_t a, std::size_t b) {
      return searches[a].totals().size() < searches[b].totals().size();
    });
    valueWanted(searches, waiting);
    for (std::size_t s : waiting) searches[s].answered();
  }
  std::vector<std::optional<double>> rates;
  rates.reserve(searches.size());
  for (const RootSearch& search : searches) rates.push_back(search.rate());
  return rates;
}
