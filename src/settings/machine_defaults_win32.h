// What an administrator set for every user of the machine: the REG_SZ value
// MetricsFile under HKLM\Software\Ohmbrook, which the installer writes for its
// METRICSFILE property. A user whose settings file does not say otherwise
// writes the metrics there.
#pragma once

#include "settings/app_options.h"

namespace ohm {

void ReadMachineDefaults(AppOptions& defaults);

}  // namespace ohm
