/*
 * Rate estimates come from how far a battery's capacity moves between two snapshots.
 * RefreshBatterySet makes the last snapshot the baseline when there is none, reads the batteries
 * afresh through QueryBattery, and then either computes new estimates, once the baseline is older
 * than kEstimateWindow, or copies the baseline's into the new records. Computing uses the baseline
 * up, so the next refresh opens a new window. The state between calls lives in the caller's
 * BatterySet.
 */
#include "battery/battery_set.h"

#include <cmath>
#include <limits>

#include "battery/battery_devices.h"
#include "core/array_growth.h"
#include "platform/clock.h"
#include "platform/platform.h"

namespace ohm {

namespace {

// Reserves by hand before the push, so that GrownCapacity sets the growth step and not the vector.
void AppendRecord(std::vector<BatteryRecord>& records, const BatteryRecord& record) {
  if (records.size() == records.capacity()) {
    records.reserve(GrownCapacity(records.capacity(), records.size(), kBatteryArrayStep));
  }
  records.push_back(record);
}

// Swapping with an empty vector gives the storage back, which clear() would not.
void ReleaseRecords(std::vector<BatteryRecord>& records) { std::vector<BatteryRecord>().swap(records); }

// Seconds as an unsigned field holds them, halves going up; 0 when negative,
// not a number or beyond 32 bits, so that nonsense never shows as a duration.
std::uint32_t EstimateSeconds(double seconds) {
  const double rounded = std::floor(seconds + 0.5);
  // The negated comparison also catches NaN, for which the cast below would be undefined.
  if (!(rounded >= 0.0) || rounded > std::numeric_limits<std::uint32_t>::max()) return 0;
  return static_cast<std::uint32_t>(rounded);
}

// The distance holds across a wrap of the 32-bit tick counter: now 5 and then 0xFFFFFFFB are 10 ms
// apart, in either order.
std::uint32_t TickDistance(std::uint32_t now, std::uint32_t then) {
  const auto diff = static_cast<std::int32_t>(now - then);
  return diff < 0 ? 0u - static_cast<std::uint32_t>(diff) : static_cast<std::uint32_t>(diff);
}

void CarryEstimates(const BatteryRecord& from, BatteryRecord& to) {
  to.ChargeRemainingSeconds = from.ChargeRemainingSeconds;
  to.ChargeTotalSeconds = from.ChargeTotalSeconds;
  to.DischargeRemainingSeconds = from.DischargeRemainingSeconds;
  to.DischargeTotalSeconds = from.DischargeTotalSeconds;
}

}  // namespace

std::int32_t RoundHalfUp(double value) {
  const double rounded = std::floor(value + 0.5);
  // NaN has to go first: it fails both range tests and would reach the cast.
  if (std::isnan(rounded)) return 0;
  if (rounded <= std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  if (rounded >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(rounded);
}

// From 40000 to 39500 mWh in 60 s the rate is 8.33 mWh per second; with a full capacity of 50000
// that gives 4740 s remaining and 6000 s for a whole discharge.
void ComputeEstimates(const BatteryRecord& baseline, std::uint32_t now, BatteryRecord& current) {
  current.ChargeRemainingSeconds = 0;
  current.ChargeTotalSeconds = 0;
  current.DischargeRemainingSeconds = 0;
  current.DischargeTotalSeconds = 0;

  // The unknown value is 0xffffffff and would otherwise count as a huge capacity change.
  if (current.Capacity == BATTERY_UNKNOWN_CAPACITY || baseline.Capacity == BATTERY_UNKNOWN_CAPACITY) return;
  // 64 bits so that no capacity pair overflows the difference.
  const std::int64_t change = std::int64_t{current.Capacity} - std::int64_t{baseline.Capacity};
  if (change == 0) return;
  // The change is nonzero here, so an interval of 0 makes the rate infinite rather than NaN, and
  // the times come out as 0.
  const double elapsed = static_cast<std::int32_t>(now - baseline.QueryTick) / 1000.0;
  const double rate = static_cast<double>(change < 0 ? -change : change) / elapsed;

  if (change > 0) {
    // Signed, because a capacity above the full one makes this negative, which EstimateSeconds
    // turns into 0.
    const std::int64_t missing = std::int64_t{current.FullChargedCapacity} - std::int64_t{current.Capacity};
    current.ChargeRemainingSeconds = EstimateSeconds(static_cast<double>(missing) / rate);
    current.ChargeTotalSeconds = EstimateSeconds(current.FullChargedCapacity / rate);
  } else {
    current.DischargeRemainingSeconds = EstimateSeconds(current.Capacity / rate);
    current.DischargeTotalSeconds = EstimateSeconds(current.FullChargedCapacity / rate);
  }
}

bool QueryBattery(BatteryDevices& devices, Clock& clock, TextView devicePath, BatteryRecord& record) {
  const bool ok = devices.Read(devicePath, record);
  record.QueryTick = clock.TickCount();
  return ok;
}

bool QueryBattery(TextView devicePath, BatteryRecord& record) {
  return QueryBattery(SystemBatteryDevices(), SystemClock(), devicePath, record);
}

void RefreshBatterySet(BatterySet& set, BatteryDevices& devices, Clock& clock) {
  if (set.Baseline.empty() && !set.Current.empty()) {
    set.Baseline.reserve(GrownCapacity(0, set.Current.size() - 1, kBatteryArrayStep));
    // The copies bring their estimates along; CarryEstimates hands these on until the window has
    // passed.
    set.Baseline.assign(set.Current.begin(), set.Current.end());
  }
  ReleaseRecords(set.Current);

  std::vector<Text> paths;
  devices.ListDevices(paths);
  for (const Text& path : paths) {
    BatteryRecord record;
    if (QueryBattery(devices, clock, path, record)) AppendRecord(set.Current, record);
  }

  if (set.Baseline.empty()) return;
  const std::size_t matched = set.Current.size() < set.Baseline.size() ? set.Current.size() : set.Baseline.size();
  // The first record's tick stands for the age of the whole baseline.
  if (TickDistance(clock.TickCount(), set.Baseline.front().QueryTick) > kEstimateWindow) {
    for (std::size_t i = 0; i < matched; ++i) ComputeEstimates(set.Baseline[i], clock.TickCount(), set.Current[i]);
    // With the baseline empty, the next refresh takes Current, including the estimates just
    // computed, as the new one.
    ReleaseRecords(set.Baseline);
  } else {
    for (std::size_t i = 0; i < matched; ++i) CarryEstimates(set.Baseline[i], set.Current[i]);
  }
}

void RefreshBatterySet(BatterySet& set) { RefreshBatterySet(set, SystemBatteryDevices(), SystemClock()); }

std::size_t CurrentCount(const BatterySet& set) { return set.Current.size(); }

// The pointer goes stale at the next refresh, which frees the storage of Current.
const BatteryRecord* CurrentRecord(const BatterySet& set, std::size_t index) {
  return index < set.Current.size() ? &set.Current[index] : nullptr;
}

}  // namespace ohm
