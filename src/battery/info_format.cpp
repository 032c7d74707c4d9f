/*
 * Turns raw battery readings into display texts and charge states. Zero capacities, durations and
 * temperatures and an unknown percentage come out as empty text instead of a number.
 * FormatRecordCapacity picks between a source's own charge figure and FormatCapacity, which
 * converts by voltage. RecordChargeState prefers the source's status and falls back to the
 * power-state bits in ChargeStateOf. Nothing is kept between calls, but the capacity unit follows
 * ProcessOptions() at the time of each call.
 */
#include "battery/info_format.h"

#include <algorithm>
#include <string>

#include "battery/battery_set.h"
#include "core/format.h"
#include "core/text_utils.h"
#include "lang/load_text.h"
#include "platform/number_format.h"
#include "platform/platform.h"
#include "settings/app_options.h"

namespace ohm {

namespace {
constexpr std::uint32_t kMilliwattHours = 1260;
constexpr std::uint32_t kMilliampHours = 1263;
constexpr std::uint32_t kHeldName = 1420;
constexpr std::size_t kMaxValueChars = 254;
}  // namespace

void AppendUnit(Text& text, std::uint32_t unit_id) {
  text += u' ';
  text += TrimBlanks(LoadTextView(unit_id));
}

Text FormatCapacity(std::uint32_t value, bool relative, std::uint32_t voltage) {
  Text text;
  if (ProcessOptions().ShowCapacityInmAh && !relative && voltage != 0 &&
      voltage != BATTERY_UNKNOWN_VOLTAGE) {
    // mWh over mV gives Ah, hence the factor 1000: 50000 mWh at 12500 mV is 4000 mAh. The factor
    // is a double, so the product cannot overflow 32 bits.
    value = static_cast<std::uint32_t>(RoundHalfUp(value * 1000.0 / voltage));
    // A small energy can round to nothing, as 5 mWh at 12000 mV does (0.42), and is then left
    // empty like a plain 0.
    if (value == 0) return text;
    text = FormatUnsigned(value);
    AppendUnit(text, kMilliampHours);
    return text;
  }
  if (value == 0) return text;
  text = FormatUnsigned(value);
  if (!relative) {
    AppendUnit(text, kMilliwattHours);
  }
  return text;
}

std::size_t FormatPowerStateInto(std::uint32_t power_state, bool held, std::span<char16_t> out) {
  struct Bit {
    std::uint32_t mask;
    std::uint32_t name;
  };
  // The held state is no driver bit; it leads, as the one that explains the others.
  constexpr std::uint32_t kHeld = 0x80000000;
  static constexpr Bit kBits[] = {
      {kHeld, kHeldName}, {BATTERY_CRITICAL, 1253}, {BATTERY_CHARGING, 1252},
      {BATTERY_DISCHARGING, 1251}, {BATTERY_POWER_ON_LINE, 1250}};
  // Without room for the terminator, out.size() - 1 below would wrap around.
  if (out.empty()) return 0;
  // The top bit is cleared first, so that only the `held` argument can switch the held name on.
  const std::uint32_t state = (power_state & ~kHeld) | (held ? kHeld : 0);
  std::size_t length = 0;
  const auto append = [&](TextView part) {
    // A part that would make the text 255 or longer is left out.
    if (length + part.size() >= kMaxValueChars + 1) return;
    // One unit stays reserved for the terminator, so length never exceeds out.size() - 1 and the
    // subtraction cannot wrap.
    const std::size_t n = std::min(part.size(), out.size() - 1 - length);
    std::copy_n(part.data(), n, out.data() + length);
    length += n;
  };
  for (const Bit& bit : kBits) {
    if (!(state & bit.mask)) continue;
    if (length != 0) append(u", ");
    append(LoadTextView(bit.name));
  }
  out[length] = u'\0';
  return length;
}

Text FormatPowerState(std::uint32_t power_state, bool held) {
  char16_t text[kMaxValueChars + 1];
  return Text(text, FormatPowerStateInto(power_state, held, text));
}

Text FormatDuration(std::uint32_t seconds) {
  if (seconds == 0) return Text();
  // 3725 s gives 01:02:05. Hours are not folded into days: 360000 s gives 100:00:00.
  return Format(u"%.2d:%.2d:%.2d", seconds / 3600, (seconds % 3600) / 60, seconds % 60);
}

double CapacityPercent(const BatteryRecord& record) {
  if (record.HasReportedPercent) return record.ReportedPercent;
  // Keeps the division below from a zero divisor and the unknown marker from being clamped to a
  // full battery.
  if (record.FullChargedCapacity == 0 || record.Capacity == BATTERY_UNKNOWN_CAPACITY) return kNoPercent;
  const std::uint32_t capacity = std::min(record.Capacity, record.FullChargedCapacity);
  return capacity * 100.0 / record.FullChargedCapacity;
}

Text FormatPercent(double percent) { return percent < 0.0 ? Text() : Format(u"%0.1f%%", percent); }

std::int64_t TenthsCelsius(std::uint32_t tenths_kelvin) {
  // Hundredths of a degree Celsius: 10 × T - 27315, never a whole tenth.
  const std::int64_t hundredths = std::int64_t{tenths_kelvin} * 10 - 27315;
  // Half up is floor(x / 10 + 1/2) = floor((x + 5) / 10).
  const std::int64_t shifted = hundredths + 5;
  // Integer division truncates toward zero, so a negative value is negated and rounded up to get
  // the floor. 2982 gives 2505, shifted 2510, hence 251 (25.1 °C); 2700 gives -315, shifted -310,
  // hence -31 (-3.1 °C).
  return shifted >= 0 ? shifted / 10 : -((-shifted + 9) / 10);
}

Text FormatTemperature(std::uint32_t tenths_kelvin) {
  if (tenths_kelvin == 0) return Text();
  const std::int64_t tenths = TenthsCelsius(tenths_kelvin);
  const std::int64_t magnitude = tenths < 0 ? -tenths : tenths;
  // The sign is written on its own because a whole part of 0 would lose it: -1 tenth must read
  // -0.1.
  return Format(u"%s%d.%d \u00B0C", tenths < 0 ? u"-" : u"", magnitude / 10, magnitude % 10);
}

ChargeState ChargeStateOf(std::uint32_t power_state, double percent) {
  // The order decides when several bits are set: charging wins over discharging, and external
  // power counts only when neither is set.
  if (power_state & BATTERY_CHARGING) return ChargeState::kCharging;
  if (power_state & BATTERY_DISCHARGING) return ChargeState::kDischarging;
  if (!(power_state & BATTERY_POWER_ON_LINE)) return ChargeState::kUnknown;
  // kNoPercent is negative, so an unknown level on external power reads as not charging, never as
  // full.
  return percent >= 100.0 ? ChargeState::kFull : ChargeState::kNotCharging;
}

ChargeState RecordChargeState(const BatteryRecord& record, double percent) {
  switch (record.Status) {
    case SourceStatus::kNotGiven: return ChargeStateOf(record.PowerState, percent);
    case SourceStatus::kCharging: return ChargeState::kCharging;
    case SourceStatus::kDischarging: return ChargeState::kDischarging;
    case SourceStatus::kFull: return ChargeState::kFull;
    case SourceStatus::kNotCharging: return ChargeState::kNotCharging;
    default: return ChargeState::kUnknown;
  }
}

Text FormatRecordCapacity(std::uint32_t value, std::uint32_t micro_amp_hours, const BatteryRecord& record) {
  const bool relative = IsRelative(record);
  if (!record.ChargeBased || relative || !ProcessOptions().ShowCapacityInmAh) {
    return FormatCapacity(value, relative, record.Voltage);
  }
  // Rounded as the µAh to mAh of the sysfs values, halves up.
  const std::uint32_t milli = static_cast<std::uint32_t>((std::uint64_t{micro_amp_hours} + 500) / 1000);
  if (milli == 0) return Text();
  Text text = FormatUnsigned(milli);
  AppendUnit(text, kMilliampHours);
  return text;
}

namespace {
// A code may fill all four characters with no zero after it, so the length is bounded by the array
// and not by a terminator.
Text ChemistryCharacters(const char (&chemistry)[4]) {
  std::size_t length = 0;
  while (length < 4 && chemistry[length] != '\0') ++length;
  return Ansi().Decode(std::string_view(chemistry, length));
}
}  // namespace

Text ChemistryCodeText(const char (&chemistry)[4]) {
  Text code = ChemistryCharacters(chemistry);
  while (!code.empty() && code.back() == u' ') code.pop_back();
  return code;
}

namespace {
constexpr bool IsControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }
}  // namespace

Text DriverText(const char16_t (&text)[kBatteryTextChars]) {
  std::size_t end = 0;
  while (end < kBatteryTextChars && text[end] != u'\0') ++end;
  std::size_t begin = 0;
  while (begin < end && (text[begin] == u' ' || IsControl(text[begin]))) ++begin;
  while (end > begin && (text[end - 1] == u' ' || IsControl(text[end - 1]))) --end;
  Text shown;
  shown.reserve(end - begin);
  for (std::size_t i = begin; i < end; ++i) {
    // Only the ends were trimmed above; here control characters inside the text go too, while
    // inner blanks stay.
    if (!IsControl(text[i])) shown += text[i];
  }
  return shown;
}

Text ChemistryName(const char (&chemistry)[4]) {
  struct Name {
    const char16_t* code;
    std::uint32_t text;
  };
  static constexpr Name kNames[] = {
      {u"PbAc", 1271}, {u"LION", 1272}, {u"Li-I", 1272}, {u"NiCd", 1273},
      {u"NiMH", 1274}, {u"NiZn", 1275}, {u"RAM", 1276}};
  Text code = ChemistryCharacters(chemistry);
  for (const Name& name : kNames) {
    // Letter case is ignored, and LION and Li-I share one name. A code that matches no entry falls
    // through and is returned as its own characters.
    if (EqualsNoCase(code, name.code)) return LoadText(name.text);
  }
  return code;
}

}  // namespace ohm
