// Power-supply trees rebuilt from dumps that people posted from real machines,
// read through the sysfs source onto the information page. Every expected text
// was checked by hand against the posted dump and, where the post had one,
// what the peer tool printed beside it.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "battery/info_format.h"
#include "battery/info_list.h"
#include "battery/log_list.h"
#include "battery/sysfs_battery_devices.h"
#include "itemlist/list_view_model.h"
#include "platform/fake/fake_platform.h"
#include "settings/app_options.h"
#include "tests/test_paths.h"

namespace ohm {
namespace {

// The information page's property ids.
enum : std::int32_t {
  kName = 0, kMaker = 1, kSerial = 2, kState = 4, kPercent = 5, kNow = 6, kFull = 7, kDesign = 8, kVolts = 9,
  kRate = 10, kChemistry = 11, kAlarm = 12, kCycles = 15, kTemperature = 16, kToFull = 19, kChargeTotal = 20,
  kHealth = 21,
};

// (battery column 1..4, property id) -> text
using Cells = std::map<std::pair<int, std::int32_t>, Text>;

class RealTreesTest : public testing::Test {
 protected:
  void SetUp() override { SetProcessOptions(&options_); }
  void TearDown() override { SetProcessOptions(nullptr); }

  // Every non-empty value cell of the page filled from the tree.
  Cells PageOf(const char* tree) {
    SysfsBatteryDevices devices(test::SourcePath(tree));
    InfoList list;
    list.SetupInfoList(std::make_unique<ListViewModel>());
    list.InsertColumns();
    list.SetBatterySource(&devices, &platform_.clock);
    list.Populate();
    Cells cells;
    for (int i = 0; i < list.ItemCount(); ++i) {
      const auto& row = static_cast<const InfoRow&>(list.ItemAt(i));
      for (int battery = 1; battery <= kInfoBatteries; ++battery) {
        Text text = row.GetText(battery, list.WorkBuffer(0));
        if (!text.empty()) cells[{battery, row.PropertyId}] = std::move(text);
      }
    }
    return cells;
  }

  FakePlatform platform_;
  AppOptions options_;
};

void ExpectCells(const Cells& actual, const Cells& expected) {
  for (const auto& [cell, text] : expected) {
    const auto found = actual.find(cell);
    EXPECT_TRUE(found != actual.end() && found->second == text)
        << "battery " << cell.first << ", property " << cell.second << ": expected " << ToUtf8(text) << ", got "
        << (found == actual.end() ? "nothing" : ToUtf8(found->second));
  }
  for (const auto& [cell, text] : actual) {
    EXPECT_TRUE(expected.count(cell)) << "battery " << cell.first << ", property " << cell.second
                                      << ": unexpected " << ToUtf8(text);
  }
}

TEST_F(RealTreesTest, InformationPageOfEachTree) {
  const struct {
    const char* tree;
    Cells cells;
  } kTrees[] = {
      // Full on a charger with 413 mA still flowing: that current is no rate.
      // Charge in µAh turned into mWh at the design 11.4 V, not the present
      // 12.867 V; cycle count 0
      // is the driver's "not available".
      {"tests/fixtures/sysfs-real/asus-c300-chromebook",
       {{{1, kName}, u"C300-42"}, {{1, kMaker}, u"AS19IVD"}, {{1, kSerial}, u"0639"},
        {{1, kState}, u"AC Power"}, {{1, kPercent}, u"100.0%"}, {{1, kNow}, u"40,561 mWh"},
        {{1, kFull}, u"40,561 mWh"}, {{1, kDesign}, u"48,336 mWh"}, {{1, kHealth}, u"83.9%"},
        {{1, kVolts}, u"12,867 millivolts"}, {{1, kRate}, u"0 milliwatts"}, {{1, kChemistry}, u"Lithium Ion"}}},
      // Charging with thresholds and a vendor attribute; 1.873 A at 12.559 V;
      // temperature 196 is 19.6 °C; the kernel's Li-poly has no name of its own.
      // Energy at the design 11.4 V.
      // From the first read: 690 mAh to the end threshold of 100 at 1.873 A,
      // 3,685 mAh from empty.
      {"tests/fixtures/sysfs-real/dell-tlp-thresholds",
       {{{1, kName}, u"DELL 7RDGP45O"}, {{1, kMaker}, u"BYD"}, {{1, kSerial}, u"419"},
        {{1, kState}, u"Charging, AC Power"}, {{1, kPercent}, u"81.0%"}, {{1, kNow}, u"34,143 mWh"},
        {{1, kFull}, u"42,009 mWh"}, {{1, kDesign}, u"42,009 mWh"}, {{1, kHealth}, u"100.0%"},
        {{1, kVolts}, u"12,559 millivolts"}, {{1, kRate}, u"23,523 milliwatts"}, {{1, kChemistry}, u"LiP "},
        {{1, kAlarm}, u"4,195 mWh"}, {{1, kCycles}, u"5"}, {{1, kTemperature}, u"19.6 \u00B0C"},
        {{1, kToFull}, u"00:22:06"}, {{1, kChargeTotal}, u"01:58:03"}}},
      // Only an offline USB-C port: no battery, so no values.
      // No battery, and the USB-C supply offline: the page says how it is powered.
      {"tests/fixtures/sysfs-real/dell-xps13-ucsi-usbc", {{{1, kState}, u"Discharging"}}},
      // Not charging on mains at 94 % with a 1,000 µA placeholder current:
      // held, no time. A worn battery at a third of its design, whose 97.0 Wh
      // at the design 11.4 V match its label.
      {"tests/fixtures/sysfs-real/dell-xps15-9560-notcharging",
       {{{1, kName}, u"DELL GPM0365"}, {{1, kMaker}, u"SMP"}, {{1, kSerial}, u"79"},
        {{1, kState}, u"Held (not charging), AC Power"}, {{1, kPercent}, u"94.0%"}, {{1, kNow}, u"30,928 mWh"},
        {{1, kFull}, u"32,729 mWh"}, {{1, kDesign}, u"97,003 mWh"}, {{1, kHealth}, u"33.7%"},
        {{1, kVolts}, u"12,652 millivolts"}, {{1, kRate}, u"0 milliwatts"}, {{1, kChemistry}, u"Lithium Ion"}}},
      // A wireless mouse is a peripheral, not the machine's battery.
      {"tests/fixtures/sysfs-real/logitech-m560-hidpp", {}},
      // Partial dump: no status, no voltage. The percentage is the capacity
      // file's 61 like the peer's, not 50.7 from energy; health is shown as
      // measured (the peer clamps it to 100 % and prints mAh at 11.40 V).
      {"tests/fixtures/sysfs-real/thinkpad-acpi-peer",
       {{{1, kPercent}, u"61.0%"}, {{1, kNow}, u"23,600 mWh"}, {{1, kFull}, u"46,590 mWh"},
        {{1, kDesign}, u"45,280 mWh"}, {{1, kHealth}, u"102.9%"}, {{1, kRate}, u"5,156 milliwatts"}}},
      // Held at an end threshold of 95: not charging, on AC, rate 0; the
      // percentage and health match the peer's 94.5 % and 86.1 %.
      {"tests/fixtures/sysfs-real/thinkpad-x1e-threshold",
       {{{1, kName}, u"5B10V98091"}, {{1, kMaker}, u"Celxpert"}, {{1, kState}, u"Held (not charging), AC Power"},
        {{1, kPercent}, u"94.5%"}, {{1, kNow}, u"65,440 mWh"}, {{1, kFull}, u"69,240 mWh"},
        {{1, kDesign}, u"80,400 mWh"}, {{1, kHealth}, u"86.1%"}, {{1, kRate}, u"0 milliwatts"},
        {{1, kCycles}, u"326"}}},
      // Built from the same kinds of dump: a gauge above its last full charge,
      // status Unknown on an online USB-C charger, 0 V, the most negative
      // current, and beside it a battery with only a level and a keyboard.
      {"tests/fixtures/sysfs/overfull_on_usb",
       {{{1, kName}, u"Overfull Pack"}, {{1, kState}, u"AC Power"}, {{1, kPercent}, u"100.0%"},
        {{1, kNow}, u"50,000 mWh"}, {{1, kFull}, u"50,000 mWh"}, {{1, kDesign}, u"60,000 mWh"},
        {{1, kHealth}, u"83.3%"}, {{1, kTemperature}, u"25.0 \u00B0C"},
        {{2, kName}, u"Level Only"}, {{2, kState}, u"Discharging, AC Power"}}},
  };
  for (const auto& tree : kTrees) {
    SCOPED_TRACE(tree.tree);
    ExpectCells(PageOf(tree.tree), tree.cells);
  }
}

// In mAh a charge-based battery shows the driver's own µAh / 1000.
TEST_F(RealTreesTest, ChargeInMilliampHoursIsTheDriversOwn) {
  options_.ShowCapacityInmAh = 1;
  const struct {
    const char* tree;
    const char16_t *now, *full, *design;
  } kTrees[] = {
      {"tests/fixtures/sysfs-real/asus-c300-chromebook", u"3,558 mAh", u"3,558 mAh", u"4,240 mAh"},
      {"tests/fixtures/sysfs-real/dell-tlp-thresholds", u"2,995 mAh", u"3,685 mAh", u"3,685 mAh"},
      {"tests/fixtures/sysfs-real/dell-xps15-9560-notcharging", u"2,713 mAh", u"2,871 mAh", u"8,509 mAh"},
  };
  for (const auto& tree : kTrees) {
    SCOPED_TRACE(tree.tree);
    const Cells cells = PageOf(tree.tree);
    EXPECT_EQ(cells.at({1, kNow}), tree.now);
    EXPECT_EQ(cells.at({1, kFull}), tree.full);
    EXPECT_EQ(cells.at({1, kDesign}), tree.design);
    // The log page's capacity column too, without its unit.
    SysfsBatteryDevices devices(test::SourcePath(tree.tree));
    LogList log;
    log.SetupLogList(std::make_unique<ListViewModel>());
    log.SetBatterySource(&devices, &platform_.clock);
    log.AddLogEntries(0);
    ASSERT_EQ(log.ItemCount(), 1);
    Text now(tree.now);
    EXPECT_EQ(Text(log.ItemAt(0).GetText(3, log.WorkBuffer(0))), now.substr(0, now.find(u' ')));
  }
}

// The kernel's tenths of a degree Celsius are shown exactly, over the whole
// range that a battery meets.
TEST(BatteryTemperature, EverySysfsValueReadsBackExactly) {
  for (int tenths = -400; tenths <= 999; ++tenths) {
    char expected[32];
    std::snprintf(expected, sizeof expected, "%.1f \u00B0C", tenths / 10.0);
    EXPECT_EQ(ToUtf8(FormatTemperature(static_cast<std::uint32_t>(tenths + kZeroCelsiusTenthsKelvin))), expected)
        << tenths;
  }
}

// A Windows driver's tenths of a kelvin lie on a half of a tenth of a degree:
// the half goes up, whatever the sign.
TEST(BatteryTemperature, DriverValuesRoundTheirHalfUp) {
  const struct {
    std::uint32_t tenths_kelvin;
    const char16_t* text;
  } kCases[] = {
      {0, u""}, {2982, u"25.1 \u00B0C"}, {2731, u"0.0 \u00B0C"}, {2732, u"0.1 \u00B0C"},
      {2730, u"-0.1 \u00B0C"}, {2330, u"-40.1 \u00B0C"}, {1, u"-273.0 \u00B0C"},
  };
  for (const auto& c : kCases) EXPECT_EQ(FormatTemperature(c.tenths_kelvin), c.text) << c.tenths_kelvin;
}

}  // namespace
}  // namespace ohm
