// The quick median slope gives what listing every slope gives, on the
// shapes a battery's history takes and on noise.
#include "health/median_slope.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace ohm {
namespace {

struct Shape {
  const char* what;
  int points;
  int step;        // days between points (plus jitter when > 1)
  int per_day;     // wear, mWh a day
  int noise;       // mWh either way
  int outliers;    // points far off
};

TEST(MedianSlopeTest, EqualsTheMedianOfAllPairs) {
  const Shape shapes[] = {
      {"a year of days", 365, 1, 6, 150, 0},
      {"even pair count", 364, 1, 6, 150, 0},
      {"frozen gauge: every slope 0", 300, 1, 0, 0, 0},
      {"steps of 2 mWh: many ties", 366, 1, 0, 1, 0},
      {"calibration jumps", 250, 1, 10, 40, 25},
      {"weekly, growing", 120, 7, -3, 500, 3},
      {"pure noise", 400, 1, 0, 30000, 0},
      {"few points", 40, 9, 8, 100, 2},
  };
  std::mt19937 random(7);
  for (const Shape& shape : shapes) {
    std::vector<std::int64_t> x, y;
    std::int64_t day = 19000;
    for (int i = 0; i < shape.points; ++i) {
      day += shape.step > 1 ? 1 + static_cast<int>(random() % (2 * shape.step - 1)) : 1;
      std::int64_t full = 56000 - shape.per_day * (day - 19000);
      if (shape.noise > 0) full += static_cast<int>(random() % (2 * shape.noise + 1)) - shape.noise;
      x.push_back(day);
      y.push_back(full);
    }
    for (int o = 0; o < shape.outliers; ++o) y[random() % y.size()] += (o % 2 != 0 ? 20000 : -20000);
    EXPECT_DOUBLE_EQ(MedianSlope(x, y), MedianSlopeOfAllPairs(x, y)) << shape.what;
  }
}

TEST(MedianSlopeTest, AStraightLineIsItsOwnSlope) {
  std::vector<std::int64_t> x, y;
  for (int i = 0; i < 200; ++i) {
    x.push_back(20000 + 3 * i);
    y.push_back(4000000000LL - 7 * 3 * i);  // full scale of a 32-bit mWh value
  }
  EXPECT_DOUBLE_EQ(MedianSlope(x, y), -7.0);
  EXPECT_DOUBLE_EQ(MedianSlope(std::span(x).first(1), std::span(y).first(1)), 0.0);
}

}  // namespace
}  // namespace ohm
