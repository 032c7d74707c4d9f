/*
 * Battery readings go from fake devices through LogList::AddLogEntries to two places: rows in a
 * list view model and, when the options ask for it, lines appended to a log file. The tests change
 * the shared options or the device records first, then add entries, and read the cells and the
 * file's bytes back. The last parts check number formatting on a single LogEntry and a machine
 * without batteries.
 */
#include "battery/log_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "battery/fake/fake_battery_devices.h"
#include "itemlist/list_view_model.h"
#include "platform/fake/fake_platform.h"
#include "platform/text_encoding.h"
#include "settings/app_options.h"

namespace ohm {
namespace {

// Holds a list wired to two batteries with different states, so that row 0 is the discharging one
// and row 1 the charging one. Tests may change options_ and the records until they call
// AddLogEntries.
class LogListTest : public testing::Test {
 protected:
  void SetUp() override {
    SetProcessOptions(&options_);
    auto model = std::make_unique<ListViewModel>();
    // The plain pointer is taken before the move, which leaves the local unique_ptr empty.
    model_ = model.get();
    list_.SetupLogList(std::move(model));
    list_.InsertColumns();
    list_.SetBatterySource(&devices_, &platform_.clock);
    // 2024-03-05 13:04:05 UTC
    platform_.clock.SetNow(133541174450000000ull);
    // 500 of 1000 gives the 50.0% that the tests look for.
    BatteryRecord& a = devices_.Add(u"a", 500, 1000);
    a.Voltage = 700;
    a.Rate = -12345;
    a.PowerState = BATTERY_DISCHARGING;
    BatteryRecord& b = devices_.Add(u"b", 900, 1000);
    b.Voltage = 12000;
    b.Rate = 2000;
    b.PowerState = BATTERY_CHARGING | BATTERY_POWER_ON_LINE;
  }
  // options_ goes away with the fixture, so the process-wide pointer to it has to be cleared
  // first.
  void TearDown() override { SetProcessOptions(nullptr); }

  // The text is built from the returned length, not from a terminator, and comes from the model,
  // so it is what the page would show.
  Text Cell(int row, int column) {
    std::array<char16_t, 256> buffer{};
    std::size_t n = model_->GetCellText(row, column, buffer);
    return Text(buffer.data(), n);
  }
  std::string LogFile() { return platform_.files.Contents(u"/logs/battery.log"); }

  FakePlatform platform_;
  FakeBatteryDevices devices_;
  AppOptions options_;
  LogList list_;
  ListViewModel* model_ = nullptr;
};

TEST_F(LogListTest, OneRowPerBatteryWithItsTexts) {
  // The offset is in units of 100 ns: 36,000,000,000 of them are 3600 seconds, which moves
  // 13:04:05 to 14:04:05.
  platform_.clock.local_offset = 36000000000ll;  // one hour east
  list_.AddLogEntries(kLogTimer);
  ASSERT_EQ(list_.RowCount(), 2);
  EXPECT_EQ(Cell(0, 0), u"2024-03-05 14:04:05");
  EXPECT_EQ(Cell(0, 1), u"Discharging");
  EXPECT_EQ(Cell(0, 2), u"50.0%");
  EXPECT_EQ(Cell(0, 3), u"500");
  EXPECT_EQ(Cell(0, 4), u"-12345");  // plain, not grouped
  EXPECT_EQ(Cell(1, 5), u"12,000");  // grouped
  EXPECT_EQ(Cell(1, 1), u"Charging, AC Power");
  EXPECT_EQ(Cell(1, 6), u"Timer");
  list_.AddLogEntries(kLogLowBattery);
  EXPECT_EQ(Cell(3, 6), u"Low Battery");
  // The stored time is UTC: another zone shows another time.
  platform_.clock.local_offset = 0;
  // No entry is added here; the existing rows format their stored time again under the new offset.
  list_.RefreshRows();
  EXPECT_EQ(Cell(0, 0), u"2024-03-05 13:04:05");
}

TEST_F(LogListTest, CapacityInMilliampHoursStillSortsByTheStoredValue) {
  options_.ShowCapacityInmAh = 1;
  list_.AddLogEntries(kLogTimer);
  // 500 * 1000 / 700 is 714.28, shown as 714, and 900 * 1000 / 12000 is 75. Sorted by the shown
  // numbers, 75 would come first, which is why the sort below tells the two apart.
  EXPECT_EQ(Cell(0, 3), u"714");  // 500 mWh at 700 mV
  EXPECT_EQ(Cell(1, 3), u"75");   // 900 mWh at 12,000 mV
  list_.SortByColumn(3, false);
  EXPECT_EQ(Cell(0, 3), u"714");  // 500 before 900
  list_.SortByColumn(1, false);   // by the displayed text
  EXPECT_EQ(Cell(0, 1), u"Charging, AC Power");
}

TEST_F(LogListTest, TabDelimitedLogFileGetsOneByteOrderMark) {
  options_.AddLogLinesToFile = 1;
  options_.LogFilename = u"/logs/battery.log";
  list_.AddLogEntries(kLogTimer);
  std::string bytes = LogFile();
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
  Text text = DecodeText(bytes, TextEncoding::Utf16Le);
  // Decoding takes off the leading mark, so one found in the text would be a stray in the middle
  // of the file.
  EXPECT_EQ(text.find(u'\xFEFF'), Text::npos);
  EXPECT_EQ(std::count(text.begin(), text.end(), u'\n'), 2);
  EXPECT_NE(text.find(u"Discharging\t50.0%\t500\t-12345\t700\tTimer\t\r\n"), Text::npos);

  list_.AddLogEntries(kLogResume);
  bytes = LogFile();
  text = DecodeText(bytes, TextEncoding::Utf16Le);
  EXPECT_EQ(std::count(text.begin(), text.end(), u'\n'), 4);
  // The search starts behind the first mark: the second append must not write another.
  EXPECT_EQ(bytes.find("\xFF\xFE", 2), std::string::npos);
  EXPECT_EQ(list_.ItemCount(), 4);
}

TEST_F(LogListTest, CommaDelimitedLogFileHasNoByteOrderMark) {
  options_.AddLogLinesToFile = 1;
  options_.LogFilename = u"/logs/battery.log";
  options_.LogFileFormat = 4;
  list_.AddLogEntries(kLogTimer);
  std::string bytes = LogFile();
  // Without this check an empty log would pass the test of its first byte.
  ASSERT_FALSE(bytes.empty());
  EXPECT_NE(bytes[0], '\xFF');
  EXPECT_NE(bytes.find("Timer"), std::string::npos);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 2);
}

TEST_F(LogListTest, AnUnwritableLogFileStillAddsTheRows) {
  options_.AddLogLinesToFile = 1;
  options_.LogFilename = u"/logs/battery.log";
  platform_.files.FailCreate(u"/logs/battery.log", 5);
  list_.AddLogEntries(kLogTimer);
  EXPECT_EQ(list_.RowCount(), 2);
  EXPECT_EQ(LogFile(), "");
  options_.LogFilename.clear();  // on, but no name: nothing written either
  // With the failure lifted, the missing name is all that can keep the file from being written.
  platform_.files.ClearFailures();
  list_.AddLogEntries(kLogTimer);
  EXPECT_EQ(list_.RowCount(), 4);
  EXPECT_EQ(LogFile(), "");
}

// Unknown values are empty cells on the page and in the log file; a relative
// battery's capacity is never turned into mAh.
TEST_F(LogListTest, UnknownValuesAreEmptyCellsEverywhere) {
  options_.ShowCapacityInmAh = 1;
  options_.AddLogLinesToFile = 1;
  options_.LogFilename = u"/logs/battery.log";
  BatteryRecord& a = devices_.devices[0].record;
  a.Rate = kUnknownRate;
  a.Voltage = BATTERY_UNKNOWN_VOLTAGE;
  a.Capacity = BATTERY_UNKNOWN_CAPACITY;
  BatteryRecord& b = devices_.devices[1].record;
  b.Capabilities = BATTERY_CAPACITY_RELATIVE;
  b.Capacity = 90;
  list_.AddLogEntries(kLogTimer);
  EXPECT_EQ(Cell(0, 2), u"");
  EXPECT_EQ(Cell(0, 3), u"");
  EXPECT_EQ(Cell(0, 4), u"");
  EXPECT_EQ(Cell(0, 5), u"");
  EXPECT_EQ(Cell(1, 3), u"90");  // not 8 mAh at 12 V
  const Text text = DecodeText(LogFile(), TextEncoding::Utf16Le);
  // Empty cells keep their tabs, so the event still stands in the seventh field and the line can
  // be read by position.
  EXPECT_NE(text.find(u"\tDischarging\t\t\t\t\tTimer\t\r\n"), Text::npos) << ToUtf8(text);
}

// Rate and percent cells are written straight into a roomy buffer and cut in
// a small one: the same text's start either way, always terminated.
TEST(LogEntryTest, NumberCellsFitAnyBuffer) {
  struct Case {
    int column;
    std::int32_t rate;
    double percent;
    const char16_t* whole;
  };
  // Column 4 is the rate and column 2 the percent; the value a case doesn't use stays 0.
  for (const Case& c : {
           Case{4, 0, 0, u"0"}, Case{4, 9, 0, u"9"}, Case{4, -1, 0, u"-1"}, Case{4, 10, 0, u"10"},
           Case{4, -14760, 0, u"-14760"}, Case{4, 2147483647, 0, u"2147483647"},
           Case{4, -2147483647, 0, u"-2147483647"}, Case{2, 0, 0.0, u"0.0%"}, Case{2, 0, 51.25, u"51.2%"},  // an exact half goes to even
           Case{2, 0, 99.95, u"100.0%"},  // the rounding carries into a new digit
       }) {
    LogEntry entry;
    entry.Rate = c.rate;
    entry.CapacityPercentValue = c.percent;
    const TextView whole = c.whole;
    // Sizes run from room for the terminator alone to one unit more than needed. "-14760" in a
    // buffer of 4 has to give "-14" and a terminator.
    for (std::size_t size = 1; size <= whole.size() + 2; ++size) {
      char16_t buffer[32];
      std::fill(std::begin(buffer), std::end(buffer), u'#');
      const TextView text = entry.GetTextView(c.column, std::span<char16_t>(buffer, size));
      const std::string trace = ToUtf8(whole) + " into " + std::to_string(size);
      EXPECT_EQ(whole.substr(0, std::min(whole.size(), size - 1)), text) << trace;
      EXPECT_EQ(u'\0', text.data()[text.size()]) << trace;
      // The unit just past the span must still hold the filler, or the cell was written beyond its
      // buffer. The longest text has 11 characters, so size is at most 13 and this index stays
      // inside the 32.
      EXPECT_EQ(u'#', buffer[size]) << trace;
    }
  }
}

// Both counts are checked, since the stored entries and the rows on the page are separate.
TEST_F(LogListTest, NoBatteryAddsNothing) {
  devices_.devices.clear();
  list_.AddLogEntries(kLogTimer);
  EXPECT_EQ(list_.ItemCount(), 0);
  EXPECT_EQ(list_.RowCount(), 0);
}

}  // namespace
}  // namespace ohm
