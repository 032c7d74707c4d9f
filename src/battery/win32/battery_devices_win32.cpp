#include "battery/battery_devices.h"

#include <windows.h>

#include "battery/sysfs_battery_devices.h"
#include "battery/win32/ini_battery_api.h"
#include "battery/win32/setupdi_battery_devices.h"

namespace ohm {

BatteryDevices& SystemBatteryDevices() {
#if OHMBROOK_TEST_HOOKS
  // Test builds can stand a sysfs fixture tree in for the battery class.
  wchar_t root[kPathChars];
  const DWORD length = GetEnvironmentVariableW(L"OHMBROOK_SYSFS_ROOT", root, kPathChars);
  if (length > 0 && length < kPathChars) {
    static SysfsBatteryDevices sysfs;
    sysfs.SetRoot(TextView(U(root), length));
    return sysfs;
  }
  // ... or a file of a driver's answers stands in for the driver, under the
  // product's own device access.
  if (const BatteryApi* api = IniBatteryApi()) {
    static SetupDiBatteryDevices ini(*api);
    return ini;
  }
#endif
  static SetupDiBatteryDevices devices(SystemBatteryApi());
  return devices;
}

}  // namespace ohm
