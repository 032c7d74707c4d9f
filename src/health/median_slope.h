// The median of the slopes between every two points, exactly as computing
// all n(n-1)/2 of them would give it, in O(n log n) expected time: a random
// sample of the slopes brackets the median, two counts by merge sort say how
// many slopes lie below each end, and only the slopes inside are listed.
#pragma once

#include <cstdint>
#include <span>

namespace ohm {

// Points with integer coordinates, x strictly ascending. The mean of the two
// middle slopes for an even count of pairs; 0 for fewer than two points.
double MedianSlope(std::span<const std::int64_t> x, std::span<const std::int64_t> y);

// The same by listing every slope: the reference for tests, and the way for
// coordinates too large for exact products.
double MedianSlopeOfAllPairs(std::span<const std::int64_t> x, std::span<const std::int64_t> y);

}  // namespace ohm
