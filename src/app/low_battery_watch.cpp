#include "app/low_battery_watch.h"

namespace ohm {

std::uint32_t WarningLevel(const BatteryRecord& battery) {
  if (battery.DefaultAlert1 != 0) return battery.DefaultAlert1;
  return battery.FullChargedCapacity / 10;
}

bool LowBatteryWatch::Update(std::span<const BatteryRecord> batteries) {
  if (told_.size() < batteries.size()) told_.resize(batteries.size(), false);
  bool fell = false;
  for (std::size_t i = 0; i < batteries.size(); ++i) {
    const BatteryRecord& battery = batteries[i];
    const std::uint32_t level = WarningLevel(battery);
    if (level == 0) continue;  // nothing to measure against
    if (battery.Capacity > level) {
      told_[i] = false;
    } else if ((battery.PowerState & BATTERY_DISCHARGING) && !told_[i]) {
      told_[i] = true;
      fell = true;
    }
  }
  return fell;
}

void LowBatteryWatch::MarkTold(std::span<const BatteryRecord> batteries) {
  if (told_.size() < batteries.size()) told_.resize(batteries.size(), false);
  for (std::size_t i = 0; i < batteries.size(); ++i) {
    const std::uint32_t level = WarningLevel(batteries[i]);
    if (level != 0 && batteries[i].Capacity <= level) told_[i] = true;
  }
}

}  // namespace ohm
