// The machine-readable document of a snapshot: the same keys, in the same
// order, from both builds (docs/ohmbrook.schema.json). Unknown values are null.
#pragma once

#include <string>

#include "battery/info_format.h"
#include "battery/machine_snapshot.h"
#include "core/json_writer.h"

namespace ohm {

std::string MachineJson(const MachineSnapshot& snapshot, JsonWriter::Layout layout);

// "charging", "discharging", "full", "not_charging" or "unknown".
const char* ChargeStateKey(ChargeState state);

}  // namespace ohm
