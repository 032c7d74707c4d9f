/*
 * Converts between calendar dates, day numbers and ISO text, with the day number as the common
 * form. ReadIsoDate checks its date with IsCivilDate before DaysFromCivil counts it; IsoDateInto
 * goes back through CivilFromDays. The two conversions check nothing themselves, so callers must
 * pass a real date.
 */
#include "core/civil_days.h"

namespace ohm {

// Howard Hinnant's days_from_civil and civil_from_days, in eras of 400 years.
std::int32_t DaysFromCivil(CivilDate date) {
  // January and February belong to the previous year, so a leap day comes last and shifts no other
  // month.
  const int y = date.Year - (date.Month <= 2 ? 1 : 0);
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int mp = (date.Month + 9) % 12;
  const int doy = (153 * mp + 2) / 5 + date.Day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01, era 4 and doe 135080 give 584388 + 135080 = 719468, hence day 0.
  return era * 146097 + doe - 719468;
}

CivilDate CivilFromDays(std::int32_t days) {
  const std::int32_t z = days + 719468;
  const std::int32_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int32_t doe = z - era * 146097;
  // Removes the leap days before dividing; the last term keeps day 146096, a February 29, in year
  // 399 rather than 400.
  const std::int32_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int32_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int32_t mp = (5 * doy + 2) / 153;
  CivilDate date;
  date.Day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  date.Month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  date.Year = static_cast<int>(yoe + era * 400 + (date.Month <= 2 ? 1 : 0));
  return date;
}

bool IsCivilDate(CivilDate date) {
  // The month range must be settled before it indexes kDays.
  if (date.Year < 1601 || date.Year > 9999 || date.Month < 1 || date.Month > 12 || date.Day < 1) return false;
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (date.Year % 4 == 0 && date.Year % 100 != 0) || date.Year % 400 == 0;
  return date.Day <= kDays[date.Month - 1] + (date.Month == 2 && leap ? 1 : 0);
}

std::int32_t DayOfFileTime(FileTime time) {
  // 1601-01-01 is 134774 days before 1970-01-01.
  constexpr std::uint64_t kTicksPerDay = 864000000000ULL;
  return static_cast<std::int32_t>(time.Value() / kTicksPerDay) - 134774;
}

bool ReadIsoDate(std::string_view text, std::int32_t& day) {
  // Text after the tenth character is ignored; `day` is written only on success.
  if (text.size() < 10 || text[4] != '-' || text[7] != '-') return false;
  int parts[3] = {0, 0, 0};
  const int starts[3] = {0, 5, 8};
  const int lengths[3] = {4, 2, 2};
  for (int p = 0; p < 3; ++p) {
    for (int i = 0; i < lengths[p]; ++i) {
      const char c = text[starts[p] + i];
      if (c < '0' || c > '9') return false;
      parts[p] = parts[p] * 10 + (c - '0');
    }
  }
  const CivilDate date{parts[0], parts[1], parts[2]};
  if (!IsCivilDate(date)) return false;
  day = DaysFromCivil(date);
  return true;
}

void IsoDateInto(std::int32_t days, char (&out)[10]) {
  const CivilDate d = CivilFromDays(days);
  // Four digits are written, so the year must lie in 0 to 9999.
  int y = d.Year;
  for (int i = 3; i >= 0; --i) {
    out[i] = static_cast<char>('0' + y % 10);
    y /= 10;
  }
  out[4] = '-';
  out[5] = static_cast<char>('0' + d.Month / 10);
  out[6] = static_cast<char>('0' + d.Month % 10);
  out[7] = '-';
  out[8] = static_cast<char>('0' + d.Day / 10);
  out[9] = static_cast<char>('0' + d.Day % 10);
}

}  // namespace ohm
