/*
 * Hands every caller the same static sysfs reader and sets its root again each time, which also
 * redirects references already held.
 */
#include <cstdlib>

#include "battery/battery_devices.h"
#include "battery/sysfs_battery_devices.h"

namespace ohm {

BatteryDevices& SystemBatteryDevices() {
  static SysfsBatteryDevices devices;
  const char* root = std::getenv("OHMBROOK_SYSFS_ROOT");
  if (root != nullptr && *root != '\0') {
    devices.SetRoot(FromUtf8(root));
  } else {
    devices.SetRoot(kSysfsPowerSupplyRoot);
  }
  return devices;
}

}  // namespace ohm
