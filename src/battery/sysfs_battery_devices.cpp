#include "battery/sysfs_battery_devices.h"

#include <fcntl.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "battery/battery_set.h"
#include "battery/sysfs_values.h"
#include "platform/clock.h"

#ifdef _WIN32
#include <io.h>
#else
#include <dirent.h>
#include <unistd.h>
#endif

namespace ohm {

namespace {

// Paths in the system's own characters. Not std::filesystem: it brings the
// locale machinery, and its start-up cost, into every process that reads a
// battery.
#ifdef _WIN32
using Path = std::wstring;
bool IsSeparator(wchar_t c) { return c == L'/' || c == L'\\'; }
#else
using Path = std::string;
bool IsSeparator(char c) { return c == '/'; }
#endif

// One attribute's bytes. Longer values are cut: no attribute the record takes
// needs more, and a cut number no longer parses.
struct SysfsValue {
  char bytes[1024];
  std::size_t size = 0;
  std::string_view View() const { return TrimSysfsValue(std::string_view(bytes, size)); }
};

Path ToPath(TextView text) {
#ifdef _WIN32
  return Path(reinterpret_cast<const wchar_t*>(text.data()), text.size());
#else
  return ToUtf8(text);
#endif
}

Text FromPath(const Path& path) {
#ifdef _WIN32
  return Text(reinterpret_cast<const char16_t*>(path.data()), path.size());
#else
  return FromUtf8(path);
#endif
}

// The path without separators at its end ("/" stays).
Path WithoutTrailingSeparators(Path path) {
  while (path.size() > 1 && IsSeparator(path.back())) path.pop_back();
  return path;
}

// The folder that holds the entry: what comes before its last separator.
Path ParentOf(const Path& entry) {
  std::size_t end = entry.size();
  while (end > 0 && !IsSeparator(entry[end - 1])) --end;
  while (end > 1 && IsSeparator(entry[end - 1])) --end;
  return entry.substr(0, end);
}

Path Join(const Path& folder, const char* name) {
  Path path = folder;
  if (!path.empty() && !IsSeparator(path.back())) path += '/';
  for (const char* c = name; *c != '\0'; ++c) path += static_cast<Path::value_type>(*c);
  return path;
}

// The C runtime's descriptors, not streams: a stream would bring the locale
// machinery along too. Reads up to `capacity` bytes; false without the file.
bool ReadWholeFile(const Path& path, char* bytes, std::size_t capacity, std::size_t& size,
              SysfsBatteryDevices::OpenCounts& opens) {
  size = 0;
  ++opens.Files;
#ifdef _WIN32
  const int fd = ::_wopen(path.c_str(), _O_RDONLY | _O_BINARY);
#else
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
#endif
  if (fd < 0) return false;
  // A short read is the end: sysfs hands an attribute over whole in one read,
  // and a file comes short only at its end. No second read to learn it.
  bool ok = true;
  while (size < capacity) {
    const std::size_t wanted = capacity - size;
    const auto n = ::read(fd, bytes + size, static_cast<unsigned>(wanted));
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    size += static_cast<std::size_t>(n);
    if (static_cast<std::size_t>(n) < wanted) break;
  }
  ::close(fd);
  return ok;
}

bool ReadValue(const Path& folder, const char* name, SysfsValue& value, SysfsBatteryDevices::OpenCounts& opens) {
  return ReadWholeFile(Join(folder, name), value.bytes, sizeof value.bytes, value.size, opens);
}

// sysfs hands out at most a page per attribute.
constexpr std::size_t kUeventBytes = 4096;

void ReadUevent(const Path& folder, SysfsBatteryDevices::Listed& supply, SysfsBatteryDevices::OpenCounts& opens) {
  supply.Uevent.resize(kUeventBytes);
  std::size_t size = 0;
  supply.HasUevent = ReadWholeFile(Join(folder, "uevent"), supply.Uevent.data(), kUeventBytes, size, opens);
  supply.Uevent.resize(supply.HasUevent ? size : 0);
}

// Attributes that drivers add beside the supply's own properties, which the
// uevent file therefore never lists: ACPI's alarm, the charge thresholds of
// the laptop drivers' battery hooks, and the type on kernels older than 5.8.
bool LivesOutsideUevent(const char* name) {
  return std::strcmp(name, "alarm") == 0 || std::strcmp(name, "charge_control_end_threshold") == 0 ||
         std::strcmp(name, "type") == 0;
}

// A supply folder whose values are each read from the disk once: from the
// uevent text when there is one, else from single files, which are
// remembered since the record's fields share several (charge_now,
// voltage_now, current_now).
struct Folder {
  struct Remembered {
    const char* Name;
    bool Found;
    std::uint8_t Size;
    char Bytes[32];
  };
  Folder(Path where, SysfsBatteryDevices::OpenCounts& opens) : Where(std::move(where)), Opens(opens) {}
  Path Where;
  SysfsBatteryDevices::OpenCounts& Opens;
  bool HasUevent = false;
  std::string_view Uevent;
  std::array<Remembered, 16> Values;  // the first Count of them
  std::size_t Count = 0;
};

void UseUevent(Folder& folder, const SysfsBatteryDevices::Listed& supply) {
  folder.HasUevent = supply.HasUevent;
  folder.Uevent = supply.Uevent;
}

bool ReadValue(Folder& folder, const char* name, SysfsValue& value) {
  value.size = 0;
  if (folder.HasUevent) {
    std::string_view found;
    if (FindUeventValue(folder.Uevent, name, found)) {
      value.size = std::min(found.size(), sizeof value.bytes);
      std::memcpy(value.bytes, found.data(), value.size);
      return true;
    }
    if (!LivesOutsideUevent(name)) return false;
  }
  for (std::size_t i = 0; i < folder.Count; ++i) {
    const Folder::Remembered& known = folder.Values[i];
    if (std::strcmp(known.Name, name) != 0) continue;
    value.size = known.Size;
    std::memcpy(value.bytes, known.Bytes, known.Size);
    return known.Found;
  }
  const bool found = ReadValue(folder.Where, name, value, folder.Opens);
  if (folder.Count < folder.Values.size() && value.size <= sizeof(Folder::Remembered::Bytes)) {
    Folder::Remembered& known = folder.Values[folder.Count++];
    known.Name = name;
    known.Found = found;
    known.Size = static_cast<std::uint8_t>(value.size);
    std::memcpy(known.Bytes, value.bytes, value.size);
  }
  return found;
}

bool ReadInteger(Folder& folder, const char* name, std::int64_t& number) {
  SysfsValue value;
  return ReadValue(folder, name, value) && ParseSysfsInteger(value.View(), number);
}

bool ValueIs(Folder& folder, const char* name, std::string_view expected) {
  SysfsValue value;
  return ReadValue(folder, name, value) && value.View() == expected;
}

void ReadText(Folder& folder, const char* name, char16_t (&field)[kBatteryTextChars]) {
  SysfsValue value;
  if (ReadValue(folder, name, value)) CopySysfsText(value.View(), field, kBatteryTextChars);
}

// Lists the entries of the root in name order, hidden ones left out; nothing
// when it cannot be read.
void ListEntries(const Path& root, std::vector<Path>& entries, SysfsBatteryDevices::OpenCounts& opens) {
  std::vector<Path> names;
  ++opens.Folders;
#ifdef _WIN32
  _wfinddata64_t found;
  const intptr_t search = ::_wfindfirst64(Join(root, "*").c_str(), &found);
  if (search == -1) return;
  do {
    if (found.name[0] != L'.') names.emplace_back(found.name);
  } while (::_wfindnext64(search, &found) == 0);
  ::_findclose(search);
#else
  DIR* folder = ::opendir(root.empty() ? "" : root.c_str());
  if (folder == nullptr) return;
  while (const dirent* entry = ::readdir(folder)) {
    if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
  }
  ::closedir(folder);
#endif
  std::sort(names.begin(), names.end());
  Path base = root;
  if (!base.empty() && !IsSeparator(base.back())) base += '/';
  for (const Path& name : names) entries.push_back(base + name);
}

// Every entry of the root with its uevent read; the buffers of `supplies`
// are reused.
void ListSupplies(const Path& root, std::vector<SysfsBatteryDevices::Listed>& supplies,
                  SysfsBatteryDevices::OpenCounts& opens) {
  std::vector<Path> entries;
  ListEntries(root, entries, opens);
  supplies.resize(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    supplies[i].Where = FromPath(entries[i]);
    ReadUevent(entries[i], supplies[i], opens);
  }
}

// Mains, and the USB kinds (USB, USB_C, USB_PD, ...) that feed the machine
// through a charger; only while online.
bool IsAcSupplyType(std::string_view type) { return type == "Mains" || type == "USB" || type.starts_with("USB_"); }

// The AC state that a supply adds to what the ones before it said.
AcState WithAcSupply(Folder& supply, AcState state) {
  SysfsValue type;
  if (state == AcState::kOnline || !ReadValue(supply, "type", type) || !IsAcSupplyType(type.View())) return state;
  std::int64_t online = 0;
  return ReadInteger(supply, "online", online) && online != 0 ? AcState::kOnline : AcState::kOffline;
}

AcState AcStateOf(const Path& root, SysfsBatteryDevices::OpenCounts& opens) {
  std::vector<SysfsBatteryDevices::Listed> supplies;
  ListSupplies(root, supplies, opens);
  AcState state = AcState::kUnknown;
  for (const SysfsBatteryDevices::Listed& listed : supplies) {
    Folder supply{ToPath(listed.Where), opens};
    UseUevent(supply, listed);
    state = WithAcSupply(supply, state);
  }
  return state;
}

bool IsPeripheralBattery(Folder& folder) {
  return ValueIs(folder, "type", "Battery") && ValueIs(folder, "scope", "Device");
}

// A battery of the machine: peripherals (scope Device: mice, keyboards,
// headsets) report type Battery too.
bool IsSystemBattery(Folder& folder) {
  if (!ValueIs(folder, "type", "Battery")) return false;
  SysfsValue scope;
  return !ReadValue(folder, "scope", scope) || scope.View() == "System";
}

bool ToField(std::int64_t value, std::uint32_t& field) {
  if (value < 0 || value > std::numeric_limits<std::uint32_t>::max()) return false;
  field = static_cast<std::uint32_t>(value);
  return true;
}

void ReadUnsigned32(Folder& folder, const char* name, std::uint32_t& field) {
  std::int64_t number = 0;
  if (ReadInteger(folder, name, number)) ToField(number, field);
}

// Readings outside what any laptop battery gives are a driver's garbage
// (an unset register, a wrong unit), shown as unknown.
constexpr std::int64_t kMinMicroVolts = 500'000;
constexpr std::int64_t kMaxMicroVolts = 60'000'000;
constexpr std::int64_t kMinTenthsCelsius = -400;
constexpr std::int64_t kMaxTenthsCelsius = 1000;
constexpr std::uint32_t kMinCapacityMilliWh = 100;
constexpr std::uint32_t kMaxCapacityMilliWh = 2'000'000;
constexpr std::int64_t kMaxCycles = 100'000;

bool PlausibleVolts(std::int64_t micro_volts) { return micro_volts >= kMinMicroVolts && micro_volts <= kMaxMicroVolts; }

bool PlausibleCapacity(std::uint32_t milli_watt_hours) {
  return milli_watt_hours >= kMinCapacityMilliWh && milli_watt_hours <= kMaxCapacityMilliWh;
}

bool ReadPlausibleVolts(Folder& folder, const char* name, std::int64_t& micro_volts) {
  return ReadInteger(folder, name, micro_volts) && PlausibleVolts(micro_volts);
}

// A capacity attribute in µWh, or in µAh converted at `micro_volts`, as mWh;
// its µAh kept in `micro_amp_hours` when given.
void ReadCapacity(Folder& folder, const char* name, std::int64_t micro_volts, std::uint32_t& field,
                  std::uint32_t* micro_amp_hours = nullptr) {
  std::int64_t value = 0;
  if (!ReadInteger(folder, name, value) || value < 0) return;
  std::int64_t milli = 0;
  if (micro_volts == 0) {
    milli = MicroToMilli(value);
  } else if (!MicroProductToMilli(value, micro_volts, milli)) {
    return;
  }
  if (ToField(milli, field) && micro_amp_hours != nullptr) ToField(value, *micro_amp_hours);
}

bool ReadPositive(Folder& folder, const char* name, std::int64_t& value) {
  return ReadInteger(folder, name, value) && value > 0;
}

// The `capacity` file, when it holds a percentage.
bool ReadPercent(Folder& folder, std::int64_t& percent) {
  return ReadInteger(folder, "capacity", percent) && percent >= 0 && percent <= 100;
}

void SetReportedPercent(std::int64_t percent, BatteryRecord& record) {
  record.HasReportedPercent = true;
  record.ReportedPercent = static_cast<std::uint8_t>(percent);
}

// The charge pair in µAh as the driver gives it; a charge above full is full.
void ReadChargeUnits(Folder& folder, BatteryRecord& record) {
  std::int64_t now = 0;
  std::int64_t full = 0;
  if (!ReadInteger(folder, "charge_now", now) || !ReadPositive(folder, "charge_full", full) || now < 0) return;
  if (!ToField(std::min(now, full), record.ChargeNowMicroAh) || !ToField(full, record.ChargeFullMicroAh)) return;
  record.HasChargeUnits = true;
}

// The voltage that turns a charge battery's µAh into energy: its design
// voltage, which stays put, so that the design figure does not move with the
// present voltage; the present one only for a driver that gives no other.
bool ChargeVoltage(Folder& folder, std::int64_t& micro_volts) {
  return ReadPlausibleVolts(folder, "voltage_min_design", micro_volts) ||
         ReadPlausibleVolts(folder, "voltage_max_design", micro_volts) ||
         ReadPlausibleVolts(folder, "voltage_now", micro_volts);
}

void ReadCapacities(Folder& folder, BatteryRecord& record) {
  SysfsValue value;
  const bool has_energy = ReadValue(folder, "energy_now", value) || ReadValue(folder, "energy_full", value) ||
                          ReadValue(folder, "energy_full_design", value);
  const bool has_charge = !has_energy && (ReadValue(folder, "charge_now", value) ||
                                          ReadValue(folder, "charge_full", value) ||
                                          ReadValue(folder, "charge_full_design", value));
  std::int64_t volts = 0;
  const bool convertible = has_energy || (has_charge && ChargeVoltage(folder, volts));
  std::int64_t percent = 0;
  if (convertible) {
    // The µAh are kept beside, so that a view in mAh shows the driver's own.
    const auto micro = [&](std::uint32_t& field) { return has_charge ? &field : nullptr; };
    ReadCapacity(folder, has_energy ? "energy_full_design" : "charge_full_design", volts, record.DesignedCapacity,
                 micro(record.ChargeDesignMicroAh));
    ReadCapacity(folder, has_energy ? "energy_full" : "charge_full", volts, record.FullChargedCapacity,
                 micro(record.ChargeFullMicroAh));
    ReadCapacity(folder, has_energy ? "energy_now" : "charge_now", volts, record.Capacity,
                 micro(record.ChargeNowMicroAh));
    ReadCapacity(folder, "alarm", volts, record.DefaultAlert1, micro(record.ChargeAlarmMicroAh));
    if (!PlausibleCapacity(record.DesignedCapacity)) {
      record.DesignedCapacity = 0;
      record.ChargeDesignMicroAh = 0;
    }
    if (!PlausibleCapacity(record.FullChargedCapacity)) {
      record.FullChargedCapacity = 0;
      record.ChargeFullMicroAh = 0;
    }
    if (has_charge) {
      record.ChargeBased = true;
      if (record.ChargeFullMicroAh != 0) {
        ReadChargeUnits(folder, record);
        record.ChargeNowMicroAh = std::min(record.ChargeNowMicroAh, record.ChargeFullMicroAh);
      }
    }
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

// mW from power_now, or from current_now at the present voltage. The status
// gives the sign, since drivers differ in whether they report one; without a
// status only a negative reading, or the AC supply being off, tells that the
// battery drains. While the battery rests (Full, Not charging) the rate is 0:
// the small currents that drivers report there are placeholders.
void ReadRate(Folder& folder, std::uint32_t power_state, bool resting, AcState ac, BatteryRecord& record) {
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
        !(ReadPlausibleVolts(folder, "voltage_now", volts) || ReadPlausibleVolts(folder, "voltage_min_design", volts))) {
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
  } else if (milli > 0) {
    if (ac == AcState::kOffline) {
      milli = -milli;
    } else {
      record.RateDirectionUnknown = true;
    }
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

SourceStatus SourceStatusOf(std::string_view status) {
  if (status == "Charging") return SourceStatus::kCharging;
  if (status == "Discharging") return SourceStatus::kDischarging;
  if (status == "Full") return SourceStatus::kFull;
  if (status == "Not charging") return SourceStatus::kNotCharging;
  return SourceStatus::kUnknown;
}

// Where the kernel knows no state: off AC the battery drains; on AC with no
// current it rests. A current on AC could go either way and stays unknown.
void InferStatus(AcState ac, BatteryRecord& record) {
  if (record.Status != SourceStatus::kUnknown) return;
  if (ac == AcState::kOffline) {
    record.Status = SourceStatus::kDischarging;
  } else if (ac == AcState::kOnline && record.Rate == 0) {
    record.Status = SourceStatus::kNotCharging;
  } else {
    return;
  }
  record.StatusInferred = true;
}

void ReadManufactureDate(Folder& folder, BatteryRecord& record) {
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

Text TextValue(Folder& folder, const char* name) {
  SysfsValue value;
  if (!ReadValue(folder, name, value)) return Text();
  char16_t field[kBatteryTextChars];
  CopySysfsText(value.View(), field, kBatteryTextChars);
  return Text(field);
}

// The entry's own name: what follows its last separator.
Text EntryName(const Path& entry) {
  const Path path = WithoutTrailingSeparators(entry);
  std::size_t start = path.size();
  while (start > 0 && !IsSeparator(path[start - 1])) --start;
  return FromPath(path.substr(start));
}

void AddPeripheral(Folder& folder, const Path& entry, std::vector<PeripheralBattery>& peripherals) {
  if (!IsPeripheralBattery(folder)) return;
  std::int64_t present = 1;
  if (ReadInteger(folder, "present", present) && present == 0) return;
  PeripheralBattery battery;
  battery.Id = EntryName(entry);
  battery.Name = TextValue(folder, "model_name");
  battery.Manufacturer = TextValue(folder, "manufacturer");
  std::int64_t percent = 0;
  if (ReadPercent(folder, percent)) battery.Percent = static_cast<int>(percent);
  battery.Level = TextValue(folder, "capacity_level");
  SysfsValue status;
  ReadValue(folder, "status", status);
  battery.PowerState = PowerStateOf(status.View());
  peripherals.push_back(std::move(battery));
}

}  // namespace

Text SysfsBatteryDevices::DeviceId(TextView path, std::size_t index) { return EntryName(ToPath(path)); }

AcState SysfsBatteryDevices::AcPower() {
  // Asked right after a listing, the state it saw answers, once.
  if (listed_ac_fresh_) {
    listed_ac_fresh_ = false;
    return listed_ac_;
  }
  return AcStateOf(ToPath(root_), opens_);
}

void SysfsBatteryDevices::ListPeripherals(std::vector<PeripheralBattery>& peripherals) {
  // Right after a listing, the supplies it read serve; else a listing of its own.
  if (!supplies_fresh_) ListSupplies(ToPath(root_), supplies_, opens_);
  supplies_fresh_ = false;
  for (const Listed& listed : supplies_) {
    const Path entry = ToPath(listed.Where);
    Folder folder{entry, opens_};
    UseUevent(folder, listed);
    AddPeripheral(folder, entry, peripherals);
  }
}

void SysfsBatteryDevices::ListDevices(std::vector<Text>& paths) {
  ListSupplies(ToPath(root_), supplies_, opens_);
  supplies_fresh_ = true;
  // One pass over the folder finds the batteries and the AC supply's state,
  // which every battery's power state takes.
  listed_.clear();
  listed_ac_ = AcState::kUnknown;
  listed_ac_fresh_ = true;
  for (const Listed& listed : supplies_) {
    Folder supply{ToPath(listed.Where), opens_};
    UseUevent(supply, listed);
    if (IsSystemBattery(supply)) {
      paths.push_back(listed.Where);
      listed_.push_back(paths.back());
    } else {
      listed_ac_ = WithAcSupply(supply, listed_ac_);
    }
  }
}

bool SysfsBatteryDevices::Read(TextView path, BatteryRecord& record) {
  Folder folder{WithoutTrailingSeparators(ToPath(path)), opens_};
  // A battery that the listing has just seen is read on what it learnt, once;
  // any other path is looked at afresh.
  const auto listed = std::find(listed_.begin(), listed_.end(), path);
  AcState ac = listed_ac_;
  Listed own;
  const Listed* supply = nullptr;
  if (listed != listed_.end()) {
    listed_.erase(listed);
    for (const Listed& candidate : supplies_) {
      if (candidate.Where == path) supply = &candidate;
    }
  }
  if (supply != nullptr) {
    UseUevent(folder, *supply);
  } else {
    ReadUevent(folder.Where, own, opens_);
    UseUevent(folder, own);
    if (!IsSystemBattery(folder)) return false;
    ac = AcStateOf(ParentOf(folder.Where), opens_);
  }
  std::int64_t present = 1;
  if (ReadInteger(folder, "present", present) && present == 0) return false;

  SysfsValue technology;
  if (ReadValue(folder, "technology", technology)) ChemistryCode(technology.View(), record.Chemistry);
  ReadCapacities(folder, record);
  std::int64_t cycles = 0;
  if (ReadInteger(folder, "cycle_count", cycles) && cycles <= kMaxCycles) ToField(cycles, record.CycleCount);
  std::int64_t limit = 0;
  if (ReadInteger(folder, "charge_control_end_threshold", limit) && limit > 0 && limit <= 100) {
    record.ChargeLimitPercent = static_cast<std::uint8_t>(limit);
  }

  SysfsValue status;
  ReadValue(folder, "status", status);  // an empty status without the file
  record.PowerState = PowerStateOf(status.View());
  record.Status = SourceStatusOf(status.View());
  if (ValueIs(folder, "capacity_level", "Critical")) record.PowerState |= BATTERY_CRITICAL;
  if (ac == AcState::kOnline) record.PowerState |= BATTERY_POWER_ON_LINE;
  // 0 V is a driver without a reading, not an empty battery.
  std::int64_t micro_volts = 0;
  record.Voltage = BATTERY_UNKNOWN_VOLTAGE;
  if (ReadPlausibleVolts(folder, "voltage_now", micro_volts)) {
    record.Voltage = static_cast<std::uint32_t>(MicroToMilli(micro_volts));
  }
  ReadRate(folder, record.PowerState, StatusIsResting(status.View()), ac, record);
  InferStatus(ac, record);

  ReadManufactureDate(folder, record);
  ReadUnsigned32(folder, "time_to_empty_now", record.EstimatedTime);
  std::int64_t tenths_celsius = 0;
  if (ReadInteger(folder, "temp", tenths_celsius) && tenths_celsius >= kMinTenthsCelsius &&
      tenths_celsius <= kMaxTenthsCelsius) {
    record.Temperature = static_cast<std::uint32_t>(tenths_celsius + kZeroCelsiusTenthsKelvin);
  }
  ReadText(folder, "model_name", record.DeviceName);
  ReadText(folder, "manufacturer", record.ManufactureName);
  ReadText(folder, "serial_number", record.SerialNumber);
  return true;
}

}  // namespace ohm
