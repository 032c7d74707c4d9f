// The values of /sys/class/power_supply attributes as the kernel writes them:
// one line of text, numbers in decimal. Anything else counts as no value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ohm {

// The value without surrounding blanks and line ends.
std::string_view TrimSysfsValue(std::string_view raw);

// The value of the attribute `name` (as its file is named, lower case) in a
// supply's uevent text, whose lines read POWER_SUPPLY_<NAME>=value; false
// when no line names it.
bool FindUeventValue(std::string_view uevent, std::string_view name, std::string_view& value);

// A decimal integer with an optional sign; false for an empty, non-numeric or
// out-of-range text.
bool ParseSysfsInteger(std::string_view raw, std::int64_t& value);

// The UTF-8 text into a fixed UTF-16 field: cut before the last unit (never
// inside a surrogate pair) and always terminated.
void CopySysfsText(std::string_view raw, char16_t* field, std::size_t capacity);

// The battery class's four-character chemistry code for a technology name;
// all zero for an unknown one.
void ChemistryCode(std::string_view technology, char (&chemistry)[4]);

// Millionths to thousandths (µWh to mWh, µV to mV, ...), halves away from zero.
std::int64_t MicroToMilli(std::int64_t micro);

// A product of two millionths in thousandths, rounded: µAh × µV as mWh, µA × µV
// as mW. False for a negative factor or a product that does not fit.
bool MicroProductToMilli(std::int64_t a, std::int64_t b, std::int64_t& milli);

}  // namespace ohm
