#include "core/array_growth.h"

#include <gtest/gtest.h>

#include <limits>

namespace ohm {
namespace {

TEST(GrownCapacityTest, AddsWholeStepsUntilTheIndexFits) {
  constexpr std::size_t kMax = std::numeric_limits<std::size_t>::max();
  struct Case {
    std::size_t capacity, index, step, expected;
  };
  for (const Case& c : {
           Case{10, 9, 5, 10},   // already fits
           Case{10, 10, 5, 15},
           Case{10, 14, 5, 15},
           Case{10, 15, 5, 20},
           Case{0, 0, 16, 16},
           Case{0, 100, 16, 112},
           Case{3, 3, 0, 4},     // a zero step cannot loop for ever
           Case{0, kMax, 1, 0},  // no capacity exceeds the largest index
           Case{kMax - 1, kMax - 1, 8, 0},
       }) {
    EXPECT_EQ(c.expected, GrownCapacity(c.capacity, c.index, c.step))
        << c.capacity << " " << c.index << " " << c.step;
  }
}

}  // namespace
}  // namespace ohm
