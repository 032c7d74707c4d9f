#include "battery/battery_devices.h"

#include <windows.h>

#include "battery/sysfs_battery_devices.h"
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
#endif
  static SetupDiBatteryDevices devices(SystemBatteryApi());
  return devices;
}

}  // namespace ohm
