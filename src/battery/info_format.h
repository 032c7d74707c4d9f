// How the information page writes battery values.
#pragma once

#include <cstdint>

#include "battery/battery_record.h"
#include "core/text.h"

namespace ohm {

// A capacity in mWh, or in mAh when the options ask for it and the voltage is
// known; a relative battery's values carry no unit. Empty for 0.
Text FormatCapacity(std::uint32_t value, bool relative, std::uint32_t voltage);
// The names of the set power-state bits, highest first, joined with ", ";
// a held battery's state leads with its own name.
Text FormatPowerState(std::uint32_t power_state, bool held = false);
// hh:mm:ss (hours may have more digits); empty for 0.
Text FormatDuration(std::uint32_t seconds);
// The source's own percentage when it gives one, else the capacity in percent
// of the full-charged capacity (a capacity above it counts as full);
// kNoPercent when neither is known.
inline constexpr double kNoPercent = -1.0;
double CapacityPercent(const BatteryRecord& record);
// "%0.1f%%", empty for kNoPercent.
Text FormatPercent(double percent);
// Tenths of a kelvin in °C with one decimal, "%0.1f °C"; empty for 0. Worked
// in whole hundredths, since every value lies on a half: the half goes up.
Text FormatTemperature(std::uint32_t tenths_kelvin);
// The name of the chemistry code, or its own characters when it has none.
Text ChemistryName(const char (&chemistry)[4]);

inline bool IsRelative(const BatteryRecord& record) {
  return (record.Capabilities & BATTERY_CAPACITY_RELATIVE) != 0;
}

}  // namespace ohm
