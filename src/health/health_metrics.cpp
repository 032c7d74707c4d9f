/*
 * Finds the history of each battery in a snapshot and passes its forecast day, as Unix seconds, to
 * the battery gauge writer.
 */
#include "health/health_metrics.h"

#include "battery/battery_metrics.h"
#include "health/health_recorder.h"

namespace ohm {

void AppendHealthMetrics(const MachineSnapshot& snapshot, const std::vector<BatteryHistory>& histories,
                         std::string& out) {
  constexpr std::int64_t kSecondsPerDay = 86400;
  // One value per battery, at the same index as in the snapshot; those without a forecast date
  // keep kNoSample.
  std::vector<std::int64_t> values(snapshot.Batteries.size(), kNoSample);
  for (std::size_t i = 0; i < snapshot.Batteries.size(); ++i) {
    const BatteryIdentity battery = IdentityOf(snapshot.Batteries[i]);
    for (const BatteryHistory& history : histories) {
      if (SameIdentity(history.Battery, battery) && history.Forecast.HasDate) {
        // Widened before multiplying: day 24,856 gives 2,147,558,400 seconds, more than a signed
        // 32-bit number holds.
        values[i] = std::int64_t{history.Forecast.Health80Day} * kSecondsPerDay;
      }
    }
  }
  AppendBatteryGauge(out, snapshot, "ohmbrook_battery_health_80_timestamp_seconds",
                     "When the full charge is forecast to reach 80 % of the design energy, from the battery "
                     "history's trend over its last year; Unix time of that day.",
                     values);
}

}  // namespace ohm
