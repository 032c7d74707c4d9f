// The remaining capacity at which a battery counts as low: where Windows
// itself warns, the user's power plan, rather than the driver's own alert,
// which many drivers leave at 0.
#pragma once

#include <cstdint>

#include "battery/battery_record.h"

namespace ohm {

// The active plan's "Low battery level" in percent could not be read.
inline constexpr int kPlanLevelUnknown = -1;

// In the battery's own capacity units: the plan's percentage of its full
// charge; without a plan level (or with one that is no percentage) its first
// low-capacity alert, else a tenth of its full charge. 0 means never low: a
// plan level of 0 % turns the warning off, as it does in Windows.
std::uint32_t WarningLevel(const BatteryRecord& battery, int plan_percent = kPlanLevelUnknown);

}  // namespace ohm
