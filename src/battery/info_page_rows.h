// Which rows the battery information page shows. With a battery it has a row
// per property; without one, 22 empty rows would say nothing, so it has a row
// that says so and, when the system tells it, one with the power source.
#pragma once

#include <cstddef>
#include <cstdint>

#include "battery/battery_devices.h"
#include "core/text.h"

namespace ohm {

// Row ids are property ids; a row's title is string 1200 + id. The row
// without a battery is titled "No battery found." (1460).
inline constexpr std::int32_t kNoBatteryRow = 260;
inline constexpr std::int32_t kPowerStateRow = 4;

bool InfoRowShown(std::int32_t property_id, std::size_t batteries, AcState ac);
// The value of the power-state row when there is no battery ("AC Power");
// empty when the power source is not known.
Text NoBatteryPowerText(AcState ac);
// What the page says of itself with no battery, for the status bar and the
// tray tip: "No battery found." and the power source.
Text NoBatterySummary(AcState ac);

}  // namespace ohm
