// Batteries from a folder laid out like /sys/class/power_supply, reported the
// way the Windows battery class reports them (mWh, mV, mW, tenths of kelvin),
// plus what only the kernel says (its status, a charge battery's µAh).
// A supply's values come from one read of its uevent file where it has one;
// single attribute files serve trees without it and the few attributes that
// drivers add outside it.
// Portable: the Windows test build reads fixture trees through it too.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "battery/battery_devices.h"
#include "core/text.h"

namespace ohm {

inline constexpr char16_t kSysfsPowerSupplyRoot[] = u"/sys/class/power_supply";

class SysfsBatteryDevices : public BatteryDevices {
 public:
  explicit SysfsBatteryDevices(TextView root = kSysfsPowerSupplyRoot) : root_(root) {}
  void SetRoot(TextView root) { root_ = root; }

  // Every entry whose type is Battery, in name order.
  void ListDevices(std::vector<Text>& paths) override;
  // False when the entry is no battery or reports present 0.
  bool Read(TextView path, BatteryRecord& record) override;
  // The entry's folder name, such as BAT0.
  Text DeviceId(TextView path, std::size_t index) override;
  // Online when a mains or USB supply is online, offline when the supplies
  // that exist are not, unknown without any.
  AcState AcPower() override;
  // Entries of type Battery with scope Device.
  void ListPeripherals(std::vector<PeripheralBattery>& peripherals) override;

  // Files and folders opened since construction, for holding a read to its
  // budget.
  std::size_t FileOpens() const { return opens_.Files; }
  std::size_t FolderOpens() const { return opens_.Folders; }

  struct OpenCounts {
    std::size_t Files = 0;
    std::size_t Folders = 0;
  };
  // One entry of the root as the last listing read it.
  struct Listed {
    Text Where;
    std::string Uevent;  // its POWER_SUPPLY_* lines
    bool HasUevent = false;
  };

 private:
  Text root_;
  OpenCounts opens_;
  // Every entry of the last listing; fresh for ListPeripherals until it has
  // used them, so that a snapshot reads each supply once.
  std::vector<Listed> supplies_;
  bool supplies_fresh_ = false;
  // The batteries of the last listing not yet read, and the AC state it saw;
  // fresh until AcPower has used it.
  std::vector<Text> listed_;
  AcState listed_ac_ = AcState::kUnknown;
  bool listed_ac_fresh_ = false;
};

}  // namespace ohm
