// Arbitrary bytes as the value of a power-supply attribute: parsing never
// overflows, a number that parses prints back to the same digits, and text
// always ends inside its field. Then the lines of the input become the
// attributes of one battery, which reads without overflow into a record
// whose capacity never exceeds its full charge.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include <unistd.h>

#include "battery/battery_record.h"
#include "battery/sysfs_battery_devices.h"
#include "battery/sysfs_values.h"

namespace {

namespace fs = std::filesystem;

// The attributes that the reader takes numbers or words from, in the order
// that the input's lines fill them; an empty line leaves one out.
constexpr const char* kAttributes[] = {
    "current_now",   "voltage_now",  "power_now",          "status",           "energy_now",
    "energy_full",   "capacity",     "energy_full_design", "charge_now",       "charge_full",
    "charge_full_design", "voltage_min_design", "alarm",  "temp",             "cycle_count",
    "time_to_empty_now",  "manufacture_year",   "manufacture_month", "manufacture_day", "present",
};

fs::path& TreeRoot() {
  static fs::path root;
  return root;
}

const fs::path& BatteryFolder() {
  static const fs::path folder = [] {
    std::error_code error;
    TreeRoot() = fs::temp_directory_path(error) / ("ohm_sysfs_fuzz_" + std::to_string(::getpid()));
    fs::create_directories(TreeRoot() / "BAT0", error);
    std::ofstream(TreeRoot() / "BAT0" / "type") << "Battery\n";
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(TreeRoot(), ignored);
    });
    return TreeRoot() / "BAT0";
  }();
  return folder;
}

void ReadAsBattery(std::string_view raw) {
  const fs::path& folder = BatteryFolder();
  for (const char* name : kAttributes) {
    const std::size_t end = raw.find('\n');
    const std::string_view line = raw.substr(0, end);
    raw = end == std::string_view::npos ? std::string_view() : raw.substr(end + 1);
    std::error_code error;
    if (line.empty()) {
      fs::remove(folder / name, error);
    } else {
      std::ofstream(folder / name, std::ios::binary).write(line.data(), static_cast<std::streamsize>(line.size()));
    }
  }
  ohm::SysfsBatteryDevices devices(ohm::FromUtf8(folder.parent_path().native()));
  ohm::BatteryRecord record;
  if (!devices.Read(ohm::FromUtf8(folder.native()), record)) return;
  if (record.FullChargedCapacity != 0 && !(record.Capabilities & BATTERY_CAPACITY_RELATIVE) &&
      record.Capacity > record.FullChargedCapacity)
    std::abort();
  if (record.HasReportedPercent && record.ReportedPercent > 100) std::abort();
  if (record.Voltage == 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view raw(reinterpret_cast<const char*>(data), size);

  std::int64_t value = 0;
  if (ohm::ParseSysfsInteger(raw, value)) {
    // The digits without sign and leading zeros print back from the value.
    std::string_view digits = ohm::TrimSysfsValue(raw);
    const bool negative = digits.front() == '-';
    if (negative || digits.front() == '+') digits.remove_prefix(1);
    while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
    const std::string expected = (negative && digits != "0" ? "-" : "") + std::string(digits);
    if (std::to_string(value) != expected) std::abort();
    std::int64_t milli = ohm::MicroToMilli(value);
    if ((value < 0 && milli > 0) || (value > 0 && milli < 0)) std::abort();
    ohm::MicroProductToMilli(value, value, milli);
  }

  // A guard unit after the field shows any write past its end.
  char16_t field[ohm::kBatteryTextChars + 1];
  field[ohm::kBatteryTextChars] = u'G';
  ohm::CopySysfsText(ohm::TrimSysfsValue(raw), field, ohm::kBatteryTextChars);
  if (field[ohm::kBatteryTextChars - 1] != 0 || field[ohm::kBatteryTextChars] != u'G') std::abort();
  char16_t small[4];
  ohm::CopySysfsText(raw, small, 3);
  if (small[2] != 0) std::abort();

  char chemistry[4];
  ohm::ChemistryCode(raw, chemistry);

  // A value found in the bytes as uevent text lies inside them, after its key.
  std::string_view found;
  if (ohm::FindUeventValue(raw, "voltage_now", found) &&
      (found.data() < raw.data() + 25 || found.data() + found.size() > raw.data() + raw.size()))
    std::abort();

  ReadAsBattery(raw);
  return 0;
}
