// Calendar days counted from 1970-01-01 (proleptic Gregorian), the unit of
// the health ledger's dates.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/calendar.h"

namespace ohm {

struct CivilDate {
  int Year = 1970;
  int Month = 1;  // 1..12
  int Day = 1;    // 1..31
};

std::int32_t DaysFromCivil(CivilDate date);
CivilDate CivilFromDays(std::int32_t days);
// False for a day that is not in the calendar (2023-02-30, month 13).
bool IsCivilDate(CivilDate date);
// The UTC day a point in time falls on.
std::int32_t DayOfFileTime(FileTime time);
// The day of the "YYYY-MM-DD" that the text begins with; false when it
// begins with none, or names a day not in the calendar.
bool ReadIsoDate(std::string_view text, std::int32_t& day);
// "2027-01-04"; `out` holds the ten characters and no terminator.
void IsoDateInto(std::int32_t days, char (&out)[10]);

}  // namespace ohm
