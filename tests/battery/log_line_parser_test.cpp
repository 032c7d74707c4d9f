/*
 * Log text is turned back into samples at three levels: a single line by LogLineParser, a single
 * time text by ParseLogTime, and a whole file by ReadLogHistory, which sorts the samples into one
 * series per battery. Whole-file input is mostly what WriteTwoBatteryDayLog produces, so the
 * writer and the reader are checked against each other. Expected times are offsets from kDayStart.
 * Each test creates its FakePlatform first, before it parses or writes anything.
 */
#include "battery/log_line_parser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "battery/log_list.h"
#include "core/format.h"
#include "platform/fake/fake_platform.h"
#include "platform/text_encoding.h"
#include "tests/test_chart_log.h"
#include "tests/test_paths.h"

namespace ohm {
namespace {

// Column numbers in the order in which the fields stand on a line: time, power state, percent,
// capacity, rate, voltage, event. The index here is the field's place and the value is the column
// it holds, so a changed order describes a different line layout.
constexpr int kColumns[] = {0, 1, 2, 3, 4, 5, 6};
// 2026-03-02 07:00:00 in local seconds.
constexpr std::int64_t kDayStart = 13416908400;

// A short date of M/d/yyyy and a 12-hour clock, as a US user has them.
class TwelveHourLocale final : public Locale {
 public:
  // Digits come back without separators, so numbers written under this locale hold no grouping
  // commas.
  Text GroupDigits(TextView digits) override { return Text(digits); }
  Text ShortDate(const SystemTime& t) override { return Format(u"%u/%u/%u", t.Month, t.Day, t.Year); }
  // Hours 0 and 12 are both shown as 12, and just the suffix tells them apart: 00:30 becomes
  // "12:30:00 AM", 12:05 becomes "12:05:00 PM" and 19:00 becomes "7:00:00 PM".
  Text TimeOfDay(const SystemTime& t) override {
    return Format(u"%u:%.2u:%.2u %s", t.Hour % 12 == 0 ? 12u : t.Hour % 12u, t.Minute, t.Second,
                  t.Hour < 12 ? u"AM" : u"PM");
  }
};

// Binary mode keeps the bytes as stored, without line-end translation, since callers compare them
// exactly. A file that can't be opened gives an empty string, which then fails that comparison.
std::string ReadFixture(const char* name) {
  std::ifstream in(ToUtf8(test::SourcePath((std::string("tests/fixtures/chart/") + name).c_str())),
                   std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each case runs through the same seven-column parser, whether its line uses tabs or commas. For a
// refused line the expected values after the flag are mere fillers and aren't compared.
TEST(LogLineParser, ReadsTheFieldsOfOneLine) {
  FakePlatform platform;
  const LogLineParser parser(kColumns);
  struct Case {
    const char16_t* line;
    bool readable;
    std::int64_t time;  // after kDayStart
    // An empty percent cell is expected as -1.0, so that it can't be taken for a real 0 %.
    double percent;
    // Tells an empty rate cell from a rate of zero, as both leave 0 in the rate.
    bool rate_known;
    std::int32_t rate;
    bool ac;
    // An event text that matches none of the known names gives 0, and the line stays readable.
    std::int32_t event;
  };
  // The readable lines cover quoted fields with commas and doubled quotes inside, an unpadded date
  // and a time without seconds. For 12:30:00 the expected offset is 5 * 3600 + 1800 = 19800
  // seconds after 07:00. The refused ones have too few or too many fields, impossible dates, text
  // in a number field, or a rate such as 99999999999 that doesn't fit in 32 bits.
  const Case cases[] = {
      {u"2026-03-02 07:00:00\tCharging, AC Power\t55.0%\t42,900\t31000\t16,900\tTimer\t", true, 0, 55.0, true,
       31000, true, kLogTimer},
      {u"2026-03-02 12:30:00,Discharging,12.5%,\"9,750\",-11240,\"16,900\",Computer Suspended", true, 5 * 3600 + 1800,
       12.5, true, -11240, false, kLogSuspend},
      {u"2026-03-02 07:05:00,\"AC Power, \"\"Mains\"\"\",,,,,Low Battery ", true, 300, -1.0, false, 0, true,
       kLogLowBattery},
      {u"2026-03-02 07:05:00,AC Power,,,,,Low Battery", true, 300, -1.0, false, 0, true, kLogLowBattery},
      {u"2026-03-02 07:05:00\tAC Power\t100.0%\t\t0\t\tTimer (renamed)\t", true, 300, 100.0, true, 0, true, 0},
      {u"2026-3-2 7:05,Discharging,1.0%,1,-1,1,Timer", true, 300, 1.0, true, -1, false, kLogTimer},
      {u"2026-03-02 07:00:00\tDischarging\t55.0%\t42,900\t31000\t16,900\t", false, 0, 0, false, 0, false, 0},  // a field short
      {u"2026-03-02 07:00:00\tDischarging\t55.0%\t1\t2\t3\tTimer\tBAT0\textra\t", false, 0, 0, false, 0, false, 0},
      {u"2026-03-02 07:00:00,Discharging,55.0%,1,2,3,Timer,BAT0,extra", false, 0, 0, false, 0, false, 0},
      // Years outside 1970 to 2100 are damage, not history.
      {u"1601-03-02 07:00:00\tDischarging\t55.0%\t1\t2\t3\tTimer\t", false, 0, 0, false, 0, false, 0},
      {u"1969-12-31 23:59:59\tDischarging\t55.0%\t1\t2\t3\tTimer\t", false, 0, 0, false, 0, false, 0},
      {u"2101-01-01 00:00:00\tDischarging\t55.0%\t1\t2\t3\tTimer\t", false, 0, 0, false, 0, false, 0},
      {u"30827-12-31 23:59:59\tDischarging\t55.0%\t1\t2\t3\tTimer\t", false, 0, 0, false, 0, false, 0},
      {u"yesterday\tDischarging\t55.0%\t1\t2\t3\tTimer\t", false, 0, 0, false, 0, false, 0},
      {u"2026-02-30 07:00:00\tDischarging\t55.0%\t1\t2\t3\tTimer\t", false, 0, 0, false, 0, false, 0},
      {u"2026-03-02 07:00:00\tDischarging\tfull\t1\t2\t3\tTimer\t", false, 0, 0, false, 0, false, 0},
      {u"2026-03-02 07:00:00\tDischarging\t55.0%\t1\t-12a\t3\tTimer\t", false, 0, 0, false, 0, false, 0},
      {u"2026-03-02 07:00:00\tDischarging\t55.0%\t1\t99999999999\t3\tTimer\t", false, 0, 0, false, 0, false, 0},
      {u"Event Time\tPower State\t% Capacity\tCapacity Value\tRate\tVoltage\tEvent Type\t", false, 0, 0, false, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.line));
    // A new sample for each line keeps values of the previous case from passing as results of this
    // one.
    LogSample sample;
    ASSERT_EQ(parser.Parse(c.line, sample), c.readable);
    // After a refused line the sample has no expected content, so the field checks are left out.
    if (!c.readable) continue;
    EXPECT_EQ(sample.Time - kDayStart, c.time);
    EXPECT_DOUBLE_EQ(sample.Percent, c.percent);
    EXPECT_EQ(sample.RateKnown, c.rate_known);
    EXPECT_EQ(sample.RateMw, c.rate);
    EXPECT_EQ(sample.OnAc, c.ac);
    EXPECT_EQ(sample.Event, c.event);
  }
}

// With columns 6, 0, 4 the first field is the event, the second the time and the third the rate.
// Percent has no field on such a line and must come out negative, the same as an empty cell.
TEST(LogLineParser, FollowsTheColumnsTheSettingsShow) {
  FakePlatform platform;
  const int columns[] = {6, 0, 4};  // reordered, four columns hidden
  const LogLineParser parser(columns);
  LogSample sample;
  ASSERT_TRUE(parser.Parse(u"Computer Resumed\t2026-03-02 07:10:00\t-900\t", sample));
  EXPECT_EQ(sample.Time - kDayStart, 600);
  EXPECT_EQ(sample.Event, kLogResume);
  EXPECT_EQ(sample.RateMw, -900);
  EXPECT_LT(sample.Percent, 0.0);
}

TEST(LogLineParser, LearnsTheDayHalvesOfATwelveHourClock) {
  FakePlatform platform;
  TwelveHourLocale us;
  // The locale has to be in place before the layout is asked for, because the layout is derived
  // from it. The object is declared before the scope and therefore outlives it.
  ScopedPlatform scope(Platform{nullptr, &us, nullptr, nullptr});
  const LogTimeLayout layout = UserLogTimeLayout();
  EXPECT_TRUE(layout.TwelveHour);
  struct Case {
    const char16_t* text;
    std::int64_t after_midnight;
  };
  // The edge hours matter most: 12:30 AM is 1800 seconds after midnight, not 12 hours more, while
  // 12:05 PM is 43500. The ISO text shows that a 24-hour time is still read under a twelve-hour
  // layout.
  for (const Case& c : {Case{u"3/2/2026 12:30:00 AM", 1800}, Case{u"2026-03-02 19:00:00", 19 * 3600}, Case{u"3/2/2026 7:00:00 AM", 7 * 3600},
                        Case{u"3/2/2026 12:05:00 PM", 12 * 3600 + 300}, Case{u"3/2/2026 9:00:00 PM", 21 * 3600}}) {
    std::int64_t seconds = 0;
    ASSERT_TRUE(ParseLogTime(c.text, layout, seconds)) << ToUtf8(c.text);
    // kDayStart is 07:00, so seven hours less is the midnight from which the cases count.
    EXPECT_EQ(seconds - (kDayStart - 7 * 3600), c.after_midnight) << ToUtf8(c.text);
  }
}

// The log of a two-battery machine as the log page writes it, in both formats
// and every encoding a log file can have: the same entries, each battery its own.
TEST(ReadLogHistory, ReadsEveryFormOfATwoBatteryLog) {
  FakePlatform platform;
  platform.ansi.kind = FakeAnsi::Kind::Utf8;
  const std::string tab = WriteTwoBatteryDayLog(platform, kReportTabDelimited);
  const std::string comma = WriteTwoBatteryDayLog(platform, kReportCommaDelimited);
  ASSERT_EQ(tab.substr(0, 2), "\xFF\xFE");
  // The comma log must start without a byte-order mark, or the form below that puts one in front
  // would hold two.
  ASSERT_NE(comma.substr(0, 1), "\xEF");

  const LogHistory reference = ReadLogHistory(tab, kColumns);
  ASSERT_EQ(reference.Batteries.size(), 2u);
  EXPECT_EQ(reference.SkippedLines, 0u);
  const std::vector<LogSample>& main = reference.Batteries[0];
  const std::vector<LogSample>& bay = reference.Batteries[1];
  ASSERT_EQ(main.size(), bay.size());
  // UsableLines counts over the whole file, so two batteries with equally long series give twice
  // the length of one.
  EXPECT_EQ(reference.UsableLines, main.size() * 2);
  EXPECT_EQ(main.front().Time, kDayStart);
  EXPECT_EQ(main.back().Time, kDayStart + 14 * 3600);
  EXPECT_TRUE(main.front().OnAc);
  EXPECT_GT(main.front().RateMw, 0);
  // The events are counted in the second battery's series, which shows that they aren't logged for
  // the first battery alone.
  int suspends = 0, resumes = 0, lows = 0;
  for (const LogSample& s : bay) {
    suspends += s.Event == kLogSuspend;
    resumes += s.Event == kLogResume;
    lows += s.Event == kLogLowBattery;
  }
  EXPECT_EQ(suspends, 1);
  EXPECT_EQ(resumes, 1);
  EXPECT_EQ(lows, 1);

  const std::string forms[] = {
      comma,
      "\xEF\xBB\xBF" + comma,  // UTF-8 with a byte-order mark
      tab.substr(2),           // UTF-16LE that lost its byte-order mark
  };
  for (const std::string& bytes : forms) {
    const LogHistory history = ReadLogHistory(bytes, kColumns);
    ASSERT_EQ(history.Batteries.size(), 2u);
    EXPECT_EQ(history.SkippedLines, 0u);
    for (std::size_t b = 0; b < 2; ++b) {
      // The lengths must match before the loop below uses one index for both series.
      ASSERT_EQ(history.Batteries[b].size(), reference.Batteries[b].size());
      for (std::size_t i = 0; i < history.Batteries[b].size(); ++i) {
        const LogSample& x = history.Batteries[b][i];
        const LogSample& y = reference.Batteries[b][i];
        // Comparing the percents with == is sound here: both sides are parsed from the same
        // digits.
        ASSERT_TRUE(x.Time == y.Time && x.Percent == y.Percent && x.RateMw == y.RateMw && x.OnAc == y.OnAc &&
                    x.Event == y.Event)
            << "battery " << b << " entry " << i;
      }
    }
  }
}

TEST(ReadLogHistory, CountsTheLinesItCannotRead) {
  FakePlatform platform;
  platform.ansi.kind = FakeAnsi::Kind::Utf8;
  std::string bytes = WriteTwoBatteryDayLog(platform, kReportCommaDelimited);
  // The count is taken before the damage is done, so the later comparison proves that no good line
  // was lost next to a broken one.
  const std::size_t lines = ReadLogHistory(bytes, kColumns).UsableLines;
  // A line cut off by a crash in the middle of an append, and a stray blank line.
  bytes.insert(bytes.find("\r\n") + 2, "2026-03-02 07:00:00,Disch\r\n\r\n");
  // This tail has three fields and no line end. It counts as skipped, as does the cut line
  // inserted after the first one; the blank line doesn't, which makes two.
  bytes += "2026-03-02 21:05:00,AC Power,99";
  const LogHistory history = ReadLogHistory(bytes, kColumns);
  EXPECT_EQ(history.UsableLines, lines);
  EXPECT_EQ(history.SkippedLines, 2u);
  // A file that holds nothing but its byte-order mark is an empty log.
  EXPECT_EQ(ReadLogHistory("\xFF\xFE", kColumns).UsableLines, 0u);
  EXPECT_EQ(ReadLogHistory("not a log\r\n", kColumns).SkippedLines, 1u);
}

// The Linux tool names the battery in a last column: a battery that drops out
// of the log leaves the others' series as they were.
TEST(ReadLogHistory, SortsNamedLinesByTheirBattery) {
  FakePlatform platform;
  // Tabs and commas, and both kinds of line end, are mixed within one file, so the format has to
  // be found line by line. The quotes around "Main" must not make it a third battery.
  const std::string bytes =
      "2026-03-02 07:00:00\tDischarging\t50.0%\t1\t-2\t3\tTimer\tMain\t\n"
      "2026-03-02 07:00:00\tDischarging\t40.0%\t1\t-2\t3\tTimer\tBay\t\n"
      "2026-03-02 07:01:00,Discharging,39.0%,1,-2,3,Timer,Bay\n"
      "2026-03-02 07:02:00,Discharging,48.0%,1,-2,3,Timer,\"Main\"\r\n"
      "2026-03-02 07:02:00\tDischarging\t38.0%\t1\t-2\t3\tTimer\tBay\t\n"
      "2026-03-02 07:03:00\tDischarging\t7.0%\t1\t-2\t3\tTimer\t\n";  // no name: by its place
  const LogHistory history = ReadLogHistory(bytes, kColumns);
  ASSERT_EQ(history.Batteries.size(), 2u);
  // The series stand in the order in which the names first appear. At 07:01 Main has no line, yet
  // Bay's 39.0 stays with Bay; the last line has no name and is the first of its time, so its 7.0
  // goes to Main.
  const std::vector<double> expected[] = {{50.0, 48.0, 7.0}, {40.0, 39.0, 38.0}};
  for (std::size_t b = 0; b < 2; ++b) {
    std::vector<double> percents;
    for (const LogSample& sample : history.Batteries[b]) percents.push_back(sample.Percent);
    EXPECT_EQ(percents, expected[b]) << "battery " << b;
  }
  EXPECT_EQ(history.SkippedLines, 0u);
}

// The fixture that the command-line and browser tests chart is what the
// writer makes today; OHMBROOK_UPDATE_FIXTURES=1 writes it anew.
TEST(ReadLogHistory, TheTwoBatteryFixtureIsTheWritersOutput) {
  FakePlatform platform;
  const std::string bytes = WriteTwoBatteryDayLog(platform, kReportTabDelimited);
  const char* update = std::getenv("OHMBROOK_UPDATE_FIXTURES");
  if (update && *update == '1') {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the comparison below reads it back.
    std::ofstream(ToUtf8(test::SourcePath("tests/fixtures/chart/two_batteries_day.log")), std::ios::binary)
        << bytes;
  }
  EXPECT_EQ(ReadFixture("two_batteries_day.log"), bytes);
}

}  // namespace
}  // namespace ohm
