/*
 * Reads sysfs power-supply trees through SysfsBatteryDevices and checks the battery records, AC
 * state and snapshots that come out. Trees are either fixtures from the source folder or scratch
 * folders written for one case. ListDevices yields paths, Read turns a path into a BatteryRecord,
 * and ReadMachineSnapshot and RefreshBatterySet do both for the whole machine. A listing also
 * leaves behind its look at the AC supply, which the reads after it share, so the order of calls
 * matters in some tests. Others count file and folder opens to hold down the cost of a refresh.
 */
#include "battery/sysfs_battery_devices.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "battery/battery_set.h"
#include "battery/info_format.h"
#include "battery/machine_snapshot.h"
#include "platform/fake/fake_platform.h"
#include "tests/test_paths.h"

namespace ohm {
namespace {

// The joined string is a temporary that lives until the end of the full expression, so its c_str()
// is valid throughout the SourcePath call.
Text FixtureRoot(const char* tree) { return test::SourcePath((std::string("tests/fixtures/sysfs/") + tree).c_str()); }

// Takes either kind of separator; a path without one is returned whole, and one that ends in a
// separator gives an empty text.
Text LastComponent(const Text& path) {
  const std::size_t slash = path.find_last_of(u"/\\");
  return slash == Text::npos ? path : path.substr(slash + 1);
}

// The field has a fixed size and no terminator, so all its bytes are taken, including trailing
// spaces and zeros.
std::string ChemistryOf(const BatteryRecord& r) { return std::string(r.Chemistry, sizeof r.Chemistry); }

// The driver fields that a fixture battery should produce.
struct Expected {
  // The supply's folder name, compared with the last component of the listed path.
  const char16_t* entry;
  std::uint32_t capabilities;
  std::string chemistry;
  std::uint32_t designed, full, capacity, alert1, cycles, power_state, voltage;
  std::int32_t rate;
  std::uint16_t year;
  std::uint8_t month, day;
  // In 100 ns units like the other file times; 0 when the driver gives no valid calendar date,
  // even if year, month and day hold numbers.
  std::uint64_t manufacture_date;
  std::uint32_t estimated_time, temperature;
  Text name, manufacturer, serial;
  int percent = -1;  // the reported percentage, -1 for none
};

// The second alert and the critical bias are not part of Expected because they must be 0 for every
// fixture.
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
  // The percentage counts only when the record says it has one; otherwise -1 stands for none,
  // matching the default in Expected.
  EXPECT_EQ(r.HasReportedPercent ? r.ReportedPercent : -1, e.percent);
}

// Built by count, since a literal of zeros would be cut at its first zero and give an empty
// string.
const std::string kNoChemistry(4, '\0');

// Each tree is read twice: through a listing, then battery by battery on a fresh source. The
// listing may name more entries than can be read, so listed and batteries are separate.
TEST(BatterySysfs, FixtureTreesReadAsTheBatteryClassReports) {
  struct Tree {
    const char* name;
    std::vector<const char16_t*> listed;
    std::vector<Expected> batteries;
  };
  // Derived values can be traced by hand. In one_discharging, 30,780 mWh at 9,250 mW last 30,780 *
  // 3,600 / 9,250 = 11,979 seconds, and 30,780 of 51,300 mWh is 60 %. Temperatures are tenths of a
  // kelvin with 0 °C at 2,731, so -4.8 °C is 2,683. The charge battery in two_batteries draws 1.2
  // A * 12.3 V = 14,760 mW, and its impossible 29 February keeps its parts but yields no date.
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
        // Charge in µAh at the design 11.4 V, not the present 12.3 V; 1.2 A,
        // reported negative, at the present voltage; 29 February of a common year.
        {u"BAT1", 0, "NiMH", 50160, 45600, 22800, 2280, 300,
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
      // A listed peripheral such as hidpp_battery_0 is refused here and does not use up an
      // expected battery.
      if (!devices.Read(path, record)) continue;
      // Guards the indexing below when more entries can be read than expected.
      ASSERT_LT(read, tree.batteries.size());
      const Expected& expected = tree.batteries[read++];
      SCOPED_TRACE(ToUtf8(expected.entry));
      EXPECT_EQ(LastComponent(path), expected.entry);
      ExpectRecord(record, expected);
    }
    // Catches the opposite case, batteries that could not be read, which the loop would pass over
    // silently.
    EXPECT_EQ(read, tree.batteries.size());

    // A battery read without a listing before it reads the same.
    for (const Expected& expected : tree.batteries) {
      SCOPED_TRACE(ToUtf8(expected.entry) + " alone");
      // A new source for each battery, so nothing remembered from a listing or an earlier read can
      // help.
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
  // The random suffix keeps test processes that run at the same time out of each other's folders.
  const fs::path root = fs::temp_directory_path() / ("ohm-sysfs-" + std::to_string(std::random_device{}()));
  fs::remove_all(root);
  fs::create_directories(root);
  // The test rewrites the AC supply, so it works on a copy and leaves the fixture as it is.
  fs::copy(ToUtf8(FixtureRoot("two_batteries")), root, fs::copy_options::recursive);
  // The stream is a temporary, so the file is flushed and closed before the next statement reads
  // the tree.
  const auto write = [&](const char* file, const char* bytes) { std::ofstream(root / file, std::ios::binary) << bytes; };
  SysfsBatteryDevices devices(FromUtf8(root.generic_string()));

  std::vector<Text> paths;
  // The mains supply is still online at this point; this is the look that the next read shares.
  devices.ListDevices(paths);
  ASSERT_EQ(paths.size(), 3u);
  write("AC/online", "0\n");
  // The uevent changes together with the single file, so the supply is offline whichever of the
  // two is read.
  write("AC/uevent", "POWER_SUPPLY_NAME=AC\nPOWER_SUPPLY_TYPE=Mains\nPOWER_SUPPLY_ONLINE=0\n");
  BatteryRecord listed;
  ASSERT_TRUE(devices.Read(paths[1], listed));
  // The file already says offline, so the online flag can only come from the listing.
  EXPECT_TRUE(listed.PowerState & BATTERY_POWER_ON_LINE);
  BatteryRecord later;
  ASSERT_TRUE(devices.Read(paths[1], later));
  // Reading the same battery again is no longer covered by the listing and sees the new state.
  EXPECT_FALSE(later.PowerState & BATTERY_POWER_ON_LINE);
  // The AC question has its own single use of the listing's view: the first call still answers
  // online although a read has already looked again, and the second goes to the files.
  EXPECT_EQ(devices.AcPower(), AcState::kOnline);
  EXPECT_EQ(devices.AcPower(), AcState::kOffline);

  fs::remove_all(root);
}

namespace fs = std::filesystem;

// A scratch power_supply folder, removed at the end.
class ScratchTree {
 public:
  // Clears the folder before creating it, so each tree starts empty.
  ScratchTree() : root_(fs::temp_directory_path() / ("ohm-sysfs-" + std::to_string(std::random_device{}()))) {
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  // Runs on an early return as well, so a failed ASSERT leaves no folder behind.
  ~ScratchTree() { fs::remove_all(root_); }
  // Creates the supply's folder when needed and replaces the file's contents, so a later Write to
  // the same file wins.
  void Write(const std::string& file, const std::string& bytes) const {
    fs::create_directories((root_ / file).parent_path());
    std::ofstream(root_ / file, std::ios::binary) << bytes;
  }
  void CopyFrom(const char* tree) const { fs::copy(ToUtf8(test::SourcePath(tree)), root_, fs::copy_options::recursive); }
  // Leaves the single files as the only source of the values.
  void RemoveUevents() const {
    for (const auto& entry : fs::recursive_directory_iterator(root_)) {
      if (entry.path().filename() == "uevent") fs::remove(entry.path());
    }
  }
  // The generic form uses forward slashes on every platform, so tests can append "/BAT0" to it.
  Text Root() const { return FromUtf8(root_.generic_string()); }

 private:
  fs::path root_;
};

// Compares the raw charge, current and status fields as well as the converted ones, so a
// difference that rounding to mWh or mW would hide still shows.
void ExpectSameRecord(const BatteryRecord& a, const BatteryRecord& b) {
  EXPECT_EQ(a.Capabilities, b.Capabilities);
  EXPECT_EQ(ChemistryOf(a), ChemistryOf(b));
  EXPECT_EQ(a.DesignedCapacity, b.DesignedCapacity);
  EXPECT_EQ(a.FullChargedCapacity, b.FullChargedCapacity);
  EXPECT_EQ(a.Capacity, b.Capacity);
  EXPECT_EQ(a.DefaultAlert1, b.DefaultAlert1);
  EXPECT_EQ(a.CycleCount, b.CycleCount);
  EXPECT_EQ(a.PowerState, b.PowerState);
  EXPECT_EQ(a.Voltage, b.Voltage);
  EXPECT_EQ(a.Rate, b.Rate);
  EXPECT_EQ(a.ManufactureDate.Value(), b.ManufactureDate.Value());
  EXPECT_EQ(a.Temperature, b.Temperature);
  EXPECT_EQ(TextView(a.DeviceName), TextView(b.DeviceName));
  EXPECT_EQ(TextView(a.ManufactureName), TextView(b.ManufactureName));
  EXPECT_EQ(TextView(a.SerialNumber), TextView(b.SerialNumber));
  EXPECT_EQ(a.ReportedPercent, b.ReportedPercent);
  EXPECT_EQ(a.ChargeLimitPercent, b.ChargeLimitPercent);
  EXPECT_EQ(a.ChargeNowMicroAh, b.ChargeNowMicroAh);
  EXPECT_EQ(a.ChargeFullMicroAh, b.ChargeFullMicroAh);
  EXPECT_EQ(a.ChargeDesignMicroAh, b.ChargeDesignMicroAh);
  EXPECT_EQ(a.ChargeAlarmMicroAh, b.ChargeAlarmMicroAh);
  EXPECT_EQ(a.CurrentMicroA, b.CurrentMicroA);
  EXPECT_EQ(a.Status, b.Status);
  EXPECT_EQ(a.StatusInferred, b.StatusInferred);
  EXPECT_EQ(a.RateDirectionUnknown, b.RateDirectionUnknown);
}

void ExpectSameSnapshot(const MachineSnapshot& a, const MachineSnapshot& b) {
  EXPECT_EQ(a.Ac, b.Ac);
  // Equal ids come first, as the loop pairs the batteries by index; on a mismatch the ASSERT
  // leaves this helper.
  ASSERT_EQ(a.Ids, b.Ids);
  for (std::size_t i = 0; i < a.Batteries.size(); ++i) ExpectSameRecord(a.Batteries[i], b.Batteries[i]);
  ASSERT_EQ(a.Peripherals.size(), b.Peripherals.size());
  for (std::size_t i = 0; i < a.Peripherals.size(); ++i) {
    EXPECT_EQ(a.Peripherals[i].Id, b.Peripherals[i].Id);
    EXPECT_EQ(a.Peripherals[i].Name, b.Peripherals[i].Name);
    EXPECT_EQ(a.Peripherals[i].Level, b.Peripherals[i].Level);
    EXPECT_EQ(a.Peripherals[i].Percent, b.Peripherals[i].Percent);
    EXPECT_EQ(a.Peripherals[i].PowerState, b.Peripherals[i].PowerState);
  }
}

// Each tree holds uevent files beside its single files, as the kernel does:
// one read of the uevent gives what the single files give.
TEST(BatterySysfs, UeventReadsAsTheSingleFiles) {
  // The same scratch tree is read with its uevent files and again after they are removed, each
  // time by a new source, so neither result can come from what the other remembered.
  for (const char* tree : {"tests/fixtures/sysfs/two_batteries", "tests/fixtures/sysfs-real/asus-c300-chromebook",
                           "tests/fixtures/sysfs-real/dell-xps15-9560-notcharging",
                           "tests/fixtures/sysfs-real/dell-xps13-ucsi-usbc",
                           "tests/fixtures/sysfs-real/logitech-m560-hidpp"}) {
    SCOPED_TRACE(tree);
    ScratchTree scratch;
    scratch.CopyFrom(tree);
    FakeClock clock;
    SysfsBatteryDevices with_uevent(scratch.Root());
    MachineSnapshot from_uevent;
    ReadMachineSnapshot(with_uevent, clock, from_uevent);
    scratch.RemoveUevents();
    SysfsBatteryDevices without(scratch.Root());
    MachineSnapshot from_files;
    ReadMachineSnapshot(without, clock, from_files);
    ExpectSameSnapshot(from_uevent, from_files);
    // Equal records alone would not show that the uevent was used; fewer file opens do.
    EXPECT_LT(with_uevent.FileOpens(), without.FileOpens());
  }
}

// One snapshot of the two-battery tree lists the folder once and reads each
// supply's uevent once; single files only for what drivers keep outside it
// (the alarm, the charge threshold).
TEST(BatterySysfs, ASnapshotReadsEachSupplyOnce) {
  FakeClock clock;
  SysfsBatteryDevices devices(FixtureRoot("two_batteries"));
  MachineSnapshot snapshot;
  ReadMachineSnapshot(devices, clock, snapshot);
  ASSERT_EQ(snapshot.Batteries.size(), 2u);
  // The alarm is kept outside the uevent, so this value shows that saving file opens did not lose
  // it: 200 mAh at 11.4 V is 2,280 mWh.
  EXPECT_EQ(snapshot.Batteries[1].DefaultAlert1, 2280u);
  EXPECT_LE(devices.FileOpens(), 8u);
  EXPECT_EQ(devices.FolderOpens(), 1u);

  // The counters run on over the life of the source, so the refresh is measured as a difference.
  const std::size_t files = devices.FileOpens();
  BatterySet set;
  RefreshBatterySet(set, devices, clock);
  EXPECT_LE(devices.FileOpens() - files, 8u);
  // One more than after the snapshot: the refresh lists the folder once too.
  EXPECT_EQ(devices.FolderOpens(), 2u);
}

// Readings beyond what a laptop battery can give are unknown, at the edges
// of the bounds: -40..100 °C, 0.5..60 V, 0.1..2,000 Wh, 100,000 cycles.
TEST(BatterySysfs, ImplausibleReadingsAreUnknown) {
  // The member pointer lets one loop check different fields. Files hold tenths of a degree, µV and
  // µWh, records tenths of a kelvin, mV and mWh: -400 becomes 2,731 - 400 = 2,331, and 99,000 µWh
  // is 99 mWh, just below the bound. Unknown is 0 except for the voltage, which has its own
  // marker.
  const struct {
    const char* file;
    const char* value;
    std::uint32_t BatteryRecord::*field;
    std::uint32_t expected;
  } cases[] = {
      {"temp", "-400", &BatteryRecord::Temperature, 2331},
      {"temp", "-401", &BatteryRecord::Temperature, 0},
      {"temp", "1000", &BatteryRecord::Temperature, 3731},
      {"temp", "1001", &BatteryRecord::Temperature, 0},
      {"temp", "2147483647", &BatteryRecord::Temperature, 0},
      {"voltage_now", "500000", &BatteryRecord::Voltage, 500},
      {"voltage_now", "499999", &BatteryRecord::Voltage, BATTERY_UNKNOWN_VOLTAGE},
      {"voltage_now", "60000000", &BatteryRecord::Voltage, 60000},
      {"voltage_now", "60000001", &BatteryRecord::Voltage, BATTERY_UNKNOWN_VOLTAGE},
      {"energy_full_design", "100000", &BatteryRecord::DesignedCapacity, 100},
      {"energy_full_design", "99000", &BatteryRecord::DesignedCapacity, 0},
      {"energy_full_design", "2000000000", &BatteryRecord::DesignedCapacity, 2000000},
      {"energy_full_design", "2000001000", &BatteryRecord::DesignedCapacity, 0},
      {"energy_full", "99000", &BatteryRecord::FullChargedCapacity, 0},
      {"energy_full", "2000001000", &BatteryRecord::FullChargedCapacity, 0},
      {"cycle_count", "100000", &BatteryRecord::CycleCount, 100000},
      {"cycle_count", "100001", &BatteryRecord::CycleCount, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.value);
    ScratchTree scratch;
    // A complete, plausible battery, so that the value under test is the sole reason for a field
    // to be unknown.
    for (const auto& [file, value] : std::initializer_list<std::pair<const char*, const char*>>{
             {"type", "Battery"}, {"status", "Discharging"}, {"energy_full_design", "50000000"},
             {"energy_full", "45000000"}, {"energy_now", "20000000"}, {"voltage_now", "12000000"}}) {
      scratch.Write(std::string("BAT0/") + file, std::string(value) + "\n");
    }
    // Written last, so it replaces the plausible value or adds a file that the base set lacks.
    scratch.Write(std::string("BAT0/") + c.file, std::string(c.value) + "\n");
    SysfsBatteryDevices devices(scratch.Root());
    BatteryRecord record;
    ASSERT_TRUE(devices.Read(scratch.Root() + u"/BAT0", record));
    EXPECT_EQ(record.*c.field, c.expected);
  }
  // A charge battery's µAh go with its energy figure.
  ScratchTree scratch;
  // 5,000 µAh at 10 V is 50 mWh, under the 100 mWh bound, so the design charge is dropped along
  // with the design energy. The full charge stands on its own: 4,000,000 µAh at 10 V is 40,000
  // mWh.
  scratch.Write("BAT0/uevent",
                "POWER_SUPPLY_TYPE=Battery\nPOWER_SUPPLY_VOLTAGE_MIN_DESIGN=10000000\n"
                "POWER_SUPPLY_CHARGE_FULL_DESIGN=5000\nPOWER_SUPPLY_CHARGE_FULL=4000000\nPOWER_SUPPLY_CHARGE_NOW=2000000\n");
  SysfsBatteryDevices devices(scratch.Root());
  BatteryRecord record;
  ASSERT_TRUE(devices.Read(scratch.Root() + u"/BAT0", record));
  EXPECT_EQ(record.DesignedCapacity, 0u);
  EXPECT_EQ(record.ChargeDesignMicroAh, 0u);
  EXPECT_EQ(record.FullChargedCapacity, 40000u);
}

// A charge battery's energy is its charge at the design voltage (the least
// one, else the most), the present voltage only without either.
TEST(BatterySysfs, ChargeTurnsIntoEnergyAtTheDesignVoltage) {
  // The design charge is 900 mAh throughout: at 10.8 V it gives 9,720 mWh, at 12.6 V 11,340 and at
  // 12 V 10,800. A design voltage of 0 counts as missing, so the last case falls to the present
  // voltage.
  const struct {
    const char* voltages;
    std::uint32_t design_mwh;
  } cases[] = {
      {"POWER_SUPPLY_VOLTAGE_MIN_DESIGN=10800000\nPOWER_SUPPLY_VOLTAGE_MAX_DESIGN=12600000\n"
       "POWER_SUPPLY_VOLTAGE_NOW=12000000\n", 9720},
      {"POWER_SUPPLY_VOLTAGE_MAX_DESIGN=12600000\nPOWER_SUPPLY_VOLTAGE_NOW=12000000\n", 11340},
      {"POWER_SUPPLY_VOLTAGE_MIN_DESIGN=0\nPOWER_SUPPLY_VOLTAGE_NOW=12000000\n", 10800},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.voltages);
    ScratchTree scratch;
    scratch.Write("BAT0/uevent", std::string("POWER_SUPPLY_TYPE=Battery\nPOWER_SUPPLY_STATUS=Discharging\n") +
                                     c.voltages +
                                     "POWER_SUPPLY_CHARGE_FULL_DESIGN=900000\nPOWER_SUPPLY_CHARGE_FULL=800000\n"
                                     "POWER_SUPPLY_CHARGE_NOW=400000\n");
    SysfsBatteryDevices devices(scratch.Root());
    BatteryRecord record;
    ASSERT_TRUE(devices.Read(scratch.Root() + u"/BAT0", record));
    EXPECT_EQ(record.DesignedCapacity, c.design_mwh);
    // The driver's own µAh stay as read, whichever voltage made the energy.
    EXPECT_EQ(record.ChargeDesignMicroAh, 900000u);
    EXPECT_EQ(record.ChargeNowMicroAh, 400000u);
    EXPECT_TRUE(record.ChargeBased);
  }
}

// The status file is the state, whatever the percentage; only without one
// (or with Unknown) is a state inferred: off AC it drains, on AC with no
// current it rests. A rate's direction is known from the status, a negative
// reading, or AC being off.
TEST(BatterySysfs, TheKernelsStatusIsTheState) {
  // Stands for a missing status, and in the AC column for a missing supply.
  const char* kNoFile = nullptr;
  // power_now is in µW and the rate in mW, so 5,000,000 becomes 5,000, negative when the battery
  // drains. Full with 5 W still flowing gives rate 0. With an unknown status on AC, 5 W could go
  // either way: the rate stays positive and is marked as having no known direction.
  const struct {
    const char* status;
    const char* ac_online;  // nullptr: no AC supply
    const char* power_now;
    const char* capacity;
    SourceStatus expected;
    bool inferred;
    std::int32_t rate;
    bool direction_unknown;
    ChargeState shown;
  } cases[] = {
      {"Full", "1", "5000000", "97", SourceStatus::kFull, false, 0, false, ChargeState::kFull},
      {"Not charging", "1", "0", "100", SourceStatus::kNotCharging, false, 0, false, ChargeState::kNotCharging},
      {"Charging", "1", "5000000", "50", SourceStatus::kCharging, false, 5000, false, ChargeState::kCharging},
      {"Discharging", "0", "5000000", "50", SourceStatus::kDischarging, false, -5000, false,
       ChargeState::kDischarging},
      {"Unknown", "1", "0", "50", SourceStatus::kNotCharging, true, 0, false, ChargeState::kNotCharging},
      {kNoFile, "0", "5000000", "50", SourceStatus::kDischarging, true, -5000, false, ChargeState::kDischarging},
      {"Unknown", "1", "5000000", "50", SourceStatus::kUnknown, false, 5000, true, ChargeState::kUnknown},
      {kNoFile, kNoFile, "5000000", "100", SourceStatus::kUnknown, false, 5000, true, ChargeState::kUnknown},
      {kNoFile, kNoFile, "-5000000", "50", SourceStatus::kUnknown, false, -5000, false, ChargeState::kUnknown},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.status ? c.status : "(none)") + ", AC " + (c.ac_online ? c.ac_online : "none") +
                 ", " + c.power_now);
    ScratchTree scratch;
    std::string uevent = "POWER_SUPPLY_TYPE=Battery\n";
    // Without a status the whole line is left out, which differs from a line that says Unknown.
    if (c.status != nullptr) uevent += std::string("POWER_SUPPLY_STATUS=") + c.status + "\n";
    uevent += std::string("POWER_SUPPLY_POWER_NOW=") + c.power_now + "\nPOWER_SUPPLY_CAPACITY=" + c.capacity +
              "\nPOWER_SUPPLY_ENERGY_FULL=50000000\nPOWER_SUPPLY_ENERGY_NOW=25000000\n";
    scratch.Write("BAT0/uevent", uevent);
    // The no-supply cases get no AC folder at all, which is not the same as a supply that is
    // offline.
    if (c.ac_online != nullptr) {
      scratch.Write("AC/uevent", std::string("POWER_SUPPLY_TYPE=Mains\nPOWER_SUPPLY_ONLINE=") + c.ac_online + "\n");
    }
    SysfsBatteryDevices devices(scratch.Root());
    std::vector<Text> paths;
    devices.ListDevices(paths);
    // The AC supply is not listed among the devices, so paths[0] is the battery even in the cases
    // that have one.
    ASSERT_EQ(paths.size(), 1u);
    BatteryRecord record;
    ASSERT_TRUE(devices.Read(paths[0], record));
    EXPECT_EQ(record.Status, c.expected);
    EXPECT_EQ(record.StatusInferred, c.inferred);
    EXPECT_EQ(record.Rate, c.rate);
    EXPECT_EQ(record.RateDirectionUnknown, c.direction_unknown);
    // The state shown to the user follows the status even where the percentage suggests another:
    // "Not charging" at 100 % does not turn into full.
    EXPECT_EQ(RecordChargeState(record, CapacityPercent(record)), c.shown);
  }
}

TEST(BatterySysfs, EntriesThatAreNoBatteryCannotBeRead) {
  SysfsBatteryDevices devices(FixtureRoot("two_batteries"));
  const Text root = FixtureRoot("two_batteries");
  // A mains supply, a peripheral's battery and a folder that does not exist; the second is listed
  // by ListDevices and still refused by Read.
  for (const char16_t* entry : {u"AC", u"hidpp_battery_0", u"missing"}) {
    BatteryRecord record;
    EXPECT_FALSE(devices.Read(root + u'/' + entry, record)) << ToUtf8(entry);
  }
  // A missing root folder gives an empty list, the same as a machine without batteries.
  SysfsBatteryDevices nowhere(FixtureRoot("no_such_tree"));
  std::vector<Text> paths;
  nowhere.ListDevices(paths);
  EXPECT_TRUE(paths.empty());
}

// An empty root removes the variable.
void SetSysfsRoot(const Text& root) {
#ifdef _WIN32
  // Here an empty value removes the variable by itself, so this branch needs no case of its own.
  _putenv_s("OHMBROOK_SYSFS_ROOT", ToUtf8(root).c_str());
#else
  if (root.empty()) {
    unsetenv("OHMBROOK_SYSFS_ROOT");
  } else {
    // The last argument replaces a value that is already set, which the second call in the test
    // relies on.
    setenv("OHMBROOK_SYSFS_ROOT", ToUtf8(root).c_str(), 1);
  }
#endif
}

// Switches the root between two refreshes of the same set: the count must drop from 2 to 1, so the
// variable cannot be read just once per process.
TEST(BatterySysfs, SystemDevicesFollowTheRootVariable) {
#if defined(_WIN32) && !OHMBROOK_TEST_HOOKS
  // Leaves the test at once, so the environment is not touched in such builds.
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
  // The environment belongs to the whole process, so the variable is removed before other tests
  // run.
  SetSysfsRoot(u"");
}

}  // namespace
}  // namespace ohm
