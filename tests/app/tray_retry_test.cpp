/*
 * Compares ticks given in milliseconds as elapsed time: 0xFFFFF000 to 0x1000 is 0x2000, or 8192,
 * although the second number is smaller. The limit itself is excluded, so 119999 still passes and
 * 120000 does not.
 */
#include "app/tray_retry.h"

#include <gtest/gtest.h>

namespace ohm {
namespace {

TEST(TrayRetryTest, RefusedIconsAreOfferedAgainForTwoMinutesAfterStartAlsoAcrossTheTickWrap) {
  struct Case {
    std::uint32_t started;
    std::uint32_t now;
    bool allowed;
  };
  const Case cases[] = {
      {1000, 1000, true},
      {1000, 1000 + 119999, true},
      {1000, 1000 + 120000, false},
      {1000, 1000 + 3600000, false},
      {0xFFFFF000u, 0x00001000u, true},               // 8 seconds, across the wrap
      {0xFFFFF000u, 0xFFFFF000u + 120000u, false},    // two minutes, across the wrap
  };
  for (const Case& c : cases) EXPECT_EQ(TrayRetryAllowed(c.started, c.now), c.allowed) << c.started << " " << c.now;
}

}  // namespace
}  // namespace ohm
