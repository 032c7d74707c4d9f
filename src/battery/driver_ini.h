// What a battery class driver answers, level by level, read from an INI file
// of root\wmi key names ([battery1], [battery2] ...). Test builds serve the
// battery function table from it, so that data posted from real machines goes
// through the same driver road as a real battery.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "battery/battery_record.h"
#include "core/ini_document.h"

namespace ohm {

// BATTERY_INFORMATION, field for field.
struct DriverInformation {
  std::uint32_t Capabilities{};
  std::uint8_t Technology{};
  std::uint8_t Reserved[3]{};
  char Chemistry[4]{};
  std::uint32_t DesignedCapacity{};
  std::uint32_t FullChargedCapacity{};
  std::uint32_t DefaultAlert1{};
  std::uint32_t DefaultAlert2{};
  std::uint32_t CriticalBias{};
  std::uint32_t CycleCount{};
};

// BATTERY_STATUS, field for field.
struct DriverStatus {
  std::uint32_t PowerState{};
  std::uint32_t Capacity{};
  std::uint32_t Voltage{};
  std::int32_t Rate{};
};

// BATTERY_MANUFACTURE_DATE, field for field.
struct DriverDate {
  std::uint8_t Day{};
  std::uint8_t Month{};
  std::uint16_t Year{};
};

// A string level's 512-byte buffer: what the driver wrote, zeros after it.
using DriverText = std::array<char16_t, kBatteryTextChars>;

// One battery. An empty level is one the driver fails.
struct DriverBattery {
  std::optional<DriverInformation> information;
  std::optional<DriverStatus> status;
  std::optional<std::uint32_t> temperature;
  std::optional<std::uint32_t> estimated_time;
  std::optional<DriverDate> manufacture_date;
  std::optional<DriverText> device_name;
  std::optional<DriverText> manufacture_name;
  std::optional<DriverText> serial_number;
};

// Every [batteryN] section in file order, one battery each (a repeated name
// counts once). The information level always answers: a driver with a battery
// in its slot has it, and a missing key leaves its field 0. The status fails
// when none of its keys is there; otherwise a missing or malformed value is the
// driver's unknown one (capacity, voltage, rate) or a clear bit. A missing or
// malformed value of a level of its own fails that level, except the
// estimated time, which a driver without one answers as BATTERY_UNKNOWN_TIME.
std::vector<DriverBattery> ReadDriverIni(const IniDocument& document);

}  // namespace ohm
