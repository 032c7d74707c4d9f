// Low battery as the batteries themselves tell it: Windows no longer sends
// its own low-battery broadcast.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "battery/battery_record.h"
#include "battery/low_battery_level.h"

namespace ohm {

// Remembers, per battery position, whether its fall to the warning level has
// been told; it is told again after the battery was charged above the level.
// The level is that of WarningLevel with the plan's percentage.
class LowBatteryWatch {
 public:
  // Looks at the batteries just read: true when one of them, discharging,
  // has fallen to or below its level since it was last above it.
  bool Update(std::span<const BatteryRecord> batteries, int plan_percent = kPlanLevelUnknown);
  // The system reported a low battery itself: those at their level count as told.
  void MarkTold(std::span<const BatteryRecord> batteries, int plan_percent = kPlanLevelUnknown);

 private:
  std::vector<bool> told_;
};

}  // namespace ohm
