#include "platform/posix/locale_posix.h"

namespace ohm {

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

void AppendNumber(Text& out, unsigned value, std::size_t min_width) {
  char16_t digits[10];
  std::size_t n = 0;
  do {
    digits[n++] = static_cast<char16_t>(u'0' + value % 10);
    value /= 10;
  } while (value != 0 && n < sizeof digits / sizeof digits[0]);
  for (std::size_t i = n; i < min_width; ++i) out += u'0';
  while (n > 0) out += digits[--n];
}

bool IsLeapYear(unsigned year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The range that the Windows date functions accept.
bool IsValidDate(const SystemTime& t) {
  static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (t.Year < 1601 || t.Year > 30827 || t.Month < 1 || t.Month > 12 || t.Day < 1) return false;
  const unsigned days = kDays[t.Month - 1] + (t.Month == 2 && IsLeapYear(t.Year) ? 1 : 0);
  return t.Day <= days;
}

bool IsValidTime(const SystemTime& t) {
  return t.Hour < 24 && t.Minute < 60 && t.Second < 60 && t.Milliseconds < 1000;
}

}  // namespace

// Accepts what the Windows number formatter accepts for these conventions:
// an optional minus, digits, and an optional fraction that is rounded away.
Text PosixLocale::GroupDigits(TextView digits) {
  bool negative = false;
  std::size_t pos = 0;
  if (pos < digits.size() && digits[pos] == u'-') {
    negative = true;
    ++pos;
  }
  const std::size_t int_begin = pos;
  while (pos < digits.size() && IsDigit(digits[pos])) ++pos;
  const std::size_t int_end = pos;
  bool round_up = false;
  if (pos < digits.size() && digits[pos] == u'.') {
    ++pos;
    round_up = pos < digits.size() && IsDigit(digits[pos]) && digits[pos] >= u'5';
    while (pos < digits.size() && IsDigit(digits[pos])) ++pos;
  }
  if (pos != digits.size() || int_begin == int_end) return Text();

  std::size_t first = int_begin;
  while (first + 1 < int_end && digits[first] == u'0') ++first;
  Text plain(digits.substr(first, int_end - first));
  if (round_up) {
    std::size_t i = plain.size();
    while (i > 0 && plain[i - 1] == u'9') plain[--i] = u'0';
    if (i == 0) {
      plain.insert(plain.begin(), u'1');
    } else {
      ++plain[i - 1];
    }
  }

  Text out;
  out.reserve(plain.size() + plain.size() / 3 + 1);
  if (negative) out += u'-';
  for (std::size_t i = 0; i < plain.size(); ++i) {
    if (i != 0 && (plain.size() - i) % 3 == 0) out += u',';
    out += plain[i];
  }
  return out;
}

// M/d/yyyy
Text PosixLocale::ShortDate(const SystemTime& time) {
  if (!IsValidDate(time)) return Text();
  Text out;
  AppendNumber(out, time.Month, 1);
  out += u'/';
  AppendNumber(out, time.Day, 1);
  out += u'/';
  AppendNumber(out, time.Year, 4);
  return out;
}

// h:mm:ss tt
Text PosixLocale::TimeOfDay(const SystemTime& time) {
  if (!IsValidTime(time)) return Text();
  const unsigned hour12 = time.Hour % 12 == 0 ? 12 : time.Hour % 12;
  Text out;
  AppendNumber(out, hour12, 1);
  out += u':';
  AppendNumber(out, time.Minute, 2);
  out += u':';
  AppendNumber(out, time.Second, 2);
  out += time.Hour < 12 ? u" AM" : u" PM";
  return out;
}

}  // namespace ohm
