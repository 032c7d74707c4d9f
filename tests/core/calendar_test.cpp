#include <gtest/gtest.h>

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
