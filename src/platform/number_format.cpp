/*
 * Formats numbers and times through the locale in force at the call. Both time functions ask
 * ShownTime first, so they leave the same times empty; the variants that write into a span use the
 * locale's own Into methods.
 */
#include "platform/number_format.h"

#include "platform/platform.h"

namespace ohm {

namespace {

// Times up to the end of this year are shown as unknown.
constexpr std::uint16_t kLastEmptyYear = 1985;

// False for a time shown as unknown.
bool ShownTime(FileTime time, SystemTime& st) {
  if (time.LowDateTime == 0 && time.HighDateTime == 0) return false;
  return FileTimeToSystemTime(time, st) && st.Year > kLastEmptyYear;
}

}  // namespace

Text FormatNumber(TextView digits) { return UserLocale().GroupDigits(digits); }

Text FormatUnsigned(std::uint32_t value) { return FormatNumber(UnsignedText(value)); }

std::size_t FormatUnsignedInto(std::uint32_t value, std::span<char16_t> out) {
  return UserLocale().GroupUnsignedInto(value, out);
}

std::size_t FormatFileTimeInto(FileTime time, int mode, std::span<char16_t> out) {
  if (out.empty()) return 0;
  out[0] = u'\0';
  SystemTime st;
  if (!ShownTime(time, st)) return 0;
  Locale& locale = UserLocale();
  std::size_t length = locale.ShortDateInto(st, out);
  // The blank replaces the date's terminator, and the time then writes its own. A date of 10 units
  // gets a blank only if the span holds at least 12.
  if (mode != kDateOnly && length + 1 < out.size()) {
    out[length++] = u' ';
    length += locale.TimeOfDayInto(st, out.subspan(length));
  }
  return length;
}

Text FormatFileTime(FileTime time, int mode) {
  SystemTime st;
  if (!ShownTime(time, st)) return {};
  Text out = UserLocale().ShortDate(st);
  if (mode != kDateOnly) {
    out += u' ';
    out += UserLocale().TimeOfDay(st);
  }
  return out;
}

}  // namespace ohm
