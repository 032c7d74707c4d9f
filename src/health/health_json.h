// The battery history as JSON (docs/ohmbrook-health.schema.json), the same
// from both builds: `--health --json` and "/shealth FILE".
#pragma once

#include <string>
#include <vector>

#include "health/ledger_entry.h"

namespace ohm {

std::string HealthJson(const std::vector<BatteryHistory>& batteries);

// The forecast's reason as the JSON document and the page's last column
// say it; null for kNone.
const char* ForecastReasonKey(ForecastReason reason);

}  // namespace ohm
