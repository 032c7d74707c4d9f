// The battery devices of the machine: which are present, and what one of them
// reports. Windows asks the battery class driver; Linux reads sysfs.
#pragma once

#include <vector>

#include "battery/battery_record.h"
#include "core/text.h"

namespace ohm {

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
};

// The build's source: the battery class on Windows, /sys/class/power_supply on
// Linux. OHMBROOK_SYSFS_ROOT, when set, names another sysfs folder (on Windows
// only in a build with OHMBROOK_TEST_HOOKS); in such a Windows build
// OHMBROOK_BATTERY_FILE names an INI file whose answers stand in for the
// battery class driver (battery/driver_ini.h). Chosen anew on every call.
BatteryDevices& SystemBatteryDevices();

}  // namespace ohm
