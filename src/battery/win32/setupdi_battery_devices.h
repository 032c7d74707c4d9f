// The batteries that Windows exposes as GUID_DEVICE_BATTERY interfaces, read
// with the battery class I/O controls.
#pragma once

#include <vector>

#include "battery/battery_devices.h"
#include "battery/win32/battery_api.h"

namespace ohm {

// Interfaces beyond this index are not examined.
inline constexpr DWORD kMaxBatteryInterfaces = 10;

class SetupDiBatteryDevices final : public BatteryDevices {
 public:
  explicit SetupDiBatteryDevices(const BatteryApi& api) : api_(api) {}

  void ListDevices(std::vector<Text>& paths) override;
  // Success is that of the BatteryInformation query; a battery whose tag
  // cannot be had is left out as well.
  bool Read(TextView path, BatteryRecord& record) override;
  // The system's AC line status.
  AcState AcPower() override;

 private:
  const BatteryApi& api_;
};

}  // namespace ohm
