// "/sjson FILE": the machine-readable document of the batteries, the same
// from both builds.
#pragma once

#include "battery/machine_snapshot.h"
#include "core/json_writer.h"
#include "itemlist/report_writer.h"

namespace ohm {

// Reads the system's batteries into the snapshot.
void ReadSystemSnapshot(MachineSnapshot& snapshot);

// Writes the document as UTF-8 without a byte-order mark; "" is the standard
// output.
SaveResult SaveMachineJson(TextView file_name, JsonWriter::Layout layout = JsonWriter::Layout::kIndented);

}  // namespace ohm
