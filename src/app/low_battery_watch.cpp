/*
 * Turns successive battery readings into one warning per fall, with a flag for each position in
 * the span.
 */
#include "app/low_battery_watch.h"

namespace ohm {

bool LowBatteryWatch::Update(std::span<const BatteryRecord> batteries, int plan_percent) {
  if (told_.size() < batteries.size()) told_.resize(batteries.size(), false);
  bool fell = false;
  for (std::size_t i = 0; i < batteries.size(); ++i) {
    const BatteryRecord& battery = batteries[i];
    const std::uint32_t level = WarningLevel(battery, plan_percent);
    if (level == 0) continue;  // nothing to measure against
    // Rising above the level arms the warning again: at level 500, discharging readings of 600,
    // 500 and 450 warn once, at 500.
    if (battery.Capacity > level) {
      told_[i] = false;
    } else if ((battery.PowerState & BATTERY_DISCHARGING) && !told_[i]) {
      told_[i] = true;
      fell = true;
    }
  }
  return fell;
}

void LowBatteryWatch::MarkTold(std::span<const BatteryRecord> batteries, int plan_percent) {
  if (told_.size() < batteries.size()) told_.resize(batteries.size(), false);
  for (std::size_t i = 0; i < batteries.size(); ++i) {
    const std::uint32_t level = WarningLevel(batteries[i], plan_percent);
    // Charging batteries are marked too, so unplugging one below its level brings no second
    // warning.
    if (level != 0 && batteries[i].Capacity <= level) told_[i] = true;
  }
}

}  // namespace ohm
