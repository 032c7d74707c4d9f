// Fixed US-English conventions, so that reports made on Linux do not depend
// on the environment's locale settings.
#pragma once

#include "platform/locale.h"

namespace ohm {

class PosixLocale final : public Locale {
 public:
  Text GroupDigits(TextView digits) override;
  Text ShortDate(const SystemTime& time) override;
  Text TimeOfDay(const SystemTime& time) override;
  std::size_t GroupDigitsInto(TextView digits, std::span<char16_t> out) override;
  std::size_t GroupUnsignedInto(std::uint64_t value, std::span<char16_t> out) override;
  std::size_t ShortDateInto(const SystemTime& time, std::span<char16_t> out) override;
  std::size_t TimeOfDayInto(const SystemTime& time, std::span<char16_t> out) override;
};

}  // namespace ohm
