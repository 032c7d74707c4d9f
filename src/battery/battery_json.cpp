/*
 * Turns a machine snapshot into one JSON document. MachineJson owns the writer and passes it by
 * reference to a helper for each battery and peripheral, so the order of calls is the order of the
 * output. Each key must be followed by exactly one value: where there is nothing to report the
 * helpers write null instead of dropping the key, so objects of one kind keep the same keys.
 */
#include "battery/battery_json.h"

#include "battery/battery_set.h"
#include "battery/info_format.h"
#include "res/version.h"

namespace ohm {

namespace {

void TextOrNull(JsonWriter& json, const Text& text) {
  if (text.empty()) {
    json.Null();
  } else {
    json.String(text);
  }
}

// The pages show 0 as no value; so does the document.
void PositiveOrNull(JsonWriter& json, std::uint32_t value, bool known = true) {
  // Callers pass `known` as false for a driver's unknown marker or a unit that does not fit the
  // key; either way the result is null.
  if (known && value != 0) {
    json.Integer(value);
  } else {
    json.Null();
  }
}

// Writes value in at least `width` digits, zero-padded, as %0*u would, and
// then `next` unless it is '\0'; returns the end. The C runtime's printf would
// bring its whole floating-point machinery into the Windows build.
char* PutNumber(char* out, unsigned value, int width, char next) {
  // Ten digits hold the largest 32-bit value, 4294967295. They are collected lowest first and
  // copied out backwards, so 7 at width 2 becomes "07".
  char digits[10];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  for (; width > count; --width) *out++ = '0';
  while (count > 0) *out++ = digits[--count];
  if (next != '\0') *out++ = next;
  return out;
}

void IsoTime(JsonWriter& json, FileTime time) {
  SystemTime t;
  // A time that has no calendar form still needs a value after its key, hence null.
  if (!FileTimeToSystemTime(time, t)) return json.Null();
  char text[64];
  char* end = PutNumber(text, t.Year, 4, '-');
  end = PutNumber(end, t.Month, 2, '-');
  end = PutNumber(end, t.Day, 2, 'T');
  end = PutNumber(end, t.Hour, 2, ':');
  end = PutNumber(end, t.Minute, 2, ':');
  end = PutNumber(end, t.Second, 2, 'Z');
  *end = '\0';
  json.Ascii(text);
}

void ManufactureDate(JsonWriter& json, const BatteryRecord& record) {
  // The file time only tells whether a date exists; the digits come from the record's separate
  // Year, Month and Day.
  if (record.ManufactureDate.Value() == 0) return json.Null();
  char text[32];
  char* end = PutNumber(text, record.Year, 4, '-');
  end = PutNumber(end, record.Month, 2, '-');
  end = PutNumber(end, record.Day, 2, '\0');
  *end = '\0';
  json.Ascii(text);
}

const char* BasisKey(EstimateBasis basis) {
  switch (basis) {
    case EstimateBasis::kDriverRate: return "driver_rate";
    case EstimateBasis::kSmoothedRate: return "smoothed_rate";
    case EstimateBasis::kCapacityChange: return "capacity_change";
    // Null means there is no basis to name, and the caller turns it into a JSON null.
    default: return nullptr;
  }
}

void Battery(JsonWriter& json, const Text& id, const BatteryRecord& record, const Estimate& estimate) {
  // A relative record's capacities are not in mWh, so the energy, health, rate and alert keys
  // below become null while percent is still written.
  const bool relative = IsRelative(record);
  const double percent = CapacityPercent(record);
  json.BeginObject();
  json.Key("id");
  json.String(id);
  json.Key("name");
  TextOrNull(json, DriverText(record.DeviceName));
  json.Key("manufacturer");
  TextOrNull(json, DriverText(record.ManufactureName));
  json.Key("serial");
  TextOrNull(json, DriverText(record.SerialNumber));
  json.Key("manufacture_date");
  ManufactureDate(json, record);
  json.Key("chemistry");
  TextOrNull(json, ChemistryCodeText(record.Chemistry));
  json.Key("state");
  // The kernel's own word: a state the tool inferred is no state it gave.
  json.Ascii(ChargeStateKey(record.StatusInferred ? ChargeState::kUnknown : RecordChargeState(record, percent)));
  json.Key("percent");
  if (percent < 0.0) {
    json.Null();
  } else {
    // Passed as whole tenths: 87.46 gives 874.6, which rounds to 875, meaning 87.5.
    json.Tenths(RoundHalfUp(percent * 10.0));
  }
  json.Key("energy_now_mwh");
  PositiveOrNull(json, record.Capacity, !relative && record.Capacity != BATTERY_UNKNOWN_CAPACITY);
  json.Key("energy_full_mwh");
  PositiveOrNull(json, record.FullChargedCapacity, !relative);
  json.Key("energy_design_mwh");
  PositiveOrNull(json, record.DesignedCapacity, !relative);
  json.Key("health_percent");
  if (!relative && record.DesignedCapacity != 0 && record.FullChargedCapacity != 0) {
    // The factor 1000.0 makes this floating-point, so large capacities cannot overflow 32 bits:
    // 45000 of 50000 gives 900 tenths, or 90.0. The test above keeps zero out of the divisor.
    json.Tenths(RoundHalfUp(record.FullChargedCapacity * 1000.0 / record.DesignedCapacity));
  } else {
    json.Null();
  }
  json.Key("voltage_mv");
  PositiveOrNull(json, record.Voltage, record.Voltage != BATTERY_UNKNOWN_VOLTAGE);
  json.Key("rate_mw");
  // Unlike the capacities, a rate of 0 is a real reading and is written as 0; only an unknown
  // rate, relative units or an unknown direction give null.
  if (record.Rate == kUnknownRate || relative || record.RateDirectionUnknown) {
    json.Null();
  } else {
    json.Integer(record.Rate);
  }
  json.Key("cycle_count");
  PositiveOrNull(json, record.CycleCount);
  json.Key("temperature_c");
  if (record.Temperature == 0) {
    json.Null();
  } else {
    json.Tenths(TenthsCelsius(record.Temperature));
  }
  json.Key("alert1_mwh");
  PositiveOrNull(json, record.DefaultAlert1, !relative);
  json.Key("alert2_mwh");
  PositiveOrNull(json, record.DefaultAlert2, !relative);
  json.Key("charge_limit_percent");
  PositiveOrNull(json, record.ChargeLimitPercent);
  json.Key("time_to_empty_s");
  PositiveOrNull(json, estimate.TimeToEmptySeconds);
  json.Key("time_to_full_s");
  PositiveOrNull(json, estimate.TimeToFullSeconds);
  json.Key("estimate_basis");
  const char* basis = BasisKey(estimate.Basis);
  if (basis == nullptr) {
    json.Null();
  } else {
    json.Ascii(basis);
  }
  json.EndObject();
}

void Peripheral(JsonWriter& json, const PeripheralBattery& device) {
  json.BeginObject();
  json.Key("id");
  json.String(device.Id);
  json.Key("name");
  TextOrNull(json, device.Name);
  json.Key("manufacturer");
  TextOrNull(json, device.Manufacturer);
  json.Key("percent");
  if (device.Percent < 0) {
    json.Null();
  } else {
    json.Integer(device.Percent);
  }
  json.Key("level");
  // Lowercased in a copy, because the test for "Full" below needs the driver's own spelling. Only
  // ASCII capitals and spaces change.
  Text level = device.Level;
  for (char16_t& c : level) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c == u' ') c = u'_';
  }
  TextOrNull(json, level);
  json.Key("state");
  const bool full = device.Percent == 100 || device.Level == u"Full";
  // The percentage serves only as a full-or-not flag here, so a device that reports no percentage
  // can still count as full through its level.
  ChargeState state = ChargeStateOf(device.PowerState, full ? 100.0 : 0.0);
  json.Ascii(ChargeStateKey(state));
  json.EndObject();
}

}  // namespace

const char* ChargeStateKey(ChargeState state) {
  switch (state) {
    case ChargeState::kCharging: return "charging";
    case ChargeState::kDischarging: return "discharging";
    case ChargeState::kFull: return "full";
    case ChargeState::kNotCharging: return "not_charging";
    default: return "unknown";
  }
}

std::string MachineJson(const MachineSnapshot& snapshot, JsonWriter::Layout layout) {
  JsonWriter json(layout);
  json.BeginObject();
  json.Key("schema");
  json.Integer(1);
  json.Key("generator");
  json.Ascii("ohmbrook " OHM_VERSION_TEXT);
  json.Key("time");
  IsoTime(json, snapshot.Time);
  json.Key("ac_online");
  // An unreported supply stays distinct from an offline one: null, not false.
  if (snapshot.Ac == AcState::kUnknown) {
    json.Null();
  } else {
    json.Bool(snapshot.Ac == AcState::kOnline);
  }
  json.Key("batteries");
  json.BeginArray();
  // The three lists run in parallel, so Ids and Estimates must have an entry for each battery.
  for (std::size_t i = 0; i < snapshot.Batteries.size(); ++i) Battery(json, snapshot.Ids[i], snapshot.Batteries[i], snapshot.Estimates[i]);
  json.EndArray();
  json.Key("devices");
  json.BeginArray();
  for (const PeripheralBattery& device : snapshot.Peripherals) Peripheral(json, device);
  json.EndArray();
  json.EndObject();
  return json.Finish();
}

}  // namespace ohm
