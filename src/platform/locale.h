// The user's conventions for numbers, dates and times.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/text.h"
#include "platform/clock.h"

namespace ohm {

class Locale {
 public:
  virtual ~Locale() = default;
  // Groups a text of decimal digits (optionally with a leading minus) with the
  // user's thousands separator; no decimals.
  virtual Text GroupDigits(TextView digits) = 0;
  virtual Text ShortDate(const SystemTime& time) = 0;
  virtual Text TimeOfDay(const SystemTime& time) = 0;

  // The same texts written into `out`, cut to fit and terminated; the count
  // of units written. A locale that can form them in place overrides these,
  // so that a report's cells cost no allocation.
  virtual std::size_t GroupDigitsInto(TextView digits, std::span<char16_t> out) {
    return CopyInto(GroupDigits(digits), out);
  }
  // The digits of the value grouped, as GroupDigitsInto gives them.
  virtual std::size_t GroupUnsignedInto(std::uint64_t value, std::span<char16_t> out) {
    DecimalSpace space;
    return GroupDigitsInto(UnsignedDigits(value, space), out);
  }
  virtual std::size_t ShortDateInto(const SystemTime& time, std::span<char16_t> out) {
    return CopyInto(ShortDate(time), out);
  }
  virtual std::size_t TimeOfDayInto(const SystemTime& time, std::span<char16_t> out) {
    return CopyInto(TimeOfDay(time), out);
  }

 protected:
  static std::size_t CopyInto(TextView text, std::span<char16_t> out) {
    if (out.empty()) return 0;
    const std::size_t n = std::min(text.size(), out.size() - 1);
    std::copy_n(text.data(), n, out.data());
    out[n] = u'\0';
    return n;
  }
};

}  // namespace ohm
