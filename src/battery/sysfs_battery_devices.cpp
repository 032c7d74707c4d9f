#include "battery/sysfs_battery_devices.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string_view>
#include <system_error>

#include "battery/battery_set.h"
#include "battery/sysfs_values.h"
#include "platform/clock.h"

namespace ohm {

namespace fs = std::filesystem;

namespace {

// One attribute's bytes. Longer values are cut: no attribute the record takes
// needs more, and a cut number no longer parses.
struct SysfsValue {
  char bytes[1024];
  std::size_t size = 0;
  std::string_view View() const { return TrimSysfsValue(std::string_view(bytes, size)); }
};

fs::path ToFsPath(TextView text) {
#ifdef _WIN32
  return fs::path(std::wstring(reinterpret_cast<const wchar_t*>(text.data()), text.size()));
#else
  return fs::path(ToUtf8(text));
#endif
}

Text FromFsPath(const fs::path& path) {
#ifdef _WIN32
  const std::wstring& native = path.native();
  return Text(reinterpret_cast<const char16_t*>(native.data()), native.size());
#else
  return FromUtf8(path.native());
#endif
}

bool ReadValue(const fs::path& folder, const char* name, SysfsValue& value) {
  value.size = 0;
  std::ifstream in(folder / name, std::ios::binary);
  if (!in) return false;
  in.read(value.bytes, sizeof value.bytes);
  value.size = static_cast<std::size_t>(in.gcount());
  return !in.bad();
}

bool ReadInteger(const fs::path& folder, const char* name, std::int64_t& number) {
  SysfsValue value;
  return ReadValue(folder, name, value) && ParseSysfsInteger(value.View(), number);
}

bool ValueIs(const fs::path& folder, const char* name, std::string_view expected) {
  SysfsValue value;
  return ReadValue(folder, name, value) && value.View() == expected;
}

void ReadText(const fs::path& folder, const char* name, char16_t (&field)[kBatteryTextChars]) {
  SysfsValue value;
  if (ReadValue(folder, name, value)) CopySysfsText(value.View(), field, kBatteryTextChars);
}

// Lists the entries of the root in name order; nothing when it cannot be read.
void ListEntries(const fs::path& root, std::vector<fs::path>& entries) {
  std::error_code error;
  fs::directory_iterator it(root, error);
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    const fs::path& path = it->path();
    if (path.filename().native().starts_with(fs::path::value_type{'.'})) continue;
    entries.push_back(path);
  }
  std::sort(entries.begin(), entries.end(),
            [](const fs::path& a, const fs::path& b) { return a.filename().native() < b.filename().native(); });
}

// Mains, and the USB kinds (USB, USB_C, USB_PD, ...) that feed the machine
// through a charger; only while online.
bool IsAcSupplyType(std::string_view type) { return type == "Mains" || type == "USB" || type.starts_with("USB_"); }

bool AcOnline(const fs::path& root) {
  std::vector<fs::path> entries;
  ListEntries(root, entries);
  for (const fs::path& entry : entries) {
    SysfsValue type;
    std::int64_t online = 0;
    if (ReadValue(entry, "type", type) && IsAcSupplyType(type.View()) && ReadInteger(entry, "online", online) &&
        online != 0) {
      return true;
    }
  }
  return false;
}

// A battery of the machine: peripherals (scope Device: mice, keyboards,
// headsets) report type Battery too.
bool IsSystemBattery(const fs::path& folder) {
  if (!ValueIs(folder, "type", "Battery")) return false;
  SysfsValue scope;
  return !ReadValue(folder, "scope", scope) || scope.View() == "System";
}

bool ToField(std::int64_t value, std::uint32_t& field) {
  if (value < 0 || value > std::numeric_limits<std::uint32_t>::max()) return false;
  field = static_cast<std::uint32_t>(value);
  return true;
}

void ReadUnsigned32(const fs::path& folder, const char* name, std::uint32_t& field) {
  std::int64_t number = 0;
  if (ReadInteger(folder, name, number)) ToField(number, field);
}

// A capacity attribute in µWh, or in µAh converted at `micro_volts`, as mWh.
void ReadCapacity(const fs::path& folder, const char* name, std::int64_t micro_volts, std::uint32_t& field) {
  std::int64_t value = 0;
  if (!ReadInteger(folder, name, value) || value < 0) return;
  std::int64_t milli = 0;
  if (micro_volts == 0) {
    milli = MicroToMilli(value);
  } else if (!MicroProductToMilli(value, micro_volts, milli)) {
    return;
  }
  ToField(milli, field);
}

bool ReadPositive(const fs::path& folder, const char* name, std::int64_t& value) {
  return ReadInteger(folder, name, value) && value > 0;
}

// The `capacity` file, when it holds a percentage.
bool ReadPercent(const fs::path& folder, std::int64_t& percent) {
  return ReadInteger(folder, "capacity", percent) && percent >= 0 && percent <= 100;
}

void SetReportedPercent(std::int64_t percent, BatteryRecord& record) {
  record.HasReportedPercent = true;
  record.ReportedPercent = static_cast<std::uint8_t>(percent);
}

// The charge pair in µAh as the driver gives it; a charge above full is full.
void ReadChargeUnits(const fs::path& folder, BatteryRecord& record) {
  std::int64_t now = 0;
  std::int64_t full = 0;
  if (!ReadInteger(folder, "charge_now", now) || !ReadPositive(folder, "charge_full", full) || now < 0) return;
  if (!ToField(std::min(now, full), record.ChargeNowMicroAh) || !ToField(full, record.ChargeFullMicroAh)) return;
  record.HasChargeUnits = true;
}

void ReadCapacities(const fs::path& folder, BatteryRecord& record) {
  SysfsValue value;
  const bool has_energy = ReadValue(folder, "energy_now", value) || ReadValue(folder, "energy_full", value) ||
                          ReadValue(folder, "energy_full_design", value);
  const bool has_charge = !has_energy && (ReadValue(folder, "charge_now", value) ||
                                          ReadValue(folder, "charge_full", value) ||
                                          ReadValue(folder, "charge_full_design", value));
  // Charge turns into energy at the present voltage, the one that the pages
  // use to turn it back into mAh, so that a value in mAh is the driver's own.
  std::int64_t volts = 0;
  const bool convertible = has_energy || (has_charge && (ReadPositive(folder, "voltage_now", volts) ||
                                                         ReadPositive(folder, "voltage_min_design", volts)));
  std::int64_t percent = 0;
  if (convertible) {
    ReadCapacity(folder, has_energy ? "energy_full_design" : "charge_full_design", volts, record.DesignedCapacity);
    ReadCapacity(folder, has_energy ? "energy_full" : "charge_full", volts, record.FullChargedCapacity);
    ReadCapacity(folder, has_energy ? "energy_now" : "charge_now", volts, record.Capacity);
    ReadCapacity(folder, "alarm", volts, record.DefaultAlert1);
    if (has_charge) ReadChargeUnits(folder, record);
    // Gauges overshoot their last full charge; more than full is full.
    if (record.FullChargedCapacity != 0 && record.Capacity > record.FullChargedCapacity) {
      record.Capacity = record.FullChargedCapacity;
    }
    if (ReadPercent(folder, percent)) SetReportedPercent(percent, record);
    return;
  }
  // No energy, or no voltage to turn charge into energy: a relative battery
  // in percent, with no capacity beyond the one it reports.
  std::int64_t now = 0;
  std::int64_t full = 0;
  if (!ReadPercent(folder, percent)) {
    if (!(ReadInteger(folder, "charge_now", now) && ReadPositive(folder, "charge_full", full) && now >= 0)) return;
    percent = RoundHalfUp(100.0 * static_cast<double>(std::min(now, full)) / static_cast<double>(full));
  }
  record.Capabilities |= BATTERY_CAPACITY_RELATIVE;
  record.Capacity = static_cast<std::uint32_t>(percent);
  SetReportedPercent(percent, record);
}

// mW from power_now, or from current_now at the present voltage; the sign
// follows the status, since drivers differ in whether they report one.
// While the battery rests (Full, Not charging) the rate is 0: the small
// currents that drivers report there are placeholders.
void ReadRate(const fs::path& folder, std::uint32_t power_state, bool resting, BatteryRecord& record) {
  record.Rate = kUnknownRate;
  if (record.Capabilities & BATTERY_CAPACITY_RELATIVE) return;
  if (resting) {
    record.Rate = 0;
    return;
  }
  std::int64_t raw = 0;
  std::int64_t milli = 0;
  if (record.HasChargeUnits && ReadInteger(folder, "current_now", raw) && raw != 0 &&
      raw != std::numeric_limits<std::int64_t>::min()) {
    ToField(raw < 0 ? -raw : raw, record.CurrentMicroA);
  }
  if (ReadInteger(folder, "power_now", raw)) {
    milli = MicroToMilli(raw);
  } else {
    std::int64_t volts = 0;
    if (!ReadInteger(folder, "current_now", raw) ||
        !(ReadPositive(folder, "voltage_now", volts) || ReadPositive(folder, "voltage_min_design", volts))) {
      return;
    }
    // The most negative value has no magnitude of its own type; no battery draws it.
    if (raw == std::numeric_limits<std::int64_t>::min()) return;
    if (!MicroProductToMilli(raw < 0 ? -raw : raw, volts, milli)) return;
    if (raw < 0) milli = -milli;
  }
  if (milli < -std::numeric_limits<std::int32_t>::max() || milli > std::numeric_limits<std::int32_t>::max()) return;
  if (power_state & BATTERY_DISCHARGING) {
    milli = milli < 0 ? milli : -milli;
  } else if (power_state & BATTERY_CHARGING) {
    milli = milli < 0 ? -milli : milli;
  }
  record.Rate = static_cast<std::int32_t>(milli);
}

// Full and Not charging: the battery rests on AC power.
bool StatusIsResting(std::string_view status) { return status == "Full" || status == "Not charging"; }

std::uint32_t PowerStateOf(std::string_view status) {
  if (status == "Charging") return BATTERY_CHARGING | BATTERY_POWER_ON_LINE;
  if (status == "Discharging") return BATTERY_DISCHARGING;
  if (StatusIsResting(status)) return BATTERY_POWER_ON_LINE;
  return 0;  // Unknown and the like: only an online AC supply tells
}

void ReadManufactureDate(const fs::path& folder, BatteryRecord& record) {
  std::int64_t year = 0;
  std::int64_t month = 0;
  std::int64_t day = 0;
  if (!ReadInteger(folder, "manufacture_year", year) || !ReadInteger(folder, "manufacture_month", month) ||
      !ReadInteger(folder, "manufacture_day", day)) {
    return;
  }
  if (year < 1 || year > 0xFFFF || month < 1 || month > 0xFF || day < 1 || day > 0xFF) return;
  record.Year = static_cast<std::uint16_t>(year);
  record.Month = static_cast<std::uint8_t>(month);
  record.Day = static_cast<std::uint8_t>(day);
  SystemTime date;
  date.Year = record.Year;
  date.Month = record.Month;
  date.Day = record.Day;
  FileTime time;
  if (SystemTimeToFileTime(date, time)) record.ManufactureDate = time;
}

}  // namespace

void SysfsBatteryDevices::ListDevices(std::vector<Text>& paths) {
  std::vector<fs::path> entries;
  ListEntries(ToFsPath(root_), entries);
  for (const fs::path& entry : entries) {
    if (IsSystemBattery(entry)) paths.push_back(FromFsPath(entry));
  }
}

bool SysfsBatteryDevices::Read(TextView path, BatteryRecord& record) {
  fs::path folder = ToFsPath(path);
  if (!folder.has_filename()) folder = folder.parent_path();
  if (!IsSystemBattery(folder)) return false;
  std::int64_t present = 1;
  if (ReadInteger(folder, "present", present) && present == 0) return false;

  SysfsValue technology;
  if (ReadValue(folder, "technology", technology)) ChemistryCode(technology.View(), record.Chemistry);
  ReadCapacities(folder, record);
  ReadUnsigned32(folder, "cycle_count", record.CycleCount);
  std::int64_t limit = 0;
  if (ReadInteger(folder, "charge_control_end_threshold", limit) && limit > 0 && limit <= 100) {
    record.ChargeLimitPercent = static_cast<std::uint8_t>(limit);
  }

  SysfsValue status;
  ReadValue(folder, "status", status);  // an empty status without the file
  record.PowerState = PowerStateOf(status.View());
  if (ValueIs(folder, "capacity_level", "Critical")) record.PowerState |= BATTERY_CRITICAL;
  if (AcOnline(folder.parent_path())) record.PowerState |= BATTERY_POWER_ON_LINE;
  // 0 V is a driver without a reading, not an empty battery.
  std::int64_t micro_volts = 0;
  record.Voltage = BATTERY_UNKNOWN_VOLTAGE;
  if (ReadInteger(folder, "voltage_now", micro_volts) && micro_volts > 0) {
    const std::int64_t milli = MicroToMilli(micro_volts);
    if (milli > 0 && milli < BATTERY_UNKNOWN_VOLTAGE) record.Voltage = static_cast<std::uint32_t>(milli);
  }
  ReadRate(folder, record.PowerState, StatusIsResting(status.View()), record);

  ReadManufactureDate(folder, record);
  ReadUnsigned32(folder, "time_to_empty_now", record.EstimatedTime);
  std::int64_t tenths_celsius = 0;
  if (ReadInteger(folder, "temp", tenths_celsius) && tenths_celsius > -std::int64_t{kZeroCelsiusTenthsKelvin} &&
      tenths_celsius <= std::int64_t{std::numeric_limits<std::uint32_t>::max()} - kZeroCelsiusTenthsKelvin) {
    record.Temperature = static_cast<std::uint32_t>(tenths_celsius + kZeroCelsiusTenthsKelvin);
  }
  ReadText(folder, "model_name", record.DeviceName);
  ReadText(folder, "manufacturer", record.ManufactureName);
  ReadText(folder, "serial_number", record.SerialNumber);
  return true;
}

}  // namespace ohm
