// `ohmbrook --health`: each battery's history in a few lines of text.
#pragma once

#include <vector>

#include "core/text.h"
#include "health/ledger_entry.h"

namespace ohm {

// One block per battery with samples; a line that names the file when there is none.
Text HealthSummary(const std::vector<BatteryHistory>& batteries, TextView ledger_path);

}  // namespace ohm
