/*
 * Builds one table of the real Windows entry points on first use and hands out that same table
 * afterwards.
 */
#include "battery/win32/battery_api.h"

namespace ohm {

const BatteryApi& SystemBatteryApi() {
  static const BatteryApi api{
      SetupDiGetClassDevsW, SetupDiEnumDeviceInterfaces, SetupDiGetDeviceInterfaceDetailW,
      SetupDiDestroyDeviceInfoList, CreateFileW, DeviceIoControl, CloseHandle, GetLastError,
      ::SystemTimeToFileTime,
  };
  return api;
}

}  // namespace ohm
