/*
 * Drives the battery property list against fake devices and a fake clock, and checks both the
 * texts held by its rows and the cells that reach the view model. A test changes the fake device,
 * calls Populate to read it again, and then looks at a row. Where the model itself is examined, a
 * call that refreshes or shows the values comes in between. Estimates depend on the clock, so
 * tests that watch a battery over time move the tick before reading again. A few tests call the
 * formatting functions directly.
 */
#include "battery/info_list.h"

#include <gtest/gtest.h>

#include <cstring>

#include "battery/fake/fake_battery_devices.h"
#include "battery/info_format.h"
#include "itemlist/list_view_model.h"
#include "platform/fake/fake_platform.h"
#include "settings/app_options.h"

namespace ohm {
namespace {

// Wires a list to a model, one fake source and the test's own options. Tests may change the
// options before the first Populate, since the process holds a pointer to them and not a copy.
class InfoListTest : public testing::Test {
 protected:
  void SetUp() override {
    SetProcessOptions(&options_);
    auto model = std::make_unique<ListViewModel>();
    // The plain pointer is taken before the move, because the list owns the model from then on. It
    // is valid as long as the list keeps that model.
    model_ = model.get();
    list_.SetupInfoList(std::move(model));
    list_.InsertColumns();
    list_.SetBatterySource(&devices_, &platform_.clock);
  }
  // The options are a member of the fixture, so the process-wide pointer has to be dropped before
  // they are destroyed.
  void TearDown() override { SetProcessOptions(nullptr); }

  // The value of a property for battery 1..4.
  Text Value(std::int32_t property, int battery = 1) {
    // Looks the row up by property, not by position, because the two differ: property 21 sits in
    // row 9. Column 0 is the title, so the battery number serves as the column. The text for a
    // missing row keeps that case apart from an empty value.
    for (int i = 0; i < list_.ItemCount(); ++i) {
      const auto& row = static_cast<const InfoRow&>(list_.ItemAt(i));
      if (row.PropertyId == property) return row.GetText(battery, list_.WorkBuffer(0));
    }
    return u"<no row>";
  }

  // Adds a battery at 500 of 600 mWh with a design capacity of 500, hence 83.3 % charge and 120.0
  // % health. Tests override what they need before they populate the list.
  BatteryRecord& AddBattery(TextView path) {
    BatteryRecord& r = devices_.Add(path, 500, 600);
    r.DesignedCapacity = 500;
    r.Voltage = 12000;
    r.Rate = -1500;
    // The chemistry is four bytes with no terminator.
    std::memcpy(r.Chemistry, "LION", 4);
    std::u16string name = u"Primary";
    std::copy(name.begin(), name.end(), r.DeviceName);
    return r;
  }

  FakePlatform platform_;
  FakeBatteryDevices devices_;
  AppOptions options_;
  InfoList list_;
  ListViewModel* model_ = nullptr;
};

// The shown rows, each as "title|value of the first battery", one per line.
Text ShownRows(ListViewModel& model) {
  // Reads the cells back from the model, so it shows what was written there and not what the rows
  // hold.
  Text text;
  std::array<char16_t, 128> cell{};
  for (int row = 0; row < model.RowCount(); ++row) {
    model.GetCellText(row, 0, cell);
    text += cell.data();
    text += u'|';
    model.GetCellText(row, 1, cell);
    text += cell.data();
    text += u'\n';
  }
  return text;
}

TEST_F(InfoListTest, NoBatteryGivesARowThatSaysSoAndThePowerSource) {
  // Without a battery the power source alone fills the second row: online reads "AC Power", and
  // offline reads "Discharging" further down.
  devices_.ac = AcState::kOnline;
  list_.Populate();
  list_.Refresh(true);
  EXPECT_EQ(ShownRows(*model_), u"No battery found.|\nPower State|AC Power\n");
  EXPECT_EQ(list_.BatterySummary(), u"");  // the tray tip is then the program's name
  // A battery comes: every property row and no other; it goes: back again.
  AddBattery(u"bat0").PowerState = BATTERY_DISCHARGING;
  list_.Populate();
  list_.ShowValues();
  // The count proves that the "No battery found." row is gone, since it would add one to the
  // property rows.
  ASSERT_EQ(list_.RowCount(), kInfoProperties);
  std::array<char16_t, 128> cell{};
  model_->GetCellText(0, 0, cell);
  EXPECT_EQ(Text(cell.data()), u"Battery Name");
  model_->GetCellText(8, 0, cell);
  EXPECT_EQ(Text(cell.data()), u"Designed Capacity");
  model_->GetCellText(9, 0, cell);
  EXPECT_EQ(Text(cell.data()), u"Battery Health");
  model_->GetCellText(21, 0, cell);
  EXPECT_EQ(Text(cell.data()), u"Total time for charging the battery (Estimated)");
  // Going back to no battery must also take away the property rows.
  devices_.devices.clear();
  devices_.ac = AcState::kOffline;
  list_.Populate();
  list_.ShowValues();
  EXPECT_EQ(ShownRows(*model_), u"No battery found.|\nPower State|Discharging\n");
  // A source that does not know the power source: the one row.
  devices_.ac = AcState::kUnknown;
  list_.Populate();
  list_.ShowValues();
  EXPECT_EQ(ShownRows(*model_), u"No battery found.|\n");
}

TEST_F(InfoListTest, ValuesOfOneBattery) {
  // This method needs more than one read, which keeps the estimate empty after the single Populate
  // below.
  options_.EstimateMethod = kEstimateFromCapacityChange;
  BatteryRecord& r = AddBattery(u"bat0");
  r.PowerState = BATTERY_CHARGING | BATTERY_POWER_ON_LINE;
  r.Temperature = 2982;  // 25.05 °C, just above in binary
  r.CycleCount = 0;
  r.DefaultAlert1 = 1234567;
  list_.Populate();
  EXPECT_EQ(Value(0), u"Primary");
  EXPECT_EQ(Value(4), u"Charging, AC Power");
  EXPECT_EQ(Value(5), u"83.3%");
  EXPECT_EQ(Value(6), u"500 mWh");
  EXPECT_EQ(Value(9), u"12,000 millivolts");
  EXPECT_EQ(Value(10), u"-1,500 milliwatts");
  EXPECT_EQ(Value(11), u"Lithium Ion");
  EXPECT_EQ(Value(12), u"1,234,567 mWh");
  EXPECT_EQ(Value(13), u"");  // zero capacities are empty
  EXPECT_EQ(Value(15), u"");  // as is a zero cycle count: the driver has none
  EXPECT_EQ(Value(16), u"25.1 \u00B0C");
  // 600 / 500: a full charge above the design capacity is shown as it is, not capped at 100 %.
  EXPECT_EQ(Value(21), u"120.0%");
  EXPECT_EQ(Value(17), u"");  // no estimate right after start
  EXPECT_EQ(list_.BatterySummary(), u"83.3%  Charging, AC Power");
}

// By default the four times come from the battery's rate, from the first
// refresh on; a battery held on AC says so and has no time to full.
TEST_F(InfoListTest, EstimatesFromTheRateAndTheHeldState) {
  BatteryRecord& r = AddBattery(u"bat0");
  r.Capacity = 30000;
  r.FullChargedCapacity = 50000;
  r.PowerState = BATTERY_DISCHARGING;
  r.Rate = -10000;
  list_.Populate();
  // 30000 mWh at 10000 mW last 3 hours; the next row counts a full battery, 50000 mWh, and gives 5
  // hours.
  EXPECT_EQ(Value(17), u"03:00:00");
  EXPECT_EQ(Value(18), u"05:00:00");
  EXPECT_EQ(Value(19), u"");
  EXPECT_EQ(list_.BatterySummary(), u"60.0%  03:00:00  Discharging");

  BatteryRecord& now = devices_.devices[0].record;
  now.PowerState = BATTERY_CHARGING | BATTERY_POWER_ON_LINE;
  now.Rate = 20000;
  // 80 % of 50000 is 40000 mWh. At 20000 mW the missing 10000 take half an hour, and the whole
  // 40000 from empty take 2 hours.
  now.ChargeLimitPercent = 80;
  platform_.clock.tick += 10000;
  list_.Populate();
  EXPECT_EQ(Value(17), u"");
  EXPECT_EQ(Value(19), u"00:30:00");  // to 80 %, not to full
  EXPECT_EQ(Value(20), u"02:00:00");

  // On AC, neither charging nor discharging, and short of full: this combination is what counts as
  // held.
  now.PowerState = BATTERY_POWER_ON_LINE;
  now.Rate = 0;
  now.Capacity = 40000;
  platform_.clock.tick += 10000;
  list_.Populate();
  EXPECT_EQ(Value(4), u"Held (not charging), AC Power");
  EXPECT_EQ(Value(19), u"");
  EXPECT_EQ(Value(20), u"");
  EXPECT_EQ(list_.BatterySummary(), u"80.0%  Held (not charging), AC Power");

  // A trickle is no rate.
  now.PowerState = BATTERY_DISCHARGING;
  now.Rate = -11;
  platform_.clock.tick += 10000;
  list_.Populate();
  EXPECT_EQ(Value(17), u"");
  EXPECT_EQ(Value(18), u"");
}

// With the capacity-change method the page is as before: nothing until the
// capacity has been watched for more than 30 s, no held state.
TEST_F(InfoListTest, CapacityChangeMethodMeasuresOverTheWindow) {
  options_.EstimateMethod = kEstimateFromCapacityChange;
  BatteryRecord& r = AddBattery(u"bat0");
  r.FullChargedCapacity = 60000;
  r.PowerState = BATTERY_DISCHARGING;
  r.Rate = -10000;
  // 200 mWh in 40 s is 18000 mW, so 49800 mWh last 2:46:00 and 60000 last 3:20:00. The driver's
  // 10000 mW would give other times, so it is not used. At 60000 ms the same rate would give
  // 2:45:40 for 49700 mWh; the earlier text stays instead.
  const struct {
    std::uint32_t tick, capacity;
    const char16_t *remaining, *total;
  } kSteps[] = {
      {0, 50000, u"", u""},
      {20000, 49900, u"", u""},
      {40000, 49800, u"02:46:00", u"03:20:00"},  // 200 mWh in 40 s
      {60000, 49700, u"02:46:00", u"03:20:00"},  // carried
  };
  for (const auto& step : kSteps) {
    devices_.devices[0].record.Capacity = step.capacity;
    platform_.clock.tick = step.tick;
    list_.Populate();
    EXPECT_EQ(Value(17), step.remaining) << step.tick;
    EXPECT_EQ(Value(18), step.total) << step.tick;
  }
  devices_.devices[0].record.PowerState = BATTERY_POWER_ON_LINE;
  list_.Populate();
  EXPECT_EQ(Value(4), u"AC Power");
}

TEST_F(InfoListTest, SentinelsAndZerosGiveEmptyTexts) {
  BatteryRecord& r = AddBattery(u"bat0");
  // Unknown voltage and rate are sentinels and must not be printed as numbers. The two zero
  // capacities would otherwise be divisors for the percentages.
  r.Voltage = BATTERY_UNKNOWN_VOLTAGE;
  r.Rate = kUnknownRate;
  r.FullChargedCapacity = 0;
  r.DesignedCapacity = 0;
  list_.Populate();
  EXPECT_EQ(Value(9), u"");
  EXPECT_EQ(Value(10), u"");
  EXPECT_EQ(Value(5), u"");  // no full charge, no percentage
  EXPECT_EQ(Value(6), u"500 mWh");
  devices_.devices[0].record.FullChargedCapacity = 600;
  // With the full charge restored, the unknown current capacity alone has to empty both the value
  // and the percentage.
  devices_.devices[0].record.Capacity = BATTERY_UNKNOWN_CAPACITY;
  list_.Populate();
  EXPECT_EQ(Value(6), u"");  // nor with an unknown capacity
  EXPECT_EQ(Value(5), u"");
  EXPECT_EQ(Value(21), u"");
  EXPECT_EQ(Value(16), u"");
  EXPECT_EQ(Value(3), u"");
}

// Firmware texts: blank padding, a name given as bytes with zeros after it,
// control characters, garbage after the terminator, a buffer without one.
TEST_F(InfoListTest, DriverTextsShownWithoutPaddingOrControlCharacters) {
  struct Case {
    std::u16string raw;  // the field's units; zeros after them
    const char16_t* shown;
  };
  // Texts with zeros inside are built with an explicit length, because a plain literal would end
  // at the first zero. A null expected text stands for a field filled to its last unit.
  const Case cases[] = {
      {u"  541   ", u"541"},
      {std::u16string(u"532N\0\0\0", 7), u"532N"},
      {std::u16string(u"SMP\0garbage", 11), u"SMP"},
      {u"\tDELL\x01 Y86\x7FWG26\r\n", u"DELL Y86WG26"},
      {u"\x85 \x1B ", u""},
      {u"Li ion pack", u"Li ion pack"},
      {std::u16string(kBatteryTextChars, u'N'), nullptr},  // no terminator: the whole buffer
  };
  for (const Case& c : cases) {
    // Zeroed first, so a shorter text is followed by zeros; only the case that fills the buffer
    // has no terminator.
    BatteryRecord r{};
    std::copy(c.raw.begin(), c.raw.end(), r.DeviceName);
    std::copy(c.raw.begin(), c.raw.end(), r.ManufactureName);
    std::copy(c.raw.begin(), c.raw.end(), r.SerialNumber);
    const Text shown = c.shown ? Text(c.shown) : Text(kBatteryTextChars, u'N');
    // Properties 0, 1 and 2 are the name, manufacturer and serial number, and all three must be
    // tidied in the same way.
    for (std::int32_t property : {0, 1, 2}) EXPECT_EQ(InfoValueText(r, property), shown) << property;
  }
}

TEST_F(InfoListTest, CapacitiesInMilliampHoursAndRelativeBatteries) {
  options_.ShowCapacityInmAh = 1;
  BatteryRecord& r = AddBattery(u"bat0");
  r.Voltage = 700;
  r.Rate = 0;
  list_.Populate();
  EXPECT_EQ(Value(6), u"714 mAh");  // 500 * 1000 / 700 = 714.29
  EXPECT_EQ(Value(10), u"0 milliwatts");

  devices_.devices[0].record.Capabilities = BATTERY_CAPACITY_RELATIVE;
  // The rate loses its unit too, since relative batteries do not report milliwatts.
  devices_.devices[0].record.Rate = 5;
  list_.Populate();
  EXPECT_EQ(Value(6), u"500");  // no conversion, no unit
  EXPECT_EQ(Value(10), u"5");
}

TEST_F(InfoListTest, FormatsOfTheParts) {
  EXPECT_EQ(FormatDuration(0), u"");
  EXPECT_EQ(FormatDuration(6130), u"01:42:10");
  // Hours run on past 99 and are not turned into days.
  EXPECT_EQ(FormatDuration(400 * 3600 + 61), u"400:01:01");
  EXPECT_EQ(FormatPowerState(0), u"");
  // With all four bits set, the words still come in a fixed order.
  EXPECT_EQ(FormatPowerState(0xF), u"Critical, Charging, Discharging, AC Power");
  EXPECT_EQ(FormatPowerState(BATTERY_POWER_ON_LINE, true), u"Held (not charging), AC Power");
  // Codes match without regard to case, as "lion" shows. An unrecognised code is returned as it
  // stands, trailing blank included.
  const std::pair<const char*, const char16_t*> chemistries[] = {
      {"PbAc", u"Lead Acid"}, {"lion", u"Lithium Ion"}, {"Li-I", u"Lithium Ion"},
      {"RAM\0", u"Rechargeable Alkaline-Manganese"}, {"LiP ", u"LiP "}, {"\0\0\0\0", u""}};
  for (const auto& [code, name] : chemistries) {
    char bytes[4];
    // Copies exactly four bytes, leaving out the literal's own terminator, as a driver's field
    // would have it.
    std::memcpy(bytes, code, 4);
    EXPECT_EQ(ChemistryName(bytes), name) << code;
  }
}

TEST_F(InfoListTest, ValuesOfAGoneBatteryStayAndAFifthIsNotShown) {
  for (auto path : {u"a", u"b", u"c", u"d", u"e"}) AddBattery(path).Capacity = 300;
  devices_.devices[1].record.Capacity = 120;
  list_.Populate();
  EXPECT_EQ(Value(6, 2), u"120 mWh");
  EXPECT_EQ(Value(6, 4), u"300 mWh");
  // The summary follows the first battery: 300 of 600 is 50.0 %, whereas the first four together
  // would give 42.5 %.
  EXPECT_EQ(list_.BatterySummary(), u"50.0%");
  devices_.devices.resize(1);
  list_.Populate();
  // Battery 2 is gone from the source, yet its last value is still in the row.
  EXPECT_EQ(Value(6, 2), u"120 mWh");
}

TEST(InfoRow, AValueIsCutAt254CharactersAndAShorterOneReplacesItWhole) {
  InfoRow row(0, 0);
  std::array<char16_t, 8> unused{};
  row.SetValue(2, Text(300, u'x'));
  // SetValue counts batteries from 0 while GetText counts columns with the title as 0, so value 2
  // is read at column 3.
  EXPECT_EQ(TextView(row.GetText(3, unused)), Text(254, u'x'));
  row.SetValue(2, u"12 V");
  EXPECT_EQ(TextView(row.GetText(3, unused)), u"12 V");
  EXPECT_EQ(TextView(row.GetText(1, unused)), u"");
  // One past the last battery: the write is ignored and the matching read gives an empty text.
  row.SetValue(kInfoBatteries, u"nowhere");
  EXPECT_EQ(TextView(row.GetText(kInfoBatteries + 1, unused)), u"");
}

TEST_F(InfoListTest, SecondValueColumnShowsWhenASecondBatteryComes) {
  AddBattery(u"a");
  list_.Populate();
  list_.ShowSecondValueColumn();
  // Starts at -1, so a width of 0 has to come from the model.
  int width = -1, order = 0;
  ASSERT_TRUE(model_->GetColumn(2, width, order));
  EXPECT_EQ(width, 0);
  AddBattery(u"b");
  AddBattery(u"c");
  list_.Populate();
  list_.ShowSecondValueColumn();
  ASSERT_TRUE(model_->GetColumn(2, width, order));
  EXPECT_EQ(width, 200);
  ASSERT_TRUE(model_->GetColumn(3, width, order));
  // A third battery does not open its column; only the second value column is widened.
  EXPECT_EQ(width, 0);
}

TEST_F(InfoListTest, EveryColumnSortsByTheFixedRowOrder) {
  AddBattery(u"a");
  list_.Populate();
  list_.Refresh(true);
  for (SortCode column : {0u, 1u, 3u}) {
    list_.SortByColumn(column | kSortDescending, true);
    // The descending flag is combined with the column number. Whichever column is chosen, the rows
    // go by RowOrder, so the values in the cells play no part.
    EXPECT_EQ(static_cast<InfoRow*>(list_.ItemAtRow(0))->RowOrder, 21u);
    list_.SortByColumn(column, true);
    EXPECT_EQ(static_cast<InfoRow*>(list_.ItemAtRow(0))->RowOrder, 0u);
    EXPECT_EQ(static_cast<InfoRow*>(list_.ItemAtRow(9))->PropertyId, 21);
  }
  // The key carries property 21 with row order 0. Finding the row with order 9 shows that the
  // lookup compares the property and ignores the order.
  InfoRow key(21, 0);
  ListItem* found = list_.FindItemByKey(key);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(static_cast<InfoRow*>(found)->RowOrder, 9u);
}

}  // namespace
}  // namespace ohm

namespace ohm {
namespace {

TEST_F(InfoListTest, ARefreshWritesOnlyTheCellsThatChanged) {
  AddBattery(u"a");
  list_.Populate();
  list_.Refresh(true);
  // Taken as a baseline after the first full refresh; the checks below count only what is written
  // from here on.
  const int writes = model_->CellWrites();
  list_.Populate();
  list_.RefreshRows();
  EXPECT_EQ(model_->CellWrites(), writes);
  devices_.devices[0].record.Capacity = 450;  // "Current Capacity (in %)" and "... Value"
  list_.Populate();
  list_.RefreshRows();
  // 450 of 600 changes the amount and the percentage, so exactly two cells are written. Health
  // stays the same because it does not depend on the current charge.
  EXPECT_EQ(model_->CellWrites(), writes + 2);
  EXPECT_EQ(list_.BatterySummary(), u"75.0%");
}

}  // namespace
}  // namespace ohm
