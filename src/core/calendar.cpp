// FILETIME and SYSTEMTIME conversions by arithmetic alone, with the limits
// that Windows applies, so that both builds agree to the day.
#include "core/calendar.h"

namespace ohm {

namespace {

constexpr std::uint64_t kTicksPerMillisecond = 10'000;
constexpr std::uint64_t kTicksPerDay = 86'400'000ULL * kTicksPerMillisecond;
constexpr std::uint16_t kFirstYear = 1601;
constexpr std::uint16_t kLastYear = 30827;

constexpr bool IsLeapYear(unsigned year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

unsigned DaysInMonth(unsigned year, unsigned month) {
  static constexpr unsigned char kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 0000-03-01 of the proleptic Gregorian calendar (March-based years
// put the leap day last, so every era of 400 years is alike).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = y / 400;  // y is never negative here
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe;
}

constexpr std::int64_t kEpochDay = DaysFromCivil(kFirstYear, 1, 1);

}  // namespace

bool FileTimeToSystemTime(FileTime time, SystemTime& out) {
  const std::uint64_t ticks = time.Value();
  if (ticks >> 63) return false;
  // Below 2^63 ticks the day count and the milliseconds of the day both fit
  // 32 bits, so after this one split the rest is cheap 32-bit arithmetic.
  const auto days = static_cast<std::uint32_t>(ticks / kTicksPerDay);
  const auto ms_of_day = static_cast<std::uint32_t>((ticks - std::uint64_t{days} * kTicksPerDay) / kTicksPerMillisecond);

  SystemTime st;  // each field straight from the milliseconds, so none waits for another
  st.Hour = static_cast<std::uint16_t>(ms_of_day / 3'600'000);
  st.Minute = static_cast<std::uint16_t>(ms_of_day / 60'000 % 60);
  st.Second = static_cast<std::uint16_t>(ms_of_day / 1'000 % 60);
  st.Milliseconds = static_cast<std::uint16_t>(ms_of_day % 1'000);

  // Civil date from a day count since 0000-03-01, by the multiply-and-shift
  // method of Neri and Schneider: centuries, then years, then months.
  const std::uint32_t n = days + static_cast<std::uint32_t>(kEpochDay);
  const std::uint32_t n1 = 4 * n + 3;
  const std::uint32_t century = n1 / 146097;
  const std::uint32_t n2 = n1 % 146097 | 3;  // 4 * day of the century + 3
  const std::uint64_t p2 = std::uint64_t{2939745} * n2;
  const auto year_of_century = static_cast<std::uint32_t>(p2 >> 32);
  const std::uint32_t doy = static_cast<std::uint32_t>(p2) / 2939745 / 4;  // from March 1
  const std::uint32_t n3 = 2141 * doy + 197913;
  const std::uint32_t march_month = n3 >> 16;  // 3 to 14
  const std::uint32_t day = (n3 & 0xFFFF) / 2141 + 1;
  const bool after_new_year = doy >= 306;
  const std::uint32_t month = after_new_year ? march_month - 12 : march_month;
  const std::uint32_t year = 100 * century + year_of_century + after_new_year;
  st.Year = static_cast<std::uint16_t>(year);
  st.Month = static_cast<std::uint16_t>(month);
  st.Day = static_cast<std::uint16_t>(day);
  st.DayOfWeek = static_cast<std::uint16_t>((days + 1) % 7);  // 1601-01-01 was a Monday
  out = st;
  return true;
}

bool SystemTimeToFileTime(const SystemTime& time, FileTime& out) {
  if (time.Year < kFirstYear || time.Year > kLastYear || time.Month < 1 || time.Month > 12 ||
      time.Day < 1 || time.Day > DaysInMonth(time.Year, time.Month) || time.Hour > 23 ||
      time.Minute > 59 || time.Second > 59 || time.Milliseconds > 999) {
    return false;
  }
  const auto days = static_cast<std::uint64_t>(DaysFromCivil(time.Year, time.Month, time.Day) - kEpochDay);
  const std::uint64_t ms =
      ((time.Hour * 60ULL + time.Minute) * 60 + time.Second) * 1000 + time.Milliseconds;
  out = FileTime::FromValue(days * kTicksPerDay + ms * kTicksPerMillisecond);
  return true;
}

}  // namespace ohm
