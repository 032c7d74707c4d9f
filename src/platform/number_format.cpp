#include "platform/number_format.h"

#include "platform/platform.h"

namespace ohm {

namespace {

// Times up to the end of this year are shown as unknown.
constexpr std::uint16_t kLastEmptyYear = 1985;

}  // namespace

Text FormatNumber(TextView digits) { return UserLocale().GroupDigits(digits); }

Text FormatUnsigned(std::uint32_t value) { return FormatNumber(UnsignedText(value)); }

Text FormatFileTime(FileTime time, int mode) {
  if (time.LowDateTime == 0 && time.HighDateTime == 0) return {};
  SystemTime st;
  if (!FileTimeToSystemTime(time, st) || st.Year <= kLastEmptyYear) return {};
  Text out = UserLocale().ShortDate(st);
  if (mode != kDateOnly) {
    out += u' ';
    out += UserLocale().TimeOfDay(st);
  }
  return out;
}

}  // namespace ohm
