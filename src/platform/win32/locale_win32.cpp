/*
 * Formats numbers, dates and times by the current user's Windows locale. The Into methods let
 * Windows write to a local wide buffer, Answer turns the returned count into a view, and CopyInto
 * passes that on to the caller's span. The methods returning Text wrap these with a stack buffer
 * of their own. Only the number conventions are cached; dates and times ask the locale at each
 * call.
 */
#include "platform/win32/locale_win32.h"

#include <windows.h>

#include <algorithm>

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
    // No fraction digits: with a grouping of 3 and a comma as separator, 1234567 becomes
    // 1,234,567.
    cache.format.NumDigits = 0;
    cache.format.LeadingZero = LocaleNumber(LOCALE_ILZERO);
    cache.format.Grouping = LocaleNumber(LOCALE_SGROUPING);
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, cache.decimal_separator, 16);
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, cache.thousands_separator, 16);
    // The format points into the cache's own arrays, so both must live equally long; the static
    // cache also keeps the returned reference valid.
    cache.format.lpDecimalSep = cache.decimal_separator;
    cache.format.lpThousandSep = cache.thousands_separator;
    cache.format.NegativeOrder = LocaleNumber(LOCALE_INEGNUMBER);
    filled = true;
  }
  return cache.format;
}

SYSTEMTIME ToSystemTime(const SystemTime& t) {
  // The order is that of the Windows structure, where the day of the week stands between month and
  // day.
  return SYSTEMTIME{t.Year, t.Month, t.DayOfWeek, t.Day, t.Hour, t.Minute, t.Second, t.Milliseconds};
}

// The API's answer, or an empty text when it failed (a result too long for
// the buffer included).
TextView Answer(const wchar_t* buffer, int written) {
  // The API's count includes the terminator: 6 means five characters of text.
  return written > 0 ? TextView(U(buffer), static_cast<std::size_t>(written - 1)) : TextView();
}

}  // namespace

std::size_t Win32Locale::GroupDigitsInto(TextView digits, std::span<char16_t> out) {
  wchar_t answer[kNumberChars];
  int written = 0;
  // Up to 31 characters fit with the terminator, which the API needs and a view does not promise.
  if (digits.size() < kNumberChars) {
    wchar_t in[kNumberChars];
    std::copy(digits.begin(), digits.end(), in);
    in[digits.size()] = L'\0';
    written = GetNumberFormatW(LOCALE_USER_DEFAULT, 0, in, &UserNumberFormat(), answer, kNumberChars);
  } else {
    // Leading zeros can make a long text short: rare enough to allocate.
    const Text in(digits);
    written = GetNumberFormatW(LOCALE_USER_DEFAULT, 0, W(in), &UserNumberFormat(), answer, kNumberChars);
  }
  return CopyInto(Answer(answer, written), out);
}

std::size_t Win32Locale::ShortDateInto(const SystemTime& time, std::span<char16_t> out) {
  const SYSTEMTIME st = ToSystemTime(time);
  wchar_t answer[kDateChars];
  return CopyInto(Answer(answer, GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, answer, kDateChars)),
                  out);
}

std::size_t Win32Locale::TimeOfDayInto(const SystemTime& time, std::span<char16_t> out) {
  const SYSTEMTIME st = ToSystemTime(time);
  wchar_t answer[kDateChars];
  // Without flags or a picture, the user's own time format applies.
  return CopyInto(Answer(answer, GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &st, nullptr, answer, kDateChars)), out);
}

Text Win32Locale::GroupDigits(TextView digits) {
  char16_t out[kNumberChars];
  // The returned count sets the length, so the buffer needs no terminator.
  return Text(out, GroupDigitsInto(digits, out));
}

Text Win32Locale::ShortDate(const SystemTime& time) {
  char16_t out[kDateChars];
  return Text(out, ShortDateInto(time, out));
}

Text Win32Locale::TimeOfDay(const SystemTime& time) {
  char16_t out[kDateChars];
  return Text(out, TimeOfDayInto(time, out));
}

}  // namespace ohm
