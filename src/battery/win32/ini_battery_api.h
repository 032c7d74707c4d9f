// Test builds only: the battery function table served from an INI file of a
// driver's answers instead of the battery class driver.
#pragma once

#if OHMBROOK_TEST_HOOKS

#include "battery/win32/battery_api.h"

namespace ohm {

// The table when OHMBROOK_BATTERY_FILE names a file, else null. The file is
// read again at each enumeration, as a driver reports the present state.
const BatteryApi* IniBatteryApi();

}  // namespace ohm

#endif
