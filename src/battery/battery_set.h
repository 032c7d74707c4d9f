// A list page's two snapshots of the batteries and the rate-based estimates
// made from the change between them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "battery/battery_record.h"
#include "core/text.h"

namespace ohm {

class BatteryDevices;
class Clock;

// A baseline serves new estimates only once it is older than this.
inline constexpr std::uint32_t kEstimateWindow = 30000;  // ms
// Snapshot arrays grow by this many records.
inline constexpr std::size_t kBatteryArrayStep = 32;

struct BatterySet {
  // The older snapshot that capacity changes are measured against; empty
  // between an estimate and the next refresh.
  std::vector<BatteryRecord> Baseline;
  // The snapshot of the last refresh: what the pages show.
  std::vector<BatteryRecord> Current;
};

// Rotates the snapshots, reads every battery into Current and computes or
// carries over the estimates. Batteries of the two snapshots are matched by
// position.
void RefreshBatterySet(BatterySet& set, BatteryDevices& devices, Clock& clock);
// The same with the system's battery devices and clock.
void RefreshBatterySet(BatterySet& set);

// Reads one battery into a zeroed record and stamps QueryTick. True when the
// battery information could be read.
bool QueryBattery(BatteryDevices& devices, Clock& clock, TextView devicePath, BatteryRecord& record);
bool QueryBattery(TextView devicePath, BatteryRecord& record);

std::size_t CurrentCount(const BatterySet& set);
// Null when the index is outside the current snapshot.
const BatteryRecord* CurrentRecord(const BatterySet& set, std::size_t index);

// Fills the four estimates of `current` from the capacity change since
// `baseline`, measured up to the tick `now`. Leaves them zero when the
// capacity has not changed or a result does not fit its field.
void ComputeEstimates(const BatteryRecord& baseline, std::uint32_t now, BatteryRecord& current);

// The nearest integer, an exact half going up (floor of value + 0.5). Values
// beyond the 32-bit range saturate; NaN gives 0.
std::int32_t RoundHalfUp(double value);

}  // namespace ohm
