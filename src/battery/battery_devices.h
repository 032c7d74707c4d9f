// The battery devices of the machine: which are present, and what one of them
// reports. Windows asks the battery class driver; Linux reads sysfs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "battery/battery_record.h"
#include "core/text.h"

namespace ohm {

// What the machine's AC supply says; Unknown when no supply reports.
enum class AcState : std::uint8_t { kUnknown, kOffline, kOnline };

// A peripheral's battery (mouse, keyboard, headset), which the pages leave out.
struct PeripheralBattery {
  Text Id;
  Text Name;
  Text Manufacturer;
  int Percent = -1;  // -1: not reported
  Text Level;        // the driver's coarse level ("Normal", "Low"...), or empty
  std::uint32_t PowerState = 0;  // as a battery's: charging, discharging, on line
};

class BatteryDevices {
 public:
  virtual ~BatteryDevices() = default;
  // Appends the paths of the present battery devices in enumeration order.
  virtual void ListDevices(std::vector<Text>& paths) = 0;
  // Fills the driver's fields of a zeroed record (not QueryTick, not the
  // estimates). False when the device cannot be opened, holds no battery or
  // gives no battery information; the record is then to be dropped. A value
  // the device does not give leaves its field zero or at its unknown value.
  virtual bool Read(TextView path, BatteryRecord& record) = 0;
  // A short name for the device at this path, the n-th of ListDevices: its
  // position counted from 1 unless the source has names of its own.
  virtual Text DeviceId(TextView path, std::size_t index) { return UnsignedText(index + 1); }
  virtual AcState AcPower() { return AcState::kUnknown; }
  // Appends the peripherals' batteries; sources without any add nothing.
  virtual void ListPeripherals(std::vector<PeripheralBattery>& peripherals) {}
};

// The build's source: the battery class on Windows, /sys/class/power_supply on
// Linux. OHMBROOK_SYSFS_ROOT, when set, names another sysfs folder (on Windows
// only in a build with OHMBROOK_TEST_HOOKS); in such a Windows build
// OHMBROOK_BATTERY_FILE names an INI file whose answers stand in for the
// battery class driver (battery/driver_ini.h). Chosen anew on every call.
BatteryDevices& SystemBatteryDevices();

}  // namespace ohm
