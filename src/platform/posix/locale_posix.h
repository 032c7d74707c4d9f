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
};

}  // namespace ohm
