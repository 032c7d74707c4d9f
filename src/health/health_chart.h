// The health chart: one self-contained HTML page with inline SVG (no script,
// no outside file) that charts each battery's full-charge and design capacity
// over the months with its forecast's trend, and a table of its figures, in
// the reader's light or dark scheme.
#pragma once

#include <string>
#include <vector>

#include "health/ledger_entry.h"

namespace ohm {

// The page in UTF-8; batteries without samples are left out; a page with no battery says so.
// Samples need not be sorted; those without a design capacity or off the calendar are passed over.
std::string HealthChartHtml(const std::vector<BatteryHistory>& batteries);

}  // namespace ohm
