/*
 * Checks how WarningLevel picks the low-battery threshold from a battery record and the power
 * plan's percentage, falling back step by step when the plan gives no usable value.
 */
#include "battery/low_battery_level.h"

#include <gtest/gtest.h>

namespace ohm {
namespace {

TEST(LowBatteryLevelTest, ThePlansPercentageOfTheFullChargeElseTheDriversAlertElseATenth) {
  struct Case {
    const char* Name;
    std::uint32_t Full, Alert1;
    int PlanPercent;
    std::uint32_t Level;
  };
  // Percentages outside 0..100 count as unreadable, while 0 is a real setting. Fractions are
  // dropped: 45,601 * 10 / 100 = 4,560.1 gives 4,560. In the last case full * 100 does not fit in
  // 32 bits, so the product needs a wider type.
  const Case cases[] = {
      {"plan level", 78000, 3100, 5, 3900},
      {"plan level over the driver's zero alert", 78000, 0, 7, 5460},
      {"plan level rounded down", 45601, 0, 10, 4560},
      {"plan unreadable: the driver's alert", 78000, 3100, kPlanLevelUnknown, 3100},
      {"plan unreadable, no alert: a tenth", 78000, 0, kPlanLevelUnknown, 7800},
      {"plan level 0 % warns never", 78000, 3100, 0, 0},
      {"plan level 100 %", 78000, 0, 100, 78000},
      {"no percentage: as unreadable", 78000, 3100, 101, 3100},
      {"negative: as unreadable", 78000, 0, -20, 7800},
      {"relative capacity", 100, 0, 12, 12},
      {"nothing known", 0, 0, kPlanLevelUnknown, 0},
      {"no full charge known", 0, 0, 10, 0},
      {"the whole range without overflow", 0xFFFFFFF0u, 0, 100, 0xFFFFFFF0u},
  };
  for (const Case& c : cases) {
    BatteryRecord battery;
    battery.FullChargedCapacity = c.Full;
    battery.DefaultAlert1 = c.Alert1;
    EXPECT_EQ(WarningLevel(battery, c.PlanPercent), c.Level) << c.Name;
  }
}

}  // namespace
}  // namespace ohm
