// Low battery as the batteries themselves tell it: Windows no longer sends
// its own low-battery broadcast.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "battery/battery_record.h"

namespace ohm {

// The remaining capacity at which a battery counts as low: its first
// low-capacity alert, or a tenth of its full charge when it has none; 0 when
// neither is known.
std::uint32_t WarningLevel(const BatteryRecord& battery);

// Remembers, per battery position, whether its fall to the warning level has
// been told; it is told again after the battery was charged above the level.
class LowBatteryWatch {
 public:
  // Looks at the batteries just read: true when one of them, discharging,
  // has fallen to or below its level since it was last above it.
  bool Update(std::span<const BatteryRecord> batteries);
  // The system reported a low battery itself: those at their level count as told.
  void MarkTold(std::span<const BatteryRecord> batteries);

 private:
  std::vector<bool> told_;
};

}  // namespace ohm
