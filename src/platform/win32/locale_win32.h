// The user's locale through the Windows formatting functions.
#pragma once

#include "platform/locale.h"

namespace ohm {

class Win32Locale final : public Locale {
 public:
  Text GroupDigits(TextView digits) override;
  Text ShortDate(const SystemTime& time) override;
  Text TimeOfDay(const SystemTime& time) override;
};

}  // namespace ohm
