// Fixed US-English conventions, so that reports made on Linux do not depend
// on the environment's locale settings.
#pragma once

#include <cstdint>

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

 private:
  // The last date written, keyed on the date itself: a log's rows share a
  // day for hours, and these conventions never change.
  std::uint64_t date_key_ = 0;  // no valid date has key 0
  std::uint32_t date_length_ = 0;
  char16_t date_text_[12] = {};
};

}  // namespace ohm
