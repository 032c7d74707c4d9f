/*
 * Tests how capacity readings taken over time become the charge and discharge times of a battery.
 * The fixture keeps one battery set for the whole test, so later refreshes build on the snapshots
 * left by earlier ones and the order of the steps matters. The last two tests call the estimate
 * and rounding functions directly with edge values. Ticks are in milliseconds, estimates in
 * seconds and capacities in mWh.
 */
#include "battery/battery_set.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "battery/fake/fake_battery_devices.h"
#include "platform/fake/fake_platform.h"

namespace ohm {
namespace {

struct Estimates {
  std::uint32_t charge_remaining, charge_total, discharge_remaining, discharge_total;
  bool operator==(const Estimates&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Estimates& e) {
  return out << "{charge " << e.charge_remaining << "/" << e.charge_total << ", discharge " << e.discharge_remaining
             << "/" << e.discharge_total << "}";
}

Estimates EstimatesOf(const BatteryRecord& r) {
  return {r.ChargeRemainingSeconds, r.ChargeTotalSeconds, r.DischargeRemainingSeconds, r.DischargeTotalSeconds};
}

class BatterySetTest : public ::testing::Test {
 protected:
  // Sets every battery's capacity, moves the clock to `tick` and refreshes.
  void RefreshAt(std::uint32_t tick, std::initializer_list<std::uint32_t> capacities) {
    std::size_t i = 0;
    for (std::uint32_t capacity : capacities) devices.devices.at(i++).record.Capacity = capacity;
    clock.tick = tick;
    RefreshBatterySet(set, devices, clock);
  }
  // The 9s stand for a missing record, which then can't pass for one whose estimates are all zero.
  Estimates At(std::size_t index) const {
    const BatteryRecord* record = CurrentRecord(set, index);
    return record ? EstimatesOf(*record) : Estimates{9, 9, 9, 9};
  }

  FakeBatteryDevices devices;
  FakeClock clock;
  BatterySet set;
};

TEST_F(BatterySetTest, FirstRefreshReadsEveryBatteryWithoutEstimates) {
  devices.Add(u"bat0", 700, 1000).Rate = -5000;
  devices.Add(u"bat1", 800, 1000);
  // Leaves a gap in the middle: bat2 has to move up to index 1, with nothing left at index 2.
  devices.devices[1].readable = false;
  devices.Add(u"bat2", 900, 1000);

  RefreshAt(1234, {});

  ASSERT_EQ(CurrentCount(set), 2u);  // the unreadable battery is left out
  EXPECT_EQ(CurrentRecord(set, 0)->Capacity, 700u);
  EXPECT_EQ(CurrentRecord(set, 0)->Rate, -5000);
  EXPECT_EQ(CurrentRecord(set, 1)->Capacity, 900u);
  EXPECT_EQ(CurrentRecord(set, 1)->QueryTick, 1234u);
  EXPECT_EQ(At(0), (Estimates{0, 0, 0, 0}));
  EXPECT_EQ(At(1), (Estimates{0, 0, 0, 0}));
  EXPECT_EQ(CurrentRecord(set, 2), nullptr);
  EXPECT_TRUE(set.Baseline.empty());
}

TEST_F(BatterySetTest, RefreshesTwentySecondsApartEstimateOverTheWindow) {
  devices.Add(u"bat0", 0, 60000);
  struct Step {
    std::uint32_t tick, capacity;
    Estimates expected;
  };
  const Step steps[] = {
      {0, 50000, {0, 0, 0, 0}},
      {20000, 49900, {0, 0, 0, 0}},        // baseline 20 s old: nothing yet
      {40000, 49800, {0, 0, 9960, 12000}},  // 200 mWh in 40 s: 5 mWh/s
      {60000, 49700, {0, 0, 9960, 12000}},  // snapshot 3 is the new baseline; carried
      {80000, 49500, {0, 0, 6600, 8000}},   // 300 mWh since snapshot 3: 7.5 mWh/s
      {100000, 49400, {0, 0, 6600, 8000}},
  };
  // The set carries over between steps. A baseline is replaced once it is more than 30 s old, so
  // the estimates change at 40 s and 80 s; at 80 s, 49500 / 7.5 gives 6600 s and 60000 / 7.5 gives
  // 8000 s.
  for (const Step& step : steps) {
    RefreshAt(step.tick, {step.capacity});
    EXPECT_EQ(At(0), step.expected) << "at " << step.tick << " ms";
  }
}

TEST_F(BatterySetTest, UnchangedCapacityClearsTheEstimates) {
  devices.Add(u"bat0", 0, 1000);
  RefreshAt(0, {1000});
  RefreshAt(40000, {900});
  ASSERT_EQ(At(0), (Estimates{0, 0, 360, 400}));
  RefreshAt(60000, {900});
  EXPECT_EQ(At(0), (Estimates{0, 0, 360, 400}));
  // The baseline is now the 900 mWh of tick 40000. No change means no rate to divide by, so the
  // old estimates are dropped instead of carried.
  RefreshAt(80000, {900});
  EXPECT_EQ(At(0), (Estimates{0, 0, 0, 0}));
}

TEST_F(BatterySetTest, ChargingEstimatesTimeToFullAndFromEmpty) {
  devices.Add(u"bat0", 0, 500);
  RefreshAt(5000, {400});
  RefreshAt(45000, {450});  // 1.25 mWh/s
  EXPECT_EQ(At(0), (Estimates{40, 400, 0, 0}));
}

TEST_F(BatterySetTest, ExactlyTheWindowIsNotOldEnough) {
  devices.Add(u"bat0", 0, 500);
  RefreshAt(0, {400});
  RefreshAt(30000, {300});
  EXPECT_EQ(At(0), (Estimates{0, 0, 0, 0}));
  // The baseline is still the 400 mWh of tick 0. Had the refresh at 30000 replaced it, the
  // capacity would be unchanged and the estimates zero.
  RefreshAt(30001, {300});
  EXPECT_NE(At(0), (Estimates{0, 0, 0, 0}));
}

TEST_F(BatterySetTest, BatteriesAreMatchedByPosition) {
  devices.Add(u"bat0", 0, 1000);
  devices.Add(u"bat1", 0, 2000);
  RefreshAt(0, {1000, 2000});
  RefreshAt(40000, {900, 1800});  // 2.5 and 5 mWh/s
  ASSERT_EQ(At(0), (Estimates{0, 0, 360, 400}));
  ASSERT_EQ(At(1), (Estimates{0, 0, 360, 400}));

  // The battery that remains is bat1, full at 2000, but it takes index 0 and with it the history
  // of bat0.
  devices.devices.erase(devices.devices.begin());
  RefreshAt(50000, {1790});
  ASSERT_EQ(CurrentCount(set), 1u);
  EXPECT_EQ(At(0), (Estimates{0, 0, 360, 400}));  // the first battery's, carried
  // Compared with the first battery's 900 mWh of 40 s ago: it seems to charge.
  RefreshAt(80000, {1700});
  // (1700 - 900) / 40 s is 20 mWh/s, so the missing 300 mWh take 15 s and all 2000 take 100 s.
  EXPECT_EQ(At(0), (Estimates{15, 100, 0, 0}));
}

TEST_F(BatterySetTest, BaselineTakenJustBeforeTheTickWrapsStillAges) {
  devices.Add(u"bat0", 0, 2000);
  // The start is 2^32 - 10000, so the later ticks wrap to 10000 and 30000. Unsigned subtraction
  // still gives ages of 20000 and 40000.
  const std::uint32_t start = std::numeric_limits<std::uint32_t>::max() - 9999;  // 10 s before the wrap
  RefreshAt(start, {1000});
  RefreshAt(start + 20000u, {980});
  EXPECT_EQ(At(0), (Estimates{0, 0, 0, 0}));
  RefreshAt(start + 40000u, {960});  // 1 mWh/s over 40 s
  EXPECT_EQ(At(0), (Estimates{0, 0, 960, 2000}));
}

TEST(BatteryEstimates, ResultsThatDoNotFitTheFieldOrRestOnAnUnknownCapacityAreZero) {
  struct Case {
    const char* name;
    std::uint32_t base_capacity, capacity, full, elapsed_ms;
    Estimates expected;
  };
  // Above full, the time left would be (550 - 600) / 2.5 = -20 s and becomes 0, while the total
  // stays 550 / 2.5 = 220 s. A rise of 0xFFFFFFFE does not fit a signed 32-bit difference. One mWh
  // in 0x7FFFFFFF ms would make 3999999 mWh last about 8.6e12 s, too much for the field.
  const Case cases[] = {
      {"capacity above full while charging", 500, 600, 550, 40000, {0, 220, 0, 0}},
      {"beyond 32 bits", 4000000, 3999999, 4000000, 0x7FFFFFFF, {0, 0, 0, 0}},
      {"no time elapsed", 500, 400, 1000, 0, {0, 0, 0, 0}},
      {"capacities far apart", 0, 0xFFFFFFFE, 0xFFFFFFFE, 40000, {0, 40, 0, 0}},
      {"capacity now unknown", 500, BATTERY_UNKNOWN_CAPACITY, 1000, 40000, {0, 0, 0, 0}},
      {"capacity then unknown", BATTERY_UNKNOWN_CAPACITY, 500, 1000, 40000, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    BatteryRecord baseline;
    baseline.Capacity = c.base_capacity;
    baseline.QueryTick = 100;
    BatteryRecord current;
    current.Capacity = c.capacity;
    current.FullChargedCapacity = c.full;
    current.DischargeRemainingSeconds = 77;  // stale values are replaced
    ComputeEstimates(baseline, 100 + c.elapsed_ms, current);
    EXPECT_EQ(EstimatesOf(current), c.expected) << c.name;
  }
}

TEST(BatteryRoundHalfUp, RoundsHalvesUpward) {
  const struct {
    double value;
    std::int32_t expected;
  } cases[] = {
      {3.5, 4},   {2.5, 3},   {2.4999, 2}, {-2.5, -2}, {-2.5001, -3}, {0.0, 0},
      {1e12, std::numeric_limits<std::int32_t>::max()},  {-1e12, std::numeric_limits<std::int32_t>::min()},
      {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  // Halves go towards positive infinity, so -2.5 gives -2 where std::round gives -3. Values out of
  // range clamp to the int32 limits, and NaN gives 0.
  for (const auto& c : cases) EXPECT_EQ(RoundHalfUp(c.value), c.expected) << c.value;
}

}  // namespace
}  // namespace ohm
