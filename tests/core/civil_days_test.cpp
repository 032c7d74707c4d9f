// Calendar days against the program's other calendar (FILETIME to
// SYSTEMTIME) on every day from 1601 to 9999, and the days that are not.
#include "core/civil_days.h"

#include <gtest/gtest.h>

namespace ohm {
namespace {

constexpr std::uint64_t kTicksPerDay = 864000000000ULL;

// Converts each day there and back through both calendars, so an error in either direction shows
// up, and stops after five mismatches to keep a broken formula from flooding the log.
TEST(CivilDaysTest, EveryDayAgreesWithTheFileTimeCalendar) {
  const std::int32_t first = DaysFromCivil({1601, 1, 1});
  const std::int32_t last = DaysFromCivil({9999, 12, 31});
  EXPECT_EQ(first, -134774);
  EXPECT_EQ(DaysFromCivil({1970, 1, 1}), 0);
  int mismatches = 0;
  for (std::int32_t day = first; day <= last && mismatches < 5; ++day) {
    // The difference counts from 1601, so it is not negative when cast to unsigned. 1970-01-01
    // gives 134774 whole days, and DayOfFileTime must drop the half day on top.
    const FileTime noon = FileTime::FromValue(static_cast<std::uint64_t>(day - first) * kTicksPerDay + kTicksPerDay / 2);
    SystemTime expected;
    ASSERT_TRUE(FileTimeToSystemTime(noon, expected));
    const CivilDate date = CivilFromDays(day);
    if (date.Year != expected.Year || date.Month != expected.Month || date.Day != expected.Day ||
        DaysFromCivil(date) != day || DayOfFileTime(noon) != day || !IsCivilDate(date)) {
      ADD_FAILURE() << "day " << day << ": " << date.Year << "-" << date.Month << "-" << date.Day;
      ++mismatches;
    }
  }
  // Exactly ten characters with no place for a terminator, so the string below is built with an
  // explicit length.
  char text[10];
  IsoDateInto(DaysFromCivil({2027, 1, 4}), text);
  EXPECT_EQ(std::string(text, 10), "2027-01-04");
}

TEST(CivilDaysTest, DaysThatAreNotInTheCalendar) {
  // 1600-12-31 and 10000-01-01 lie one day outside the accepted range.
  const CivilDate not_days[] = {{2023, 2, 29}, {1900, 2, 29}, {2023, 4, 31}, {2023, 13, 1}, {2023, 0, 1},
                                {2023, 1, 0},  {1600, 12, 31}, {10000, 1, 1}};
  for (const CivilDate& d : not_days) EXPECT_FALSE(IsCivilDate(d)) << d.Year << "-" << d.Month << "-" << d.Day;
  EXPECT_TRUE(IsCivilDate({2000, 2, 29}));
  EXPECT_TRUE(IsCivilDate({2024, 2, 29}));
}

}  // namespace
}  // namespace ohm
