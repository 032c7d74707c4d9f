// "/smetrics FILE" and "--metrics FILE": the batteries as Prometheus metrics
// for a textfile collector, the same from both builds.
#pragma once

#include <cstdint>

#include "battery/machine_snapshot.h"
#include "itemlist/report_writer.h"

namespace ohm {

// Writes the snapshot's metrics as UTF-8 without a byte-order mark; "" is the
// standard output. A file is replaced whole through a temporary name in its
// folder, so that a collector never reads half of one. interval_seconds as
// for MachineMetrics.
SaveResult SaveMetricsOf(const MachineSnapshot& snapshot, TextView file_name, std::uint32_t interval_seconds = 0);

// Reads the system's batteries and writes their metrics.
SaveResult SaveMachineMetrics(TextView file_name, std::uint32_t interval_seconds = 0);

}  // namespace ohm
