// The user's conventions for numbers, dates and times.
#pragma once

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
};

}  // namespace ohm
