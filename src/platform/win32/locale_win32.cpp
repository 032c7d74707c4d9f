#include "platform/win32/locale_win32.h"

#include <windows.h>

namespace ohm {

namespace {

constexpr int kNumberChars = 32;
constexpr int kDateChars = 128;

// The user's number conventions, read once: a change of locale during the run
// is not seen.
struct NumberFormatCache {
  NUMBERFMTW format{};
  wchar_t decimal_separator[16] = {};
  wchar_t thousands_separator[16] = {};
};

UINT LocaleNumber(LCTYPE type) {
  wchar_t text[16] = {};
  GetLocaleInfoW(LOCALE_USER_DEFAULT, type, text, 16);
  // Only the leading number counts: a grouping of "3;0" gives 3.
  return static_cast<UINT>(ParseLeadingInt(U(text)));
}

const NUMBERFMTW& UserNumberFormat() {
  static NumberFormatCache cache;
  static bool filled = false;
  if (!filled) {
    cache.format.NumDigits = 0;
    cache.format.LeadingZero = LocaleNumber(LOCALE_ILZERO);
    cache.format.Grouping = LocaleNumber(LOCALE_SGROUPING);
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, cache.decimal_separator, 16);
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, cache.thousands_separator, 16);
    cache.format.lpDecimalSep = cache.decimal_separator;
    cache.format.lpThousandSep = cache.thousands_separator;
    cache.format.NegativeOrder = LocaleNumber(LOCALE_INEGNUMBER);
    filled = true;
  }
  return cache.format;
}

SYSTEMTIME ToSystemTime(const SystemTime& t) {
  return SYSTEMTIME{t.Year, t.Month, t.DayOfWeek, t.Day, t.Hour, t.Minute, t.Second, t.Milliseconds};
}

}  // namespace

Text Win32Locale::GroupDigits(TextView digits) {
  const Text in(digits);
  wchar_t out[kNumberChars];
  const int written = GetNumberFormatW(LOCALE_USER_DEFAULT, 0, W(in), &UserNumberFormat(), out, kNumberChars);
  return written > 0 ? Text(U(out)) : Text();
}

Text Win32Locale::ShortDate(const SystemTime& time) {
  const SYSTEMTIME st = ToSystemTime(time);
  wchar_t out[kDateChars];
  const int written = GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, out, kDateChars);
  return written > 0 ? Text(U(out)) : Text();
}

Text Win32Locale::TimeOfDay(const SystemTime& time) {
  const SYSTEMTIME st = ToSystemTime(time);
  wchar_t out[kDateChars];
  const int written = GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &st, nullptr, out, kDateChars);
  return written > 0 ? Text(U(out)) : Text();
}

}  // namespace ohm
