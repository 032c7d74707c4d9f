// The snapshot of one battery as the battery class reports it, plus the four
// time estimates that the battery set computes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/text.h"
#include "platform/clock.h"

// The battery class's own names and values. Spelled exactly as the Windows
// headers spell them, so that either may come first in a Win32 file.
#ifndef BATTERY_CAPACITY_RELATIVE
#define BATTERY_CAPACITY_RELATIVE 0x40000000
#endif
#ifndef BATTERY_UNKNOWN_CAPACITY
#define BATTERY_UNKNOWN_CAPACITY 0xffffffff
#endif
#ifndef BATTERY_UNKNOWN_VOLTAGE
#define BATTERY_UNKNOWN_VOLTAGE 0xffffffff
#endif
#ifndef BATTERY_UNKNOWN_RATE
#define BATTERY_UNKNOWN_RATE 0x80000000
#endif
#ifndef BATTERY_UNKNOWN_TIME
#define BATTERY_UNKNOWN_TIME 0xffffffff
#endif
#ifndef BATTERY_POWER_ON_LINE
#define BATTERY_POWER_ON_LINE 0x1
#endif
#ifndef BATTERY_DISCHARGING
#define BATTERY_DISCHARGING 0x2
#endif
#ifndef BATTERY_CHARGING
#define BATTERY_CHARGING 0x4
#endif
#ifndef BATTERY_CRITICAL
#define BATTERY_CRITICAL 0x8
#endif

namespace ohm {

// What a kernel's status file says. kNotGiven for the battery class, whose
// power state says it all; kUnknown where the file is missing or says Unknown.
enum class SourceStatus : std::uint8_t { kNotGiven, kUnknown, kCharging, kDischarging, kFull, kNotCharging };

// Rate holds the unknown-rate value in its signed type.
inline constexpr std::int32_t kUnknownRate = static_cast<std::int32_t>(-2147483647 - 1);
static_assert(static_cast<std::uint32_t>(kUnknownRate) == BATTERY_UNKNOWN_RATE);

// 0 °C in tenths of a kelvin: 2731.5, kept whole by rounding down, which the
// pages' rounding of the half up gives back.
inline constexpr std::uint32_t kZeroCelsiusTenthsKelvin = 2731;

// Counted in UTF-16 code units, the terminator included.
inline constexpr std::size_t kBatteryTextChars = kNameChars;

// A plain value: all zero until a battery is read into it. The first fields
// have the order and widths of BATTERY_INFORMATION and BATTERY_STATUS.
struct BatteryRecord {
  // BATTERY_INFORMATION
  std::uint32_t Capabilities{};
  std::uint8_t Technology{};
  std::uint8_t Reserved[3]{};
  char Chemistry[4]{};  // four ANSI characters, not terminated
  std::uint32_t DesignedCapacity{};
  std::uint32_t FullChargedCapacity{};
  std::uint32_t DefaultAlert1{};
  std::uint32_t DefaultAlert2{};
  std::uint32_t CriticalBias{};
  std::uint32_t CycleCount{};
  // BATTERY_STATUS
  std::uint32_t PowerState{};
  std::uint32_t Capacity{};  // mWh or BATTERY_UNKNOWN_CAPACITY
  std::uint32_t Voltage{};  // mV or BATTERY_UNKNOWN_VOLTAGE
  std::int32_t Rate{};      // mW, negative while discharging, or kUnknownRate
  // BATTERY_MANUFACTURE_DATE as given, and that day at 00:00 (zero without a date)
  std::uint8_t Day{};
  std::uint8_t Month{};
  std::uint16_t Year{};
  FileTime ManufactureDate;
  std::uint32_t EstimatedTime{};  // the driver's own estimate, seconds, or BATTERY_UNKNOWN_TIME
  std::uint32_t Temperature{};    // tenths of a kelvin; 0 when not given
  char16_t DeviceName[kBatteryTextChars]{};
  char16_t ManufactureName[kBatteryTextChars]{};
  char16_t SerialNumber[kBatteryTextChars]{};
  std::uint32_t QueryTick{};  // tick count right after the status was read
  // Estimates; at most one pair is nonzero.
  std::uint32_t ChargeRemainingSeconds{};
  std::uint32_t ChargeTotalSeconds{};
  std::uint32_t DischargeRemainingSeconds{};
  std::uint32_t DischargeTotalSeconds{};
  // The source's own charge level in percent (sysfs `capacity`), which the
  // pages show instead of Capacity / FullChargedCapacity when it is given.
  bool HasReportedPercent{};
  std::uint8_t ReportedPercent{};
  // The level that charging stops at (sysfs `charge_control_end_threshold`);
  // 0 when the source gives none.
  std::uint8_t ChargeLimitPercent{};
  // A charge-based source's own units (µAh, µA), kept so that its times need
  // no voltage; all zero for an energy-based one. The current is a magnitude
  // whose direction is the power state's, 0 while the battery rests.
  bool HasChargeUnits{};
  std::uint32_t ChargeNowMicroAh{};
  std::uint32_t ChargeFullMicroAh{};
  std::uint32_t CurrentMicroA{};
  // A charge-based source: its energy figures are charge at its design
  // voltage, and its µAh are kept for the views in mAh (0: not given).
  bool ChargeBased{};
  std::uint32_t ChargeDesignMicroAh{};
  std::uint32_t ChargeAlarmMicroAh{};
  // The kernel's own state. Where it gives none (kUnknown), StatusInferred
  // marks a state the reader derived from the AC supply and the rate.
  SourceStatus Status{};
  bool StatusInferred{};
  // A rate whose magnitude is known but not whether it charges or drains.
  bool RateDirectionUnknown{};
};

static_assert(offsetof(BatteryRecord, Chemistry) == 8);
static_assert(offsetof(BatteryRecord, CycleCount) == 32);
static_assert(offsetof(BatteryRecord, Rate) == 48);

}  // namespace ohm
