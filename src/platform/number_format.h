// Numbers, dates and times in the user's conventions, through the locale
// service of the platform.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/calendar.h"
#include "core/text.h"

namespace ohm {

// A text of decimal digits, optionally with a leading minus, grouped with the
// user's thousands separator; no decimals.
Text FormatNumber(TextView digits);
Text FormatUnsigned(std::uint32_t value);
// The same written into `out`, cut to fit and terminated; the count of units.
std::size_t FormatUnsignedInto(std::uint32_t value, std::span<char16_t> out);

// Modes of FormatFileTime; any value other than kDateOnly shows both.
inline constexpr int kDateAndTime = 0;
inline constexpr int kDateOnly = 1;

// The time as it stands (a caller holding UTC converts it first): the short
// date, then, unless the mode is kDateOnly, a blank and the time of day.
// Empty for a zero time, a time that does not convert, or a year up to 1985.
Text FormatFileTime(FileTime time, int mode);
// The same written into `out`, cut to fit and terminated; the count of units.
std::size_t FormatFileTimeInto(FileTime time, int mode, std::span<char16_t> out);

}  // namespace ohm
