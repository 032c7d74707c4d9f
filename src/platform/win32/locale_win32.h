// The user's locale through the Windows formatting functions.
#pragma once

#include "platform/locale.h"

namespace ohm {

class Win32Locale final : public Locale {
 public:
  Text GroupDigits(TextView digits) override;
  Text ShortDate(const SystemTime& time) override;
  Text TimeOfDay(const SystemTime& time) override;
  // Formed in buffers on the stack: a report's cells cost no allocation.
  std::size_t GroupDigitsInto(TextView digits, std::span<char16_t> out) override;
  std::size_t ShortDateInto(const SystemTime& time, std::span<char16_t> out) override;
  std::size_t TimeOfDayInto(const SystemTime& time, std::span<char16_t> out) override;
};

}  // namespace ohm
