/*
 * Feeds battery records to LowBatteryWatch and checks when it reports a low battery. Update
 * compares a record with the battery's WarningLevel and remembers what it has told, so the order
 * of calls on one watch matters. MarkTold sets the same memory without reporting, for when
 * somebody else has already told the user.
 */
#include "app/low_battery_watch.h"

#include <gtest/gtest.h>

#include <vector>

namespace ohm {
namespace {

// With alert left at 0 the warning level is a tenth of the full charge, 50000 / 10 = 5000.
BatteryRecord Battery(std::uint32_t capacity, std::uint32_t power_state, std::uint32_t alert = 0) {
  BatteryRecord battery;
  battery.FullChargedCapacity = 50000;
  battery.DefaultAlert1 = alert;
  battery.Capacity = capacity;
  battery.PowerState = power_state;
  return battery;
}

TEST(LowBatteryWatchTest, TheFirstAlertOrATenthOfTheFullCharge) {
  EXPECT_EQ(WarningLevel(Battery(0, 0, 3100)), 3100u);
  EXPECT_EQ(WarningLevel(Battery(0, 0)), 5000u);
  EXPECT_EQ(WarningLevel(BatteryRecord{}), 0u);
}

TEST(LowBatteryWatchTest, AFallToTheLevelWhileDischargingIsToldOnceUntilChargedAbove) {
  constexpr std::uint32_t kOut = BATTERY_DISCHARGING, kIn = BATTERY_POWER_ON_LINE | BATTERY_CHARGING;
  struct Step {
    std::uint32_t Capacity, PowerState;
    bool Told;
  };
  const Step steps[] = {
      {5200, kOut, false},  // above the level of 5000
      {5000, kOut, true},   // at it
      {4200, kOut, false},  // still below: told already
      {4100, kIn, false},   // charging
      {4800, kOut, false},  // below again without having been above
      {5001, kIn, false},   // above: armed again
      {4990, kIn, false},   // below, but charging
      {4980, kOut, true},   // discharging below
  };
  // One watch lives through all the steps, because the expected answers depend on the steps
  // before.
  LowBatteryWatch watch;
  for (const Step& step : steps) {
    const BatteryRecord battery = Battery(step.Capacity, step.PowerState);
    EXPECT_EQ(watch.Update({&battery, 1}), step.Told) << step.Capacity;
  }
}

TEST(LowBatteryWatchTest, EachBatteryHasItsOwnLevelAndUnknownLevelsNeverTell) {
  LowBatteryWatch watch;
  std::vector<BatteryRecord> batteries = {Battery(4000, BATTERY_DISCHARGING, 3000), BatteryRecord{}};
  batteries[1].PowerState = BATTERY_DISCHARGING;  // capacity 0, no level known
  EXPECT_FALSE(watch.Update(batteries));
  batteries[0].Capacity = 3000;
  EXPECT_TRUE(watch.Update(batteries));
  // The first battery was told at 3000, so this true comes from the new one: 100 is below its
  // level of 5000, and it has no earlier report.
  batteries.push_back(Battery(100, BATTERY_DISCHARGING));  // a third battery, already low
  EXPECT_TRUE(watch.Update(batteries));
  EXPECT_FALSE(watch.Update(batteries));
}

TEST(LowBatteryWatchTest, TheSystemsOwnReportCountsAsToldForBatteriesAtTheirLevel) {
  const BatteryRecord low = Battery(4000, BATTERY_DISCHARGING);
  const BatteryRecord high = Battery(9000, BATTERY_DISCHARGING);
  LowBatteryWatch after_low;
  after_low.MarkTold({&low, 1});
  EXPECT_FALSE(after_low.Update({&low, 1}));
  LowBatteryWatch after_high;
  after_high.MarkTold({&high, 1});  // above its level: nothing told
  EXPECT_TRUE(after_high.Update({&low, 1}));
}

}  // namespace
}  // namespace ohm
