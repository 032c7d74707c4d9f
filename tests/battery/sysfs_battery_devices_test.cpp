#include "battery/sysfs_battery_devices.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "battery/battery_set.h"
#include "platform/fake/fake_platform.h"
#include "tests/test_paths.h"

namespace ohm {
namespace {

Text FixtureRoot(const char* tree) { return test::SourcePath((std::string("tests/fixtures/sysfs/") + tree).c_str()); }

Text LastComponent(const Text& path) {
  const std::size_t slash = path.find_last_of(u"/\\");
  return slash == Text::npos ? path : path.substr(slash + 1);
}

std::string ChemistryOf(const BatteryRecord& r) { return std::string(r.Chemistry, sizeof r.Chemistry); }

// The driver fields that a fixture battery should produce.
struct Expected {
  const char16_t* entry;
  std::uint32_t capabilities;
  std::string chemistry;
  std::uint32_t designed, full, capacity, alert1, cycles, power_state, voltage;
  std::int32_t rate;
  std::uint16_t year;
  std::uint8_t month, day;
  std::uint64_t manufacture_date;
  std::uint32_t estimated_time, temperature;
  Text name, manufacturer, serial;
  int percent = -1;  // the reported percentage, -1 for none
};

void ExpectRecord(const BatteryRecord& r, const Expected& e) {
  EXPECT_EQ(r.Capabilities, e.capabilities);
  EXPECT_EQ(ChemistryOf(r), e.chemistry);
  EXPECT_EQ(r.DesignedCapacity, e.designed);
  EXPECT_EQ(r.FullChargedCapacity, e.full);
  EXPECT_EQ(r.Capacity, e.capacity);
  EXPECT_EQ(r.DefaultAlert1, e.alert1);
  EXPECT_EQ(r.DefaultAlert2, 0u);
  EXPECT_EQ(r.CriticalBias, 0u);
  EXPECT_EQ(r.CycleCount, e.cycles);
  EXPECT_EQ(r.PowerState, e.power_state);
  EXPECT_EQ(r.Voltage, e.voltage);
  EXPECT_EQ(r.Rate, e.rate);
  EXPECT_EQ(r.Year, e.year);
  EXPECT_EQ(r.Month, e.month);
  EXPECT_EQ(r.Day, e.day);
  EXPECT_EQ(r.ManufactureDate.Value(), e.manufacture_date);
  EXPECT_EQ(r.EstimatedTime, e.estimated_time);
  EXPECT_EQ(r.Temperature, e.temperature);
  EXPECT_EQ(TextView(r.DeviceName), e.name);
  EXPECT_EQ(TextView(r.ManufactureName), e.manufacturer);
  EXPECT_EQ(TextView(r.SerialNumber), e.serial);
  EXPECT_EQ(r.HasReportedPercent ? r.ReportedPercent : -1, e.percent);
}

const std::string kNoChemistry(4, '\0');

TEST(BatterySysfs, FixtureTreesReadAsTheBatteryClassReports) {
  struct Tree {
    const char* name;
    std::vector<const char16_t*> listed;
    std::vector<Expected> batteries;
  };
  const Tree trees[] = {
      {"no_battery", {}, {}},
      {"one_discharging",
       {u"BAT0"},
       {{u"BAT0", 0, "LION", 57000, 51300, 30780, 2565, 123, BATTERY_DISCHARGING, 11850, -9250, 2021, 3, 14,
         132601536000000000, 11979, 3036, u"DELTA-57", u"Ohm Cells", u"00412", 60}}},
      {"two_batteries",
       {u"BAT0", u"BAT1", u"hidpp_battery_0"},
       {// Charging on mains, energy in µWh; 25.1 W; -4.8 °C.
        {u"BAT0", 0, "LiP ", 80000, 78000, 40000, 3900, 7, BATTERY_CHARGING | BATTERY_POWER_ON_LINE, 16900, 25100, 0,
         0, 0, 0, 0, 2683, u"Main Pack", u"Ohm Cells", u"A-1", 51},
        // Charge in µAh at the present 12.3 V; 1.2 A, reported negative; 29 February of a common year.
        {u"BAT1", 0, "NiMH", 54120, 49200, 24600, 2460, 300,
         BATTERY_DISCHARGING | BATTERY_CRITICAL | BATTERY_POWER_ON_LINE, 12300, -14760, 2019, 2, 29, 0, 0, 0,
         u"Bay Pack", u"Ohm Cells", u"B-2", 50}}},
      {"broken",
       {u"BAT0", u"BAT1", u"BAT3"},
       {// Empty, non-numeric, negative and 20-digit values, an overlong name.
        {u"BAT0", 0, kNoChemistry, 0, 0, 0, 0, 0, 0, BATTERY_UNKNOWN_VOLTAGE, kUnknownRate, 2020, 13, 1, 0, 0, 0,
         Text(255, u'M'), u"\uFFFD\uFFFD broken \uFFFD", u""},
        // Charge without any voltage: relative, in percent, with no invented full or design.
        {u"BAT1", BATTERY_CAPACITY_RELATIVE, kNoChemistry, 0, 0, 50, 0, 0, BATTERY_POWER_ON_LINE,
         BATTERY_UNKNOWN_VOLTAGE, kUnknownRate, 0, 0, 0, 0, 0, 0, u"", u"", u"", 50},
        // Only a percentage and a voltage.
        {u"BAT3", BATTERY_CAPACITY_RELATIVE, "LION", 0, 0, 80, 0, 0, BATTERY_DISCHARGING, 3900, kUnknownRate, 0,
         0, 0, 0, 0, 0, u"", u"", u"", 80}}},
  };
  for (const Tree& tree : trees) {
    SCOPED_TRACE(tree.name);
    SysfsBatteryDevices devices(FixtureRoot(tree.name));
    std::vector<Text> paths;
    devices.ListDevices(paths);
    ASSERT_EQ(paths.size(), tree.listed.size());
    for (std::size_t i = 0; i < paths.size(); ++i) EXPECT_EQ(LastComponent(paths[i]), tree.listed[i]);

    std::size_t read = 0;
    for (const Text& path : paths) {
      BatteryRecord record;
      if (!devices.Read(path, record)) continue;
      ASSERT_LT(read, tree.batteries.size());
      const Expected& expected = tree.batteries[read++];
      SCOPED_TRACE(ToUtf8(expected.entry));
      EXPECT_EQ(LastComponent(path), expected.entry);
      ExpectRecord(record, expected);
    }
    EXPECT_EQ(read, tree.batteries.size());

    // A battery read without a listing before it reads the same.
    for (const Expected& expected : tree.batteries) {
      SCOPED_TRACE(ToUtf8(expected.entry) + " alone");
      SysfsBatteryDevices alone(FixtureRoot(tree.name));
      BatteryRecord record;
      ASSERT_TRUE(alone.Read(FixtureRoot(tree.name) + u'/' + expected.entry, record));
      ExpectRecord(record, expected);
    }
  }
}

// The listing's view of the AC supply serves the reads and the AC question
// right after it; a later one looks again.
TEST(BatterySysfs, OnlyTheReadsRightAfterAListingShareItsLookAtTheSupply) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("ohm-sysfs-" + std::to_string(std::random_device{}()));
  fs::remove_all(root);
  fs::create_directories(root);
  fs::copy(ToUtf8(FixtureRoot("two_batteries")), root, fs::copy_options::recursive);
  const auto write = [&](const char* file, const char* bytes) { std::ofstream(root / file, std::ios::binary) << bytes; };
  SysfsBatteryDevices devices(FromUtf8(root.generic_string()));

  std::vector<Text> paths;
  devices.ListDevices(paths);
  ASSERT_EQ(paths.size(), 3u);
  write("AC/online", "0\n");
  BatteryRecord listed;
  ASSERT_TRUE(devices.Read(paths[1], listed));
  EXPECT_TRUE(listed.PowerState & BATTERY_POWER_ON_LINE);
  BatteryRecord later;
  ASSERT_TRUE(devices.Read(paths[1], later));
  EXPECT_FALSE(later.PowerState & BATTERY_POWER_ON_LINE);
  EXPECT_EQ(devices.AcPower(), AcState::kOnline);
  EXPECT_EQ(devices.AcPower(), AcState::kOffline);

  fs::remove_all(root);
}

TEST(BatterySysfs, EntriesThatAreNoBatteryCannotBeRead) {
  SysfsBatteryDevices devices(FixtureRoot("two_batteries"));
  const Text root = FixtureRoot("two_batteries");
  for (const char16_t* entry : {u"AC", u"hidpp_battery_0", u"missing"}) {
    BatteryRecord record;
    EXPECT_FALSE(devices.Read(root + u'/' + entry, record)) << ToUtf8(entry);
  }
  SysfsBatteryDevices nowhere(FixtureRoot("no_such_tree"));
  std::vector<Text> paths;
  nowhere.ListDevices(paths);
  EXPECT_TRUE(paths.empty());
}

void SetSysfsRoot(const Text& root) {
#ifdef _WIN32
  _putenv_s("OHMBROOK_SYSFS_ROOT", ToUtf8(root).c_str());
#else
  if (root.empty()) {
    unsetenv("OHMBROOK_SYSFS_ROOT");
  } else {
    setenv("OHMBROOK_SYSFS_ROOT", ToUtf8(root).c_str(), 1);
  }
#endif
}

TEST(BatterySysfs, SystemDevicesFollowTheRootVariable) {
#if defined(_WIN32) && !OHMBROOK_TEST_HOOKS
  GTEST_SKIP() << "only test-hook builds read sysfs trees on Windows";
#endif
  FakeClock clock;
  BatterySet set;
  SetSysfsRoot(FixtureRoot("two_batteries"));
  RefreshBatterySet(set, SystemBatteryDevices(), clock);
  EXPECT_EQ(CurrentCount(set), 2u);
  SetSysfsRoot(FixtureRoot("one_discharging"));
  RefreshBatterySet(set, SystemBatteryDevices(), clock);
  EXPECT_EQ(CurrentCount(set), 1u);
  SetSysfsRoot(u"");
}

}  // namespace
}  // namespace ohm
