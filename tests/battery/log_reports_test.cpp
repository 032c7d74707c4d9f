// The battery log in every report format, against golden files: fixed rows,
// the fake clock and locale, "Voltage" hidden and "Event Type" moved first.
#include <gtest/gtest.h>

#include "../itemlist/report_test_support.h"
#include "battery/log_list.h"
#include "itemlist/report_writer.h"
#include "settings/app_options.h"

namespace ohm::test {
namespace {

// One report format with the golden file it must reproduce; utf16 selects how that file is loaded
// for the comparison.
struct LogGolden {
  ReportFormat format;
  const char* golden;
  bool utf16;
};

// GoogleTest finds this by argument-dependent lookup and names the failing format instead of
// dumping the struct's bytes.
void PrintTo(const LogGolden& c, std::ostream* os) { *os << "format " << c.format; }

class LogReports : public ReportTest, public testing::WithParamInterface<LogGolden> {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    SetProcessOptions(&options_);
    // No view model is needed, since the report is written from the list's items and its layout.
    list_.SetupLogList(nullptr);
    auto entries = list_.Layout().Entries();
    // Positions start at 1 to leave 0 free for the column that is moved to the front.
    for (std::size_t c = 0; c < entries.size(); ++c) entries[c] = {100, static_cast<std::int16_t>(c + 1)};
    entries[6].Position = 0;  // Event Type first
    entries[5].Width = 0;     // Voltage hidden
    LogEntry a;
    a.EventTime = FileTime::FromValue(133541174450000000ull);  // 2024-03-05 13:04:05 UTC
    a.LogEventType = kLogTimer;
    a.Capacity = 40000;
    a.PowerState = BATTERY_CHARGING | BATTERY_POWER_ON_LINE;
    a.CapacityPercentValue = 51.282;
    a.Voltage = 16900;
    a.Rate = 25100;
    list_.AddItem(a);
    // Starts as a copy, so whatever is not assigned below, such as the voltage, equals the first
    // row's.
    LogEntry b = a;
    b.LogEventType = kLogLowBattery;
    // 600,000,000 units of 100 ns are 60 seconds, so this row reads 13:05:05 UTC.
    b.EventTime = FileTime::FromValue(133541174450000000ull + 600000000ull);
    b.PowerState = BATTERY_DISCHARGING | BATTERY_CRITICAL;
    b.CapacityPercentValue = 4.5;
    b.Capacity = 3510;
    b.Rate = -14760;
    list_.AddItem(b);
  }
  // Undoes SetUp in reverse: the options pointer is cleared before the base fixture is torn down.
  void TearDown() override {
    SetProcessOptions(nullptr);
    ReportTest::TearDown();
  }

  AppOptions options_;
  LogList list_;
};

// The whole output is compared byte for byte, so encoding, line ends and column order all count.
TEST_P(LogReports, MatchTheGoldenFile) {
  const LogGolden& c = GetParam();
  ASSERT_TRUE(SaveAllItems(list_, u"/out/log", c.format));
  const std::string expected = c.utf16 ? GoldenUtf16(c.golden) : GoldenBytes(c.golden);
  EXPECT_EQ(Written(u"/out/log"), expected);
}

// Format 4 is the one case compared as plain bytes; the others expect UTF-16.
INSTANTIATE_TEST_SUITE_P(LogGolden, LogReports,
                         testing::Values(LogGolden{1, "log_plain_text.txt", true},
                                         LogGolden{2, "log_tab_delimited.txt", true},
                                         LogGolden{3, "log_tabular.txt", true},
                                         LogGolden{4, "log_comma_delimited.csv", false},
                                         LogGolden{5, "log_html_horizontal.html", true},
                                         LogGolden{6, "log_html_vertical.html", true},
                                         LogGolden{7, "log_xml.xml", true}));

}  // namespace
}  // namespace ohm::test
