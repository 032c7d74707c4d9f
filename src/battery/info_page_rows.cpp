/*
 * Decides which rows the information page shows with and without a battery, and words the power
 * source when there is none.
 */
#include "battery/info_page_rows.h"

#include "battery/battery_record.h"
#include "battery/info_format.h"
#include "lang/load_text.h"

namespace ohm {

namespace {
constexpr std::uint32_t kNoBatteryText = 1460;
}  // namespace

bool InfoRowShown(std::int32_t property_id, std::size_t batteries, AcState ac) {
  if (batteries != 0) return property_id != kNoBatteryRow;
  return property_id == kNoBatteryRow || (property_id == kPowerStateRow && ac != AcState::kUnknown);
}

Text NoBatteryPowerText(AcState ac) {
  switch (ac) {
    case AcState::kOnline: return FormatPowerState(BATTERY_POWER_ON_LINE);
    // Running without external power is worded as discharging.
    case AcState::kOffline: return FormatPowerState(BATTERY_DISCHARGING);
    default: return Text();
  }
}

Text NoBatterySummary(AcState ac) {
  Text text = LoadText(kNoBatteryText);
  const Text power = NoBatteryPowerText(ac);
  if (!power.empty()) {
    text += u' ';
    text += power;
  }
  return text;
}

}  // namespace ohm
