/*
 * Integer arithmetic on one record, with both divisions rounding down.
 */
#include "battery/low_battery_level.h"

namespace ohm {

std::uint32_t WarningLevel(const BatteryRecord& battery, int plan_percent) {
  if (plan_percent >= 0 && plan_percent <= 100) {
    // Multiplied in 64 bits, since 50,000,000 at 100 % would wrap 32.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(battery.FullChargedCapacity) *
                                      static_cast<std::uint32_t>(plan_percent) / 100);
  }
  if (battery.DefaultAlert1 != 0) return battery.DefaultAlert1;
  return battery.FullChargedCapacity / 10;
}

}  // namespace ohm
