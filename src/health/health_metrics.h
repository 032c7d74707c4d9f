// The battery history's word in the Prometheus metrics: when each battery
// of a snapshot is forecast to hold 80 % of its design energy.
#pragma once

#include <string>
#include <vector>

#include "battery/machine_snapshot.h"
#include "health/ledger_entry.h"

namespace ohm {

// ohmbrook_battery_health_80_timestamp_seconds: the forecast day's start in
// Unix seconds, for each battery whose history (by maker, name and serial)
// forecasts one; nothing for the others.
void AppendHealthMetrics(const MachineSnapshot& snapshot, const std::vector<BatteryHistory>& histories,
                         std::string& out);

}  // namespace ohm
