#include "health/median_slope.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ohm {

namespace {

// A slope dy/dx with dx > 0, kept exact for the counts.
struct Slope {
  std::int64_t Dy;
  std::int64_t Dx;
};


// Small generator of our own: the same sample, and so the same work, on every run.
struct Random {
  std::uint64_t State;
  std::uint32_t Next(std::uint32_t bound) {
    State = State * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::uint32_t>((State >> 33) % bound);
  }
};

// Bottom-up merge sort of v by `before` (true: a goes first), telling
// `inverted` of each element of a left run that a right one passes, with
// the count of those left: every pair p < q that the sort puts in the other
// order. `scratch` is as long as v.
template <class T, class Before, class Inverted>
void MergeSort(std::vector<T>& v, std::vector<T>& scratch, Before before, Inverted inverted) {
  const std::size_t n = v.size();
  for (std::size_t width = 1; width < n; width *= 2) {
    for (std::size_t start = 0; start < n; start += 2 * width) {
      const std::size_t mid = std::min(start + width, n);
      const std::size_t end = std::min(start + 2 * width, n);
      std::size_t l = start, r = mid, out = start;
      while (l < mid && r < end) {
        if (before(v[l], v[r])) {
          scratch[out++] = v[l++];
        } else {
          inverted(&v[l], &v[mid], v[r]);
          scratch[out++] = v[r++];
        }
      }
      while (l < mid) scratch[out++] = v[l++];
      while (r < end) scratch[out++] = v[r++];
    }
    v.swap(scratch);
  }
}

// Pairs p < q of the sequence with v[p] > v[q] (or >= when `ties`); the
// sequence is sorted afterwards.
std::int64_t CountInversions(std::vector<std::int64_t>& v, std::vector<std::int64_t>& scratch, bool ties) {
  std::int64_t count = 0;
  auto counted = [&count](const std::int64_t* from, const std::int64_t* to, std::int64_t) { count += to - from; };
  if (ties) {
    MergeSort(v, scratch, [](std::int64_t a, std::int64_t b) { return a < b; }, counted);
  } else {
    MergeSort(v, scratch, [](std::int64_t a, std::int64_t b) { return a <= b; }, counted);
  }
  return count;
}

class SlopeSelection {
 public:
  SlopeSelection(std::span<const std::int64_t> x, std::span<const std::int64_t> y)
      : x_(x), y_(y), v_(x.size()), scratch_(x.size()) {}

  // Slopes strictly below t (or at most t, when `or_equal`).
  std::int64_t CountBelow(const Slope& t, bool or_equal) {
    // slope(i, j) < t for i < j exactly when z(j) < z(i), z = dx(t) y - dy(t) x.
    for (std::size_t i = 0; i < x_.size(); ++i) v_[i] = t.Dx * y_[i] - t.Dy * x_[i];
    return CountInversions(v_, scratch_, or_equal);
  }

  // Every slope within [lo, hi], as doubles. A pair i < j lies inside exactly
  // when its order by z at lo (ties by index) and its order by z at hi differ.
  void ListBetween(const Slope& lo, const Slope& hi, std::vector<double>& out) {
    const std::size_t n = x_.size();
    std::vector<std::int64_t> z_lo(n);
    for (std::size_t i = 0; i < n; ++i) z_lo[i] = lo.Dx * y_[i] - lo.Dy * x_[i];
    std::vector<std::uint32_t> order(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = static_cast<std::uint32_t>(i);
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
      return z_lo[a] != z_lo[b] ? z_lo[a] < z_lo[b] : a < b;
    });
    std::vector<std::uint32_t> scratch(n);
    auto z_hi = [&](std::uint32_t i) { return hi.Dx * y_[i] - hi.Dy * x_[i]; };
    MergeSort(
        order, scratch, [&](std::uint32_t a, std::uint32_t b) { return z_hi(a) < z_hi(b); },
        [&](const std::uint32_t* from, const std::uint32_t* to, std::uint32_t j) {
          for (const std::uint32_t* i = from; i != to; ++i) {
            out.push_back(static_cast<double>(y_[j] - y_[*i]) / static_cast<double>(x_[j] - x_[*i]));
          }
        });
  }

 private:
  std::span<const std::int64_t> x_;
  std::span<const std::int64_t> y_;
  std::vector<std::int64_t> v_;
  std::vector<std::int64_t> scratch_;
};

// The k-th smallest (from 0) and the one after it, reordering the values.
void TwoSmallest(std::vector<double>& values, std::size_t k, double& at, double& next) {
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
  at = values[k];
  next = k + 1 < values.size() ? *std::min_element(values.begin() + static_cast<std::ptrdiff_t>(k) + 1, values.end())
                               : at;
}

// A sample slope whose value has the rank among the values (reordered).
Slope SampleAtRank(const std::vector<Slope>& sample, std::vector<double>& values, std::size_t rank) {
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(rank), values.end());
  const double value = values[rank];
  for (const Slope& s : sample) {
    if (static_cast<double>(s.Dy) / static_cast<double>(s.Dx) == value) return s;
  }
  return sample[0];
}

// Moved to start at 0, the products of the cross comparisons stay within 61 bits.
bool SmallEnough(std::span<const std::int64_t> x, std::span<const std::int64_t> y) {
  const auto [y_min, y_max] = std::minmax_element(y.begin(), y.end());
  return x.back() - x.front() < (1 << 20) && *y_min > -(std::int64_t{1} << 50) && *y_max < (std::int64_t{1} << 50) &&
         *y_max - *y_min < (std::int64_t{1} << 40);
}

}  // namespace

double MedianSlopeOfAllPairs(std::span<const std::int64_t> x, std::span<const std::int64_t> y) {
  std::vector<double> slopes;
  slopes.reserve(x.size() * (x.size() - 1) / 2);
  for (std::size_t i = 0; i < x.size(); ++i) {
    for (std::size_t j = i + 1; j < x.size(); ++j) {
      slopes.push_back(static_cast<double>(y[j] - y[i]) / static_cast<double>(x[j] - x[i]));
    }
  }
  if (slopes.empty()) return 0;
  const std::size_t pairs = slopes.size();
  double at = 0, next = 0;
  TwoSmallest(slopes, (pairs - 1) / 2, at, next);
  return pairs % 2 != 0 ? at : (at + next) / 2;
}

double MedianSlope(std::span<const std::int64_t> x, std::span<const std::int64_t> y) {
  const std::size_t n = x.size();
  if (n < 2) return 0;
  const std::int64_t pairs = static_cast<std::int64_t>(n) * static_cast<std::int64_t>(n - 1) / 2;
  // Below a few thousand pairs listing them all is as quick.
  if (pairs < 4096 || !SmallEnough(x, y)) return MedianSlopeOfAllPairs(x, y);
  const std::int64_t k = (pairs - 1) / 2;  // the lower middle; the upper is k + 1 for an even count
  std::vector<std::int64_t> xs(n), ys(n);
  const std::int64_t y_min = *std::min_element(y.begin(), y.end());
  for (std::size_t i = 0; i < n; ++i) {
    xs[i] = x[i] - x[0];
    ys[i] = y[i] - y_min;
  }
  x = xs;
  y = ys;

  SlopeSelection selection(x, y);
  Random random{0x9E3779B97F4A7C15ULL ^ static_cast<std::uint64_t>(n)};
  const std::size_t samples = 8 * n;
  std::vector<Slope> sample(samples);
  std::vector<double> values(samples);
  std::vector<double> inside;
  for (int attempt = 0; attempt < 3; ++attempt) {
    for (Slope& s : sample) {
      std::uint32_t i = random.Next(static_cast<std::uint32_t>(n));
      std::uint32_t j = random.Next(static_cast<std::uint32_t>(n - 1));
      if (j >= i) ++j;
      if (i > j) std::swap(i, j);
      s = {y[j] - y[i], x[j] - x[i]};
    }
    // The sample's ranks of the middle, widened by three standard deviations
    // of a sample rank (half the root of the sample size at the median),
    // and more on each new attempt.
    const double middle = static_cast<double>(k) / static_cast<double>(pairs) * static_cast<double>(samples);
    const double margin = 1.5 * std::sqrt(static_cast<double>(samples)) * (1 << attempt) + 1;
    const auto lo_rank = static_cast<std::size_t>(std::max(0.0, middle - margin));
    const auto hi_rank = static_cast<std::size_t>(std::min(static_cast<double>(samples - 1), middle + 1 + margin));
    // The ends are picked by the slopes' values in doubles, then taken as the
    // exact sample slopes they are: the counts below are exact whichever.
    for (std::size_t i = 0; i < samples; ++i) values[i] = static_cast<double>(sample[i].Dy) / static_cast<double>(sample[i].Dx);
    const Slope lo = SampleAtRank(sample, values, lo_rank);
    const Slope hi = SampleAtRank(sample, values, hi_rank);
    const std::int64_t below_lo = lo_rank == 0 ? 0 : selection.CountBelow(lo, false);
    const std::int64_t up_to_hi = hi_rank == samples - 1 ? pairs : selection.CountBelow(hi, true);
    // Both middle slopes must lie within [lo, hi] and not too many beside them.
    if ((lo_rank != 0 && below_lo > k) || (hi_rank != samples - 1 && up_to_hi < k + 2)) continue;
    if (lo_rank == 0 || hi_rank == samples - 1 || up_to_hi - below_lo > 32 * static_cast<std::int64_t>(n)) break;
    inside.clear();
    inside.reserve(static_cast<std::size_t>(up_to_hi - below_lo));
    selection.ListBetween(lo, hi, inside);
    const auto rank = static_cast<std::size_t>(k - below_lo);
    if (inside.size() != static_cast<std::size_t>(up_to_hi - below_lo) || rank + 1 >= inside.size()) break;
    double at = 0, next = 0;
    TwoSmallest(inside, rank, at, next);
    return pairs % 2 != 0 ? at : (at + next) / 2;
  }
  return MedianSlopeOfAllPairs(x, y);
}

}  // namespace ohm
