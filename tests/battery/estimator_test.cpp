#include "battery/estimator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "battery/battery_set.h"
#include "battery/fake/fake_battery_devices.h"
#include "battery/sysfs_battery_devices.h"
#include "platform/fake/fake_platform.h"
#include "tests/test_paths.h"

namespace ohm {
namespace {

constexpr std::uint32_t kDischarging = BATTERY_DISCHARGING;
constexpr std::uint32_t kCharging = BATTERY_CHARGING | BATTERY_POWER_ON_LINE;
constexpr std::uint32_t kOnAc = BATTERY_POWER_ON_LINE;

// An energy-based battery as a driver reports it: mWh, mW (negative while discharging).
BatteryRecord Battery(std::uint32_t capacity, std::uint32_t full, std::uint32_t power_state, std::int32_t rate) {
  BatteryRecord record;
  record.Capacity = capacity;
  record.FullChargedCapacity = full;
  record.PowerState = power_state;
  record.Rate = rate;
  record.Voltage = 12000;
  return record;
}

TEST(EstimateFirstRead, TimesFromTheDriversRateWithinPlausibleBounds) {
  BatteryRecord limited = Battery(30000, 50000, kCharging, 20000);
  limited.ChargeLimitPercent = 80;
  BatteryRecord at_limit = Battery(40000, 50000, kOnAc, 0);
  at_limit.ChargeLimitPercent = 80;
  BatteryRecord above_limit = Battery(42500, 50000, kCharging, 20000);
  above_limit.ChargeLimitPercent = 80;
  BatteryRecord relative = Battery(50, 100, kDischarging, -5000);
  relative.Capabilities = BATTERY_CAPACITY_RELATIVE;
  const struct {
    const char* name;
    BatteryRecord record;
    std::uint32_t to_empty, to_full;
    bool held;
  } kCases[] = {
      {"discharging 36 Wh at 12 W", Battery(36000, 50000, kDischarging, -12000), 10800, 0, false},
      {"charging 30 of 50 Wh at 20 W", Battery(30000, 50000, kCharging, 20000), 0, 3600, false},
      {"charging to a limit of 80 %", limited, 0, 1800, false},
      {"not charging at 80 % on AC: held", at_limit, 0, 0, true},
      {"charging above its limit", above_limit, 0, 0, false},
      {"full on AC: not held", Battery(50000, 50000, kOnAc, 0), 0, 0, false},
      {"a trickle of 0.011 W", Battery(18000, 50000, kDischarging, -11), 0, 0, false},
      {"just under 0.1 W", Battery(1000, 50000, kDischarging, -99), 0, 0, false},
      {"over 300 W", Battery(50000, 90000, kDischarging, -300001), 0, 0, false},
      {"over 48 hours to empty", Battery(50000, 50000, kDischarging, -1000), 0, 0, false},
      {"just 48 hours to empty", Battery(48000, 50000, kDischarging, -1000), 172800, 0, false},
      {"over 20 hours to full", Battery(10000, 50000, kCharging, 1000), 0, 0, false},
      {"rate unknown", Battery(30000, 50000, kDischarging, kUnknownRate), 0, 0, false},
      {"capacity unknown", Battery(BATTERY_UNKNOWN_CAPACITY, 50000, kDischarging, -5000), 0, 0, false},
      {"relative units have no power to check", relative, 0, 0, false},
  };
  for (const auto& c : kCases) {
    const Estimate estimate = EstimateFirstRead(c.record);
    EXPECT_EQ(estimate.TimeToEmptySeconds, c.to_empty) << c.name;
    EXPECT_EQ(estimate.TimeToFullSeconds, c.to_full) << c.name;
    EXPECT_EQ(estimate.Held, c.held) << c.name;
    EXPECT_EQ(estimate.Basis, c.to_empty || c.to_full ? EstimateBasis::kDriverRate : EstimateBasis::kNone) << c.name;
  }
}

TEST(EstimateFirstRead, TotalsCountAFullBatteryAndChargingFromEmptyToTheLimit) {
  const Estimate discharge = EstimateFirstRead(Battery(36000, 48000, kDischarging, -12000));
  EXPECT_EQ(discharge.FullDischargeSeconds, 14400u);
  EXPECT_EQ(discharge.FullChargeSeconds, 0u);
  BatteryRecord charging = Battery(30000, 50000, kCharging, 20000);
  charging.ChargeLimitPercent = 80;
  const Estimate charge = EstimateFirstRead(charging);
  EXPECT_EQ(charge.FullChargeSeconds, 7200u);  // 40 Wh to the limit at 20 W
  EXPECT_EQ(charge.FullDischargeSeconds, 0u);
}

// The mWh and mW of a charge-based battery went through a voltage each; its
// own µAh and µA need none. Here the rate was turned at the design voltage and
// the capacity at the present one, 10 % apart.
TEST(EstimateFirstRead, ChargeBasedBatteryDividesChargeByCurrent) {
  BatteryRecord record = Battery(2000 * 12540 / 1000, 4000 * 12540 / 1000, kDischarging, -(1000 * 11400 / 1000));
  record.HasChargeUnits = true;
  record.ChargeNowMicroAh = 2000000;
  record.ChargeFullMicroAh = 4000000;
  record.CurrentMicroA = 1000000;
  const Estimate estimate = EstimateFirstRead(record);
  EXPECT_EQ(estimate.TimeToEmptySeconds, 7200u);  // 2 Ah at 1 A
  EXPECT_EQ(estimate.FullDischargeSeconds, 14400u);
}

TEST(EstimateFirstRead, SeveralBatteriesSumEnergiesAndRates) {
  // One pack drains while the other waits, as dual-battery laptops do.
  const BatteryRecord both[] = {Battery(20000, 40000, kDischarging, -10000), Battery(30000, 30000, kDischarging, 0)};
  Estimate estimate = EstimateFirstRead(both, 2);
  EXPECT_EQ(estimate.TimeToEmptySeconds, 18000u);  // 50 Wh at 10 W
  EXPECT_EQ(estimate.Basis, EstimateBasis::kDriverRate);
  EXPECT_EQ(EstimateFirstRead(both, 1).TimeToEmptySeconds, 7200u);

  const BatteryRecord charging[] = {Battery(20000, 40000, kCharging, 10000), Battery(25000, 30000, kCharging, 5000)};
  EXPECT_EQ(EstimateFirstRead(charging, 2).TimeToFullSeconds, 6000u);  // 25 Wh missing at 15 W

  const BatteryRecord held[] = {Battery(20000, 40000, kOnAc, 0), Battery(30000, 30000, kOnAc, 0)};
  EXPECT_TRUE(EstimateFirstRead(held, 2).Held);
  EXPECT_EQ(EstimateFirstRead(held, 0).Basis, EstimateBasis::kNone);
}

// A steady 10 W drain from 40 Wh, read every 10 s, the driver's rate jittering
// by up to 30 % around it.
class SmoothedEstimatorTest : public testing::Test {
 protected:
  static constexpr double kTrueMilliwatts = 10000;
  static constexpr double kJitter[] = {1.3, 0.7, 1.2, 0.8, 1.1, 0.9, 0.75, 1.25};

  BatteryRecord Drain(std::uint64_t ms, std::size_t step) {
    const double capacity = 40000 - kTrueMilliwatts * static_cast<double>(ms) / 3600000.0;
    return Battery(static_cast<std::uint32_t>(std::lround(capacity)), 50000, kDischarging,
                   -static_cast<std::int32_t>(std::lround(kTrueMilliwatts * kJitter[step % 8])));
  }
  static double TrueTimeToEmpty(const BatteryRecord& record) { return record.Capacity * 3600.0 / kTrueMilliwatts; }

  SmoothedEstimator estimator;
};

TEST_F(SmoothedEstimatorTest, JitteryRateSettlesWithinThreePercentAfterAHalfLife) {
  double raw_low = 1e9;
  double raw_high = 0;
  for (std::size_t step = 0; step <= 60; ++step) {
    const std::uint64_t ms = step * 10000;
    const BatteryRecord record = Drain(ms, step);
    estimator.Update(&record, 1, ms, false);
    const Estimate smoothed = estimator.ForBattery(0);
    const double raw = EstimateFirstRead(record).TimeToEmptySeconds / TrueTimeToEmpty(record);
    raw_low = std::fmin(raw_low, raw);
    raw_high = std::fmax(raw_high, raw);
    if (ms < kSmoothingWarmUpMs) {
      // The first read's rate stands, and says so.
      EXPECT_EQ(smoothed.Basis, EstimateBasis::kDriverRate) << ms;
      EXPECT_NEAR(smoothed.TimeToEmptySeconds, record.Capacity * 3600.0 / 13000, 1) << ms;
    } else {
      EXPECT_EQ(smoothed.Basis, EstimateBasis::kSmoothedRate) << ms;
    }
    if (ms >= kRateHalfLifeMs) {
      EXPECT_NEAR(smoothed.TimeToEmptySeconds / TrueTimeToEmpty(record), 1.0, 0.03) << ms;
    }
  }
  // The same reads one at a time swing by far more.
  EXPECT_LT(raw_low, 0.8);
  EXPECT_GT(raw_high, 1.3);
}

TEST_F(SmoothedEstimatorTest, PluggingInUnpluggingAndResumingRestartTheAverage) {
  for (std::size_t step = 0; step <= 18; ++step) {
    const BatteryRecord record = Drain(step * 10000, step);
    estimator.Update(&record, 1, step * 10000, false);
  }
  ASSERT_EQ(estimator.ForBattery(0).Basis, EstimateBasis::kSmoothedRate);

  // Plugged in: charging at 20 W from the first read on, nothing of the drain.
  BatteryRecord charging = Battery(30000, 50000, kCharging, 20000);
  estimator.Update(&charging, 1, 190000, false);
  Estimate estimate = estimator.ForBattery(0);
  EXPECT_EQ(estimate.Basis, EstimateBasis::kDriverRate);
  EXPECT_EQ(estimate.TimeToFullSeconds, 3600u);
  EXPECT_EQ(estimate.TimeToEmptySeconds, 0u);
  estimator.Update(&charging, 1, 200000, false);
  EXPECT_EQ(estimator.ForBattery(0).Basis, EstimateBasis::kDriverRate);  // for a minute
  estimator.Update(&charging, 1, 250000, false);
  EXPECT_EQ(estimator.ForBattery(0).Basis, EstimateBasis::kSmoothedRate);
  EXPECT_EQ(estimator.ForBattery(0).TimeToFullSeconds, 3600u);  // no trace of the 10 W drain

  // A resume starts again from its own first read.
  charging.Rate = 40000;
  estimator.Update(&charging, 1, 900000, true);
  EXPECT_EQ(estimator.ForBattery(0).Basis, EstimateBasis::kDriverRate);
  EXPECT_EQ(estimator.ForBattery(0).TimeToFullSeconds, 1800u);

  // Unplugged: discharging from the first read's rate.
  BatteryRecord unplugged = Battery(30000, 50000, kDischarging, -15000);
  estimator.Update(&unplugged, 1, 910000, false);
  EXPECT_EQ(estimator.ForBattery(0).Basis, EstimateBasis::kDriverRate);
  EXPECT_EQ(estimator.ForBattery(0).TimeToEmptySeconds, 7200u);
  EXPECT_EQ(estimator.ForBattery(0).TimeToFullSeconds, 0u);
}

TEST_F(SmoothedEstimatorTest, TrickleRatesAndHeldBatteriesShowNothing) {
  BatteryRecord trickle = Battery(18000, 50000, kDischarging, -11);
  for (std::uint64_t ms = 0; ms <= 300000; ms += 10000) estimator.Update(&trickle, 1, ms, false);
  EXPECT_EQ(estimator.ForBattery(0).TimeToEmptySeconds, 0u);
  EXPECT_EQ(estimator.ForBattery(0).Basis, EstimateBasis::kNone);

  // A plausible first read that turns into a trickle fades out with it.
  SmoothedEstimator fading;
  BatteryRecord record = Battery(18000, 50000, kDischarging, -5000);
  fading.Update(&record, 1, 0, false);
  ASSERT_NE(fading.ForBattery(0).TimeToEmptySeconds, 0u);
  record.Rate = -11;
  for (std::uint64_t ms = 10000; ms <= 1200000; ms += 10000) fading.Update(&record, 1, ms, false);
  EXPECT_EQ(fading.ForBattery(0).TimeToEmptySeconds, 0u);

  SmoothedEstimator held;
  BatteryRecord at_limit = Battery(40000, 50000, kOnAc, 0);
  held.Update(&at_limit, 1, 0, false);
  EXPECT_TRUE(held.ForBattery(0).Held);
  EXPECT_EQ(held.ForBattery(0).TimeToFullSeconds, 0u);
  EXPECT_TRUE(held.ForAll().Held);
}

// Without a driver rate the capacity change between reads gives the rate; a
// capacity that has not moved yet gives nothing.
TEST_F(SmoothedEstimatorTest, WithoutADriverRateTheCapacityChangeServes) {
  BatteryRecord record = Battery(40000, 50000, kDischarging, kUnknownRate);
  estimator.Update(&record, 1, 0, false);
  EXPECT_EQ(estimator.ForBattery(0).Basis, EstimateBasis::kNone);
  estimator.Update(&record, 1, 10000, false);
  EXPECT_EQ(estimator.ForBattery(0).Basis, EstimateBasis::kNone);
  record.Capacity = 39900;  // 100 mWh in 36 s: 10 W
  estimator.Update(&record, 1, 36000, false);
  Estimate estimate = estimator.ForBattery(0);
  EXPECT_EQ(estimate.Basis, EstimateBasis::kCapacityChange);
  EXPECT_EQ(estimate.TimeToEmptySeconds, 14364u);
  record.Capacity = 39850;  // 50 mWh in 36 s: 5 W; the average lies between
  estimator.Update(&record, 1, 72000, false);
  estimate = estimator.ForBattery(0);
  EXPECT_GT(estimate.TimeToEmptySeconds, 39850u * 3600 / 10000);
  EXPECT_LT(estimate.TimeToEmptySeconds, 39850u * 3600 / 5000);
}

TEST_F(SmoothedEstimatorTest, TwoBatteriesGiveSummedTimes) {
  BatteryRecord batteries[] = {Battery(20000, 40000, kDischarging, -10000), Battery(30000, 30000, kDischarging, 0)};
  estimator.Update(batteries, 2, 0, false);
  EXPECT_EQ(estimator.ForBattery(0).TimeToEmptySeconds, 7200u);
  EXPECT_EQ(estimator.ForBattery(1).TimeToEmptySeconds, 0u);
  EXPECT_EQ(estimator.ForAll().TimeToEmptySeconds, 18000u);
  for (std::uint64_t ms = 10000; ms <= 120000; ms += 10000) estimator.Update(batteries, 2, ms, false);
  EXPECT_EQ(estimator.ForAll().Basis, EstimateBasis::kSmoothedRate);
  EXPECT_EQ(estimator.ForAll().TimeToEmptySeconds, 18000u);
  // A battery that goes away takes its share with it.
  estimator.Update(batteries, 1, 130000, false);
  EXPECT_EQ(estimator.ForAll().TimeToEmptySeconds, 7200u);
  EXPECT_EQ(estimator.ForBattery(1).Basis, EstimateBasis::kNone);
}

// The real trees' first reads, through the sysfs source.
TEST(EstimateFirstRead, RealTrees) {
  const struct {
    const char* tree;
    std::uint32_t to_empty, to_full;
    bool held;
    std::uint8_t limit;  // the end threshold as read
  } kTrees[] = {
      // Full with 413 mA flowing: no time either way.
      {"tests/fixtures/sysfs-real/asus-c300-chromebook", 0, 0, false, 0},
      // 690 mAh missing at 1.873 A, to the end threshold of 100: 22:06.
      {"tests/fixtures/sysfs-real/dell-tlp-thresholds", 0, 1326, false, 100},
      // Not charging on mains at 94 % with a placeholder current: held.
      {"tests/fixtures/sysfs-real/dell-xps15-9560-notcharging", 0, 0, true, 0},
      // No status in the partial dump: no direction, so no time.
      {"tests/fixtures/sysfs-real/thinkpad-acpi-peer", 0, 0, false, 0},
      // Held just under the end threshold of 95 with power_now 0.
      {"tests/fixtures/sysfs-real/thinkpad-x1e-threshold", 0, 0, true, 95},
  };
  for (const auto& tree : kTrees) {
    SCOPED_TRACE(tree.tree);
    SysfsBatteryDevices devices(test::SourcePath(tree.tree));
    FakeClock clock;
    BatterySet set;
    RefreshBatterySet(set, devices, clock);
    ASSERT_EQ(CurrentCount(set), 1u);
    const Estimate estimate = EstimateFirstRead(*CurrentRecord(set, 0));
    EXPECT_EQ(estimate.TimeToEmptySeconds, tree.to_empty);
    EXPECT_EQ(estimate.TimeToFullSeconds, tree.to_full);
    EXPECT_EQ(estimate.Held, tree.held);
    EXPECT_EQ(CurrentRecord(set, 0)->ChargeLimitPercent, tree.limit);
  }
}

// The peer tree's post says the battery was discharging; read so, 23.6 Wh at
// 5.156 W lasts 4:34:38. The peer printed 05:43:30 from reads taken at
// another moment (its rate would have been 4.12 W).
TEST(EstimateFirstRead, RealTreeDischargingAsPosted) {
  SysfsBatteryDevices devices(test::SourcePath("tests/fixtures/sysfs-real/thinkpad-acpi-peer"));
  FakeClock clock;
  BatterySet set;
  RefreshBatterySet(set, devices, clock);
  ASSERT_EQ(CurrentCount(set), 1u);
  BatteryRecord record = *CurrentRecord(set, 0);
  record.PowerState = BATTERY_DISCHARGING;
  EXPECT_EQ(EstimateFirstRead(record).TimeToEmptySeconds, 16478u);
}

}  // namespace
}  // namespace ohm
