// The Prometheus text exposition of a snapshot, for the textfile folders that
// node_exporter and windows_exporter read: the same families from both builds.
// UTF-8, LF line ends, base units; a value that is not known has no sample.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "battery/machine_snapshot.h"

namespace ohm {

// interval_seconds: how often the writer renews the file, so that an alert can
// tell a stale file; 0 for a single write, which states none.
std::string MachineMetrics(const MachineSnapshot& snapshot, std::uint32_t interval_seconds = 0);

// A gauge of whole numbers, one per battery of the snapshot, for a family
// that a higher layer knows (the battery history's forecast); kNoSample
// where a battery has none, and no family at all when none has one.
inline constexpr std::int64_t kNoSample = INT64_MIN;
void AppendBatteryGauge(std::string& out, const MachineSnapshot& snapshot, const char* name, const char* help,
                        std::span<const std::int64_t> values);

// Appends a label value with backslash, double quote and line feed escaped.
void AppendLabelValue(std::string& out, TextView value);

}  // namespace ohm
