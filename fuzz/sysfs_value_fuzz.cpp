// Arbitrary bytes as the value of a power-supply attribute: parsing never
// overflows, a number that parses prints back to the same digits, and text
// always ends inside its field.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "battery/battery_record.h"
#include "battery/sysfs_values.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view raw(reinterpret_cast<const char*>(data), size);

  std::int64_t value = 0;
  if (ohm::ParseSysfsInteger(raw, value)) {
    // The digits without sign and leading zeros print back from the value.
    std::string_view digits = ohm::TrimSysfsValue(raw);
    const bool negative = digits.front() == '-';
    if (negative || digits.front() == '+') digits.remove_prefix(1);
    while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
    const std::string expected = (negative && digits != "0" ? "-" : "") + std::string(digits);
    if (std::to_string(value) != expected) std::abort();
    std::int64_t milli = ohm::MicroToMilli(value);
    if ((value < 0 && milli > 0) || (value > 0 && milli < 0)) std::abort();
    ohm::MicroProductToMilli(value, value, milli);
  }

  // A guard unit after the field shows any write past its end.
  char16_t field[ohm::kBatteryTextChars + 1];
  field[ohm::kBatteryTextChars] = u'G';
  ohm::CopySysfsText(ohm::TrimSysfsValue(raw), field, ohm::kBatteryTextChars);
  if (field[ohm::kBatteryTextChars - 1] != 0 || field[ohm::kBatteryTextChars] != u'G') std::abort();
  char16_t small[4];
  ohm::CopySysfsText(raw, small, 3);
  if (small[2] != 0) std::abort();

  char chemistry[4];
  ohm::ChemistryCode(raw, chemistry);
  return 0;
}
