/*
 * Renders a machine snapshot as metrics text in the Prometheus exposition format. MachineMetrics
 * appends to one string in a fixed order: battery names, battery states, the table of numeric
 * families, peripherals, then machine-wide values. Each numeric family has a small function that
 * checks whether a battery knows the figure and returns it as a scaled integer, which one printer
 * turns into decimal text. Unknown figures give no sample, and a family without samples gives no
 * header either. Batteries, Ids and Estimates are read by the same index, so the snapshot must
 * keep them parallel.
 */
#include "battery/battery_metrics.h"

#include "battery/battery_json.h"
#include "battery/battery_set.h"
#include "battery/info_format.h"

namespace ohm {

namespace {

// A value as a whole number of 10^-Decimals units: every figure the sources
// give is exact in a few decimals, and the Windows build carries no
// floating-point printing.
struct Fixed {
  // The value is Units / 10^Decimals, so {-1250, 3} stands for -1.25.
  std::int64_t Units = 0;
  int Decimals = 0;
};

// "-1.25", "0.8", "147600": no exponent, no trailing zeros after the point.
void AppendFixed(std::string& out, Fixed value) {
  // Negating in unsigned arithmetic keeps the most negative 64-bit value defined; a plain minus
  // would overflow.
  std::uint64_t magnitude = value.Units < 0 ? 0 - static_cast<std::uint64_t>(value.Units)
                                            : static_cast<std::uint64_t>(value.Units);
  int decimals = value.Decimals;
  // Only zeros after the point go: {-1250, 3} becomes 125 with 2 decimals, while {147600, 0} keeps
  // its zeros. A zero value loses all its decimals and prints as "0".
  while (decimals > 0 && magnitude % 10 == 0) {
    magnitude /= 10;
    --decimals;
  }
  if (value.Units < 0) out += '-';
  std::uint64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  AppendDecimalBytes(out, magnitude / scale);
  if (decimals == 0) return;
  out += '.';
  std::uint64_t fraction = magnitude % scale;
  // Starting at the tenths keeps zeros right after the point: 105 with 2 decimals leaves fraction
  // 5 and scale 10, which prints "0" and then "5", giving "1.05".
  for (scale /= 10; scale > 0; scale /= 10) {
    out += static_cast<char>('0' + fraction / scale);
    fraction %= scale;
  }
}

// The help text is written unescaped, so it must hold no line feed or backslash.
void AppendHeader(std::string& out, const char* name, const char* type, const char* help) {
  out += "# HELP ";
  out += name;
  out += ' ';
  out += help;
  out += "\n# TYPE ";
  out += name;
  out += ' ';
  out += type;
  out += '\n';
}

// Only the value is escaped; the name goes out as given and must be a valid label name. The caller
// has already written the opening brace.
void AppendLabel(std::string& out, const char* name, TextView value, bool first) {
  if (!first) out += ',';
  out += name;
  out += "=\"";
  AppendLabelValue(out, value);
  out += '"';
}

// Closes the brace that the caller opened, so a sample without labels cannot end here.
void AppendSampleEnd(std::string& out, Fixed value) {
  out += "} ";
  AppendFixed(out, value);
  out += '\n';
}

// One number of one battery; false when the battery does not know it.
using BatteryValue = bool (*)(const BatteryRecord& record, const Estimate& estimate, Fixed& value);

// Sources leave a field at zero when the device gives no value, so zero yields no sample instead
// of a misleading 0.
bool Known(std::uint32_t value) { return value != 0; }

// Energies in joules: mWh x 3.6, exact in tenths.
bool Joules(const BatteryRecord& record, std::uint32_t mwh, Fixed& value) {
  // A relative record's capacities are not in mWh, so no energy follows from them.
  if (IsRelative(record) || !Known(mwh) || mwh == BATTERY_UNKNOWN_CAPACITY) return false;
  // 50000 mWh gives 1800000 tenths, printed as 180000. Widening before the multiplication matters:
  // in 32 bits the product would wrap above 119304647 mWh.
  value = {std::int64_t{mwh} * 36, 1};
  return true;
}

bool ChargeRatio(const BatteryRecord& record, const Estimate&, Fixed& value) {
  double percent = CapacityPercent(record);
  // A negative percentage means the charge is unknown.
  if (percent < 0.0) return false;
  if (percent > 100.0) percent = 100.0;
  // Hundredths of a percent are ten-thousandths of the ratio: 87.5 % becomes 8750 units and prints
  // as 0.875.
  value = {RoundHalfUp(percent * 100.0), 4};
  return true;
}

bool EnergyNow(const BatteryRecord& record, const Estimate&, Fixed& value) {
  return Joules(record, record.Capacity, value);
}

bool EnergyFull(const BatteryRecord& record, const Estimate&, Fixed& value) {
  return Joules(record, record.FullChargedCapacity, value);
}

bool EnergyDesign(const BatteryRecord& record, const Estimate&, Fixed& value) {
  return Joules(record, record.DesignedCapacity, value);
}

bool HealthRatio(const BatteryRecord& record, const Estimate&, Fixed& value) {
  if (IsRelative(record) || !Known(record.DesignedCapacity) || !Known(record.FullChargedCapacity)) return false;
  // A full charge of 45000 against a design of 50000 gives 9000 units, or 0.9. The floating-point
  // factor keeps the product from wrapping in 32 bits. Unlike the charge ratio this one is not
  // capped, so a battery that holds more than its design reads above 1.
  value = {RoundHalfUp(record.FullChargedCapacity * 10000.0 / record.DesignedCapacity), 4};
  return true;
}

// The record's rate is already negative while discharging.
bool PowerWatts(const BatteryRecord& record, const Estimate&, Fixed& value) {
  // Without a known direction the sign would be a guess, and the sign is what tells charging from
  // discharging here.
  if (record.Rate == kUnknownRate || IsRelative(record) || record.RateDirectionUnknown) return false;
  // Milliwatts as thousandths of a watt: -12500 prints as -12.5.
  value = {record.Rate, 3};
  return true;
}

bool VoltageVolts(const BatteryRecord& record, const Estimate&, Fixed& value) {
  if (!Known(record.Voltage) || record.Voltage == BATTERY_UNKNOWN_VOLTAGE) return false;
  value = {record.Voltage, 3};
  return true;
}

bool TemperatureCelsius(const BatteryRecord& record, const Estimate&, Fixed& value) {
  if (!Known(record.Temperature)) return false;
  value = {TenthsCelsius(record.Temperature), 1};
  return true;
}

// A count of 0 is what firmware without a counter reports.
bool Cycles(const BatteryRecord& record, const Estimate&, Fixed& value) {
  if (!Known(record.CycleCount)) return false;
  value = {record.CycleCount, 0};
  return true;
}

bool TimeToEmpty(const BatteryRecord&, const Estimate& estimate, Fixed& value) {
  if (!Known(estimate.TimeToEmptySeconds)) return false;
  value = {estimate.TimeToEmptySeconds, 0};
  return true;
}

bool TimeToFull(const BatteryRecord&, const Estimate& estimate, Fixed& value) {
  if (!Known(estimate.TimeToFullSeconds)) return false;
  value = {estimate.TimeToFullSeconds, 0};
  return true;
}

bool ChargeLimit(const BatteryRecord& record, const Estimate&, Fixed& value) {
  if (!Known(record.ChargeLimitPercent)) return false;
  // A limit of 80 percent is 80 hundredths and prints as 0.8.
  value = {record.ChargeLimitPercent, 2};
  return true;
}

struct BatteryFamily {
  const char* Name;
  const char* Type;
  const char* Help;
  BatteryValue Value;
};

// The rows are written in this order. A row's name states its unit, so its function must choose
// Decimals to match: a percentage needs 2 to come out as a ratio.
constexpr BatteryFamily kBatteryFamilies[] = {
    {"ohmbrook_battery_charge_ratio", "gauge", "Charge level from 0 to 1.", ChargeRatio},
    {"ohmbrook_battery_energy_joules", "gauge", "Energy stored now.", EnergyNow},
    {"ohmbrook_battery_energy_full_joules", "gauge", "Energy stored when fully charged.", EnergyFull},
    {"ohmbrook_battery_energy_full_design_joules", "gauge", "Energy stored when fully charged, as designed.",
     EnergyDesign},
    {"ohmbrook_battery_health_ratio", "gauge", "Full charge energy divided by the design energy.", HealthRatio},
    {"ohmbrook_battery_power_watts", "gauge", "Power into the battery, negative while discharging.", PowerWatts},
    {"ohmbrook_battery_voltage_volts", "gauge", "Voltage now.", VoltageVolts},
    {"ohmbrook_battery_temperature_celsius", "gauge", "Temperature.", TemperatureCelsius},
    {"ohmbrook_battery_cycles_total", "counter", "Charge cycles counted by the battery.", Cycles},
    {"ohmbrook_battery_time_to_empty_seconds", "gauge", "Estimated time until empty while discharging.",
     TimeToEmpty},
    {"ohmbrook_battery_time_to_full_seconds", "gauge",
     "Estimated time until full, or until the charge limit, while charging.", TimeToFull},
    {"ohmbrook_battery_charge_limit_ratio", "gauge", "Charge level at which charging stops, from 0 to 1.",
     ChargeLimit},
};

// The header waits for the first battery that knows the value. All of a family's samples follow it
// directly, as the format wants them grouped, which is why the loop over families is outside the
// one over batteries.
void AppendBatteryFamily(std::string& out, const MachineSnapshot& snapshot, const BatteryFamily& family) {
  bool header = false;
  Fixed value;
  for (std::size_t i = 0; i < snapshot.Batteries.size(); ++i) {
    if (!family.Value(snapshot.Batteries[i], snapshot.Estimates[i], value)) continue;
    if (!header) AppendHeader(out, family.Name, family.Type, family.Help);
    header = true;
    out += family.Name;
    out += '{';
    AppendLabel(out, "battery", snapshot.Ids[i], true);
    AppendSampleEnd(out, value);
  }
}

// The descriptive texts sit on this one sample per battery; the numeric families carry only the
// "battery" label, by which a query can join the two.
void AppendInfo(std::string& out, const MachineSnapshot& snapshot) {
  if (snapshot.Batteries.empty()) return;
  AppendHeader(out, "ohmbrook_battery_info", "gauge", "A battery's names; always 1.");
  for (std::size_t i = 0; i < snapshot.Batteries.size(); ++i) {
    const BatteryRecord& record = snapshot.Batteries[i];
    out += "ohmbrook_battery_info{";
    AppendLabel(out, "battery", snapshot.Ids[i], true);
    AppendLabel(out, "name", DriverText(record.DeviceName), false);
    AppendLabel(out, "manufacturer", DriverText(record.ManufactureName), false);
    AppendLabel(out, "serial", DriverText(record.SerialNumber), false);
    AppendLabel(out, "chemistry", ChemistryCodeText(record.Chemistry), false);
    AppendSampleEnd(out, {1, 0});
  }
}

// A state absent from this list would leave a battery in it with 0 on every row.
constexpr ChargeState kStates[] = {ChargeState::kCharging, ChargeState::kDischarging, ChargeState::kFull,
                                   ChargeState::kNotCharging, ChargeState::kUnknown};

void AppendStates(std::string& out, const MachineSnapshot& snapshot) {
  if (snapshot.Batteries.empty()) return;
  AppendHeader(out, "ohmbrook_battery_state", "gauge", "1 for the battery's present state, 0 for the others.");
  for (std::size_t i = 0; i < snapshot.Batteries.size(); ++i) {
    const BatteryRecord& record = snapshot.Batteries[i];
    // As the JSON document: the kernel's own word, never an inferred state.
    const ChargeState present =
        record.StatusInferred ? ChargeState::kUnknown : RecordChargeState(record, CapacityPercent(record));
    // Every state gets a row, so a charging battery writes one 1 and four 0s, and a state that
    // ends drops to 0 instead of vanishing from the output.
    for (ChargeState state : kStates) {
      out += "ohmbrook_battery_state{";
      AppendLabel(out, "battery", snapshot.Ids[i], true);
      out += ",state=\"";
      out += ChargeStateKey(state);
      out += '"';
      AppendSampleEnd(out, {state == present ? 1 : 0, 0});
    }
  }
}

// What a peripheral is, from the words of its name; the sources give no type.
const char* PeripheralKind(const PeripheralBattery& device) {
  // The first match wins, so order matters: a name with both "keyboard" and "touchpad" counts as a
  // keyboard. Words must be in the folded form, since the name is folded before the search.
  static constexpr struct {
    const char16_t* Word;
    const char* Kind;
  } kKinds[] = {
      {u"mouse", "mouse"},       {u"trackball", "mouse"},   {u"keyboard", "keyboard"}, {u"keypad", "keyboard"},
      {u"headset", "headset"},   {u"headphone", "headset"}, {u"earbud", "headset"},    {u"controller", "gamepad"},
      {u"gamepad", "gamepad"},   {u"joystick", "gamepad"},  {u"touchpad", "touchpad"}, {u"trackpad", "touchpad"},
      {u"stylus", "pen"},
  };
  // Folding works on a copy; the "name" label keeps the device's own spelling.
  Text name = device.Name;
  for (char16_t& c : name) c = FoldAscii(c);
  for (const auto& kind : kKinds) {
    if (name.find(kind.Word) != Text::npos) return kind.Kind;
  }
  return "unknown";
}

void AppendDevices(std::string& out, const MachineSnapshot& snapshot) {
  bool header = false;
  for (const PeripheralBattery& device : snapshot.Peripherals) {
    // Here only a negative percentage means not reported; a peripheral at 0 still gets its sample.
    if (device.Percent < 0) continue;
    if (!header) {
      AppendHeader(out, "ohmbrook_device_charge_ratio", "gauge",
                   "Charge level of a peripheral's battery (mouse, keyboard...) from 0 to 1.");
    }
    header = true;
    out += "ohmbrook_device_charge_ratio{";
    AppendLabel(out, "device", device.Id, true);
    AppendLabel(out, "name", device.Name, false);
    out += ",kind=\"";
    out += PeripheralKind(device);
    out += '"';
    AppendSampleEnd(out, {device.Percent > 100 ? 100 : device.Percent, 2});
  }
}

// FILETIME of 1970-01-01, in 100 ns.
constexpr std::uint64_t kUnixEpoch = 116444736000000000ULL;

void AppendMachine(std::string& out, const MachineSnapshot& snapshot, std::uint32_t interval_seconds) {
  // These samples have no labels, so they are written out directly without braces.
  if (snapshot.Ac != AcState::kUnknown) {
    AppendHeader(out, "ohmbrook_ac_online", "gauge", "1 when the machine runs on AC power, 0 when not.");
    out += "ohmbrook_ac_online ";
    out += snapshot.Ac == AcState::kOnline ? '1' : '0';
    out += '\n';
  }
  // The test also guards the unsigned subtraction below, which would wrap for an unset or earlier
  // time.
  if (snapshot.Time.Value() > kUnixEpoch) {
    AppendHeader(out, "ohmbrook_last_update_timestamp_seconds", "gauge",
                 "When the batteries were read, in seconds since 1970.");
    out += "ohmbrook_last_update_timestamp_seconds ";
    // Ten million units of 100 ns make a second; the division drops the fraction.
    AppendDecimalBytes(out, (snapshot.Time.Value() - kUnixEpoch) / 10000000);
    out += '\n';
  }
  // Zero means there is no interval to announce.
  if (interval_seconds != 0) {
    AppendHeader(out, "ohmbrook_update_interval_seconds", "gauge", "How often the writer renews this file.");
    out += "ohmbrook_update_interval_seconds ";
    AppendDecimalBytes(out, interval_seconds);
    out += '\n';
  }
}

}  // namespace

// Writes one more family in the same form from values the caller worked out, matched to the
// batteries by position. Batteries beyond the end of a shorter span get no sample, nor do those
// marked kNoSample; a plain 0 is written.
void AppendBatteryGauge(std::string& out, const MachineSnapshot& snapshot, const char* name, const char* help,
                        std::span<const std::int64_t> values) {
  bool header = false;
  for (std::size_t i = 0; i < snapshot.Batteries.size() && i < values.size(); ++i) {
    if (values[i] == kNoSample) continue;
    if (!header) AppendHeader(out, name, "gauge", help);
    header = true;
    out += name;
    out += '{';
    AppendLabel(out, "battery", snapshot.Ids[i], true);
    AppendSampleEnd(out, Fixed{values[i], 0});
  }
}

void AppendLabelValue(std::string& out, TextView value) {
  // Going byte by byte is sound in UTF-8, because the bytes of a multi-byte character are all 0x80
  // or above and cannot be mistaken for these three. An unescaped quote or line feed would end the
  // label or the sample early.
  for (char c : ToUtf8(value)) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '"') {
      out += "\\\"";
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
}

std::string MachineMetrics(const MachineSnapshot& snapshot, std::uint32_t interval_seconds) {
  std::string out;
  // Only an estimate to spare reallocations, 3072 bytes for one battery; longer output still fits,
  // as the string grows.
  out.reserve(1024 + snapshot.Batteries.size() * 2048);
  AppendInfo(out, snapshot);
  AppendStates(out, snapshot);
  for (const BatteryFamily& family : kBatteryFamilies) AppendBatteryFamily(out, snapshot, family);
  AppendDevices(out, snapshot);
  AppendMachine(out, snapshot, interval_seconds);
  return out;
}

}  // namespace ohm
