// Battery devices that a test sets up by hand.
#pragma once

#include <vector>

#include "battery/battery_devices.h"

namespace ohm {

class FakeBatteryDevices final : public BatteryDevices {
 public:
  struct Device {
    Text path;
    BatteryRecord record;
    // False: the device is listed but its battery cannot be read.
    bool readable = true;
  };
  // In enumeration order.
  std::vector<Device> devices;
  // What the AC supply says.
  AcState ac = AcState::kUnknown;

  // Appends a readable battery; the record it returns is valid until the next Add.
  BatteryRecord& Add(TextView path, std::uint32_t capacity, std::uint32_t full_charged) {
    Device& device = devices.emplace_back();
    device.path = path;
    device.record.Capacity = capacity;
    device.record.FullChargedCapacity = full_charged;
    return device.record;
  }

  void ListDevices(std::vector<Text>& paths) override {
    for (const Device& device : devices) paths.push_back(device.path);
  }
  AcState AcPower() override { return ac; }
  bool Read(TextView path, BatteryRecord& record) override {
    for (const Device& device : devices) {
      if (device.path == path) {
        if (device.readable) record = device.record;
        return device.readable;
      }
    }
    return false;
  }
};

}  // namespace ohm
