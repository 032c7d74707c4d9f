// How the information page writes battery values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "battery/battery_record.h"
#include "core/text.h"

namespace ohm {

// A capacity in mWh, or in mAh when the options ask for it and the voltage is
// known; a relative battery's values carry no unit. Empty for 0.
Text FormatCapacity(std::uint32_t value, bool relative, std::uint32_t voltage);
// Appends one blank and the unit word of string `unit_id`, without blanks of
// its own: a language file's "millivolts " must not double the separator.
void AppendUnit(Text& text, std::uint32_t unit_id);
// The names of the set power-state bits, highest first, joined with ", ";
// a held battery's state leads with its own name.
Text FormatPowerState(std::uint32_t power_state, bool held = false);
// The same written into `out`, cut to fit and terminated; the count of units.
std::size_t FormatPowerStateInto(std::uint32_t power_state, bool held, std::span<char16_t> out);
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
// The same in whole tenths of a degree Celsius.
std::int64_t TenthsCelsius(std::uint32_t tenths_kelvin);
// The name of the chemistry code, or its own characters when it has none.
Text ChemistryName(const char (&chemistry)[4]);

// The four-character code itself, without the padding zeros or blanks.
Text ChemistryCodeText(const char (&chemistry)[4]);
// A driver's text as the pages show it: up to its first zero (drivers pad with
// zeros, or with garbage after one), without control characters, and without
// the blanks that pad a fixed-width firmware field.
Text DriverText(const char16_t (&text)[kBatteryTextChars]);

// Where the charge is going. Full and not charging both rest on external
// power; the charge level tells them apart.
enum class ChargeState : std::uint8_t { kUnknown, kCharging, kDischarging, kFull, kNotCharging };
ChargeState ChargeStateOf(std::uint32_t power_state, double percent);

// The state that the record's source gives: a kernel's status as it stands
// (an inferred one included; StatusInferred tells), else ChargeStateOf.
ChargeState RecordChargeState(const BatteryRecord& record, double percent);

// A capacity field as FormatCapacity writes it, except that a charge-based
// source in mAh shows its own µAh, `micro_amp_hours`, with no voltage between.
Text FormatRecordCapacity(std::uint32_t value, std::uint32_t micro_amp_hours, const BatteryRecord& record);

inline bool IsRelative(const BatteryRecord& record) {
  return (record.Capabilities & BATTERY_CAPACITY_RELATIVE) != 0;
}

}  // namespace ohm
