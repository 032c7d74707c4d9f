#include <gtest/gtest.h>

#include <utility>

#include "core/calendar.h"

namespace ohm {
namespace {

struct Moment {
  std::uint64_t ticks;
  SystemTime time;  // Year, Month, DayOfWeek, Day, Hour, Minute, Second, Milliseconds
};

bool Same(const SystemTime& a, const SystemTime& b) {
  return a.Year == b.Year && a.Month == b.Month && a.DayOfWeek == b.DayOfWeek && a.Day == b.Day &&
         a.Hour == b.Hour && a.Minute == b.Minute && a.Second == b.Second &&
         a.Milliseconds == b.Milliseconds;
}

TEST(CalendarTest, ConvertsKnownMomentsBothWays) {
  for (const Moment& m : {
           Moment{0, {1601, 1, 1, 1, 0, 0, 0, 0}},
           Moment{116444736000000000, {1970, 1, 4, 1, 0, 0, 0, 0}},
           Moment{121493952000000000, {1986, 1, 3, 1, 0, 0, 0, 0}},
           Moment{133536879301230000, {2024, 2, 4, 29, 13, 45, 30, 123}},
           Moment{2650467743999990000, {9999, 12, 5, 31, 23, 59, 59, 999}},
       }) {
    SystemTime st;
    ASSERT_TRUE(FileTimeToSystemTime(FileTime::FromValue(m.ticks), st)) << m.ticks;
    EXPECT_TRUE(Same(m.time, st)) << m.ticks << " gave " << st.Year << "-" << st.Month << "-"
                                  << st.Day << " dow " << st.DayOfWeek;
    FileTime back;
    ASSERT_TRUE(SystemTimeToFileTime(m.time, back)) << m.ticks;
    EXPECT_EQ(m.ticks, back.Value());
  }
}

TEST(CalendarTest, SubMillisecondTicksAreDroppedAndTheLastFileTimeConverts) {
  SystemTime st;
  ASSERT_TRUE(FileTimeToSystemTime(FileTime::FromValue(9999), st));
  EXPECT_EQ(0, st.Milliseconds);
  ASSERT_TRUE(FileTimeToSystemTime(FileTime::FromValue(0x7FFFFFFFFFFFFFFF), st));
  EXPECT_TRUE(Same(SystemTime{30828, 9, 4, 14, 2, 48, 5, 477}, st));
}

// Every day of the first thousand years and of the last ones: each converts
// to the day after the one before (month ends, leap days and century years
// alike), its last tick to the same date, and back to the same ticks through
// the independent reverse formula.
TEST(CalendarTest, ConsecutiveDaysConvertBothWays) {
  constexpr std::uint64_t kTicksPerDay = 864'000'000'000ULL;
  constexpr std::uint64_t kLastDay = 0x7FFFFFFFFFFFFFFFULL / kTicksPerDay;
  for (const auto& [first, last] : {std::pair<std::uint64_t, std::uint64_t>{0, 366'000},
                                    std::pair<std::uint64_t, std::uint64_t>{kLastDay - 20'000, kLastDay}}) {
    SystemTime before;
    for (std::uint64_t day = first; day < last; ++day) {
      // A different time of day each day, so the split of the ticks is checked too.
      const std::uint64_t ticks = day * kTicksPerDay + (day * 7'919'000'013ULL) % kTicksPerDay;
      SystemTime st;
      ASSERT_TRUE(FileTimeToSystemTime(FileTime::FromValue(ticks), st)) << day;
      if (day != first) {
        const bool next_in_month = st.Year == before.Year && st.Month == before.Month && st.Day == before.Day + 1;
        const bool next_month = st.Day == 1 && ((st.Year == before.Year && st.Month == before.Month + 1) ||
                                                (st.Year == before.Year + 1 && st.Month == 1 && before.Month == 12));
        ASSERT_TRUE(next_in_month || next_month) << day << ": " << st.Year << "-" << st.Month << "-" << st.Day;
        ASSERT_EQ((before.DayOfWeek + 1) % 7, st.DayOfWeek) << day;
      }
      // The day's last tick: the same date, whether kept or worked out again.
      SystemTime end_of_day;
      ASSERT_TRUE(FileTimeToSystemTime(FileTime::FromValue(day * kTicksPerDay + kTicksPerDay - 1), end_of_day));
      ASSERT_TRUE(Same(SystemTime{st.Year, st.Month, st.DayOfWeek, st.Day, 23, 59, 59, 999}, end_of_day)) << day;
      FileTime back;  // the reverse stops at the end of 30827
      if (st.Year <= 30827) {
        ASSERT_TRUE(SystemTimeToFileTime(st, back)) << day;
        ASSERT_EQ(ticks / 10'000, back.Value() / 10'000) << day;
      }
      before = st;
    }
  }
}

TEST(CalendarTest, RejectsWhatWindowsRejects) {
  SystemTime untouched{2000, 1, 6, 1, 0, 0, 0, 0};
  SystemTime st = untouched;
  EXPECT_FALSE(FileTimeToSystemTime(FileTime{0, 0x80000000u}, st));
  EXPECT_FALSE(FileTimeToSystemTime(FileTime{0xFFFFFFFFu, 0xFFFFFFFFu}, st));
  EXPECT_TRUE(Same(untouched, st));

  for (const SystemTime& bad : {
           SystemTime{1600, 12, 0, 31, 0, 0, 0, 0},
           SystemTime{30828, 1, 0, 1, 0, 0, 0, 0},
           SystemTime{2000, 0, 0, 1, 0, 0, 0, 0},
           SystemTime{2000, 13, 0, 1, 0, 0, 0, 0},
           SystemTime{2000, 1, 0, 0, 0, 0, 0, 0},
           SystemTime{2001, 2, 0, 29, 0, 0, 0, 0},  // not a leap year
           SystemTime{1900, 2, 0, 29, 0, 0, 0, 0},  // century, not a leap year
           SystemTime{2000, 4, 0, 31, 0, 0, 0, 0},
           SystemTime{2000, 1, 0, 1, 24, 0, 0, 0},
           SystemTime{2000, 1, 0, 1, 0, 60, 0, 0},
           SystemTime{2000, 1, 0, 1, 0, 0, 60, 0},
           SystemTime{2000, 1, 0, 1, 0, 0, 0, 1000},
       }) {
    FileTime out = FileTime::FromValue(42);
    EXPECT_FALSE(SystemTimeToFileTime(bad, out)) << bad.Year << "-" << bad.Month << "-" << bad.Day;
    EXPECT_EQ(42u, out.Value());
  }
  FileTime leap;
  EXPECT_TRUE(SystemTimeToFileTime(SystemTime{2000, 2, 0, 29, 0, 0, 0, 0}, leap));
}

}  // namespace
}  // namespace ohm
