#include "platform/posix/locale_posix.h"

#include <algorithm>
#include <cstring>

namespace ohm {

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Units written into a buffer, cut to fit with room for the terminator.
struct UnitWriter {
  std::span<char16_t> out;
  std::size_t length = 0;

  void Put(char16_t c) {
    if (length + 1 < out.size()) out[length++] = c;
  }
  void Put(TextView text) {
    for (char16_t c : text) Put(c);
  }
  void PutNumber(unsigned value, std::size_t min_width) {
    char16_t digits[10];
    std::size_t n = 0;
    do {
      digits[n++] = static_cast<char16_t>(u'0' + value % 10);
      value /= 10;
    } while (value != 0 && n < sizeof digits / sizeof digits[0]);
    for (std::size_t i = n; i < min_width; ++i) Put(u'0');
    while (n > 0) Put(digits[--n]);
  }
  std::size_t Finish() {
    if (!out.empty()) out[length] = u'\0';
    return length;
  }
};

// A whole text formed by one of the writers below.
template <class Write>
Text Whole(std::size_t most, Write write) {
  Text text(most + 1, u'\0');
  text.resize(write(std::span<char16_t>(text)));
  return text;
}

// Unchecked writers for the fast paths, which first make sure the longest
// text fits.
char16_t* PutDigit(char16_t* p, unsigned digit) {
  *p = static_cast<char16_t>(u'0' + digit);
  return p + 1;
}
char16_t* PutTwoDigits(char16_t* p, unsigned value) { return PutDigit(PutDigit(p, value / 10), value % 10); }
char16_t* PutOneOrTwoDigits(char16_t* p, unsigned value) {
  return value < 10 ? PutDigit(p, value) : PutTwoDigits(p, value);
}
std::size_t Terminate(std::span<char16_t> out, char16_t* end) {
  *end = u'\0';
  return static_cast<std::size_t>(end - out.data());
}

// The digits of the value with a comma between groups of three, written
// backwards from `end`.
template <class Unsigned>
void PutGroupedBackwards(char16_t* end, Unsigned value) {
  for (int in_group = 1;; ++in_group) {
    *--end = static_cast<char16_t>(u'0' + value % 10);
    value /= 10;
    if (value == 0) return;
    if (in_group == 3) {
      *--end = u',';
      in_group = 0;
    }
  }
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
std::size_t PosixLocale::GroupDigitsInto(TextView digits, std::span<char16_t> out) {
  UnitWriter to{out};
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
  if (pos != digits.size() || int_begin == int_end) return to.Finish();

  std::size_t first = int_begin;
  while (first + 1 < int_end && digits[first] == u'0') ++first;
  const TextView plain = digits.substr(first, int_end - first);
  // Rounding up turns the trailing nines into zeros and raises the digit
  // before them; when all are nines, a 1 leads.
  std::size_t nines = 0;
  while (round_up && nines < plain.size() && plain[plain.size() - 1 - nines] == u'9') ++nines;
  const bool carry_out = round_up && nines == plain.size();
  const std::size_t count = plain.size() + (carry_out ? 1 : 0);
  if (negative) to.Put(u'-');
  for (std::size_t i = 0; i < count; ++i) {
    if (i != 0 && (count - i) % 3 == 0) to.Put(u',');
    char16_t digit = u'1';
    if (!carry_out || i != 0) {
      const std::size_t k = i - (carry_out ? 1 : 0);
      digit = plain[k];
      if (round_up && k >= plain.size() - nines) {
        digit = u'0';
      } else if (round_up && k + 1 == plain.size() - nines) {
        ++digit;
      }
    }
    to.Put(digit);
  }
  return to.Finish();
}

std::size_t PosixLocale::GroupUnsignedInto(std::uint64_t value, std::span<char16_t> out) {
  // Counted first, so the digits go straight to their places from the last.
  const std::size_t digits = DecimalDigitCount(value);
  const std::size_t length = digits + (digits - 1) / 3;
  if (out.size() <= length) return Locale::GroupUnsignedInto(value, out);
  out[length] = u'\0';
  if (value <= 0xFFFFFFFFu) {
    PutGroupedBackwards(out.data() + length, static_cast<std::uint32_t>(value));  // cheaper in 32 bits
  } else {
    PutGroupedBackwards(out.data() + length, value);
  }
  return length;
}

Text PosixLocale::GroupDigits(TextView digits) {
  return Whole(digits.size() + digits.size() / 3 + 2,
               [&](std::span<char16_t> out) { return GroupDigitsInto(digits, out); });
}

// M/d/yyyy
std::size_t PosixLocale::ShortDateInto(const SystemTime& time, std::span<char16_t> out) {
  constexpr std::size_t kLongest = 11;  // 12/31/30827
  static_assert(sizeof date_text_ / sizeof date_text_[0] == kLongest + 1);
  // Whole fields, so that no invalid date shares the key of a valid one.
  const std::uint64_t key = std::uint64_t{time.Year} << 32 | std::uint64_t{time.Month} << 16 | time.Day;
  if (key == date_key_ && out.size() > kLongest) {
    std::memcpy(out.data(), date_text_, sizeof date_text_);  // a fixed size: no call
    out[date_length_] = u'\0';
    return date_length_;
  }
  UnitWriter to{out};
  if (!IsValidDate(time)) return to.Finish();
  if (out.size() > kLongest) {
    char16_t* p = PutOneOrTwoDigits(out.data(), time.Month);
    *p++ = u'/';
    p = PutOneOrTwoDigits(p, time.Day);
    *p++ = u'/';
    if (time.Year >= 10000) p = PutDigit(p, time.Year / 10000);
    p = PutTwoDigits(p, time.Year / 100 % 100);
    const std::size_t length = Terminate(out, PutTwoDigits(p, time.Year % 100));
    std::copy_n(out.data(), length, date_text_);
    date_key_ = key;
    date_length_ = static_cast<std::uint32_t>(length);
    return length;
  }
  to.PutNumber(time.Month, 1);
  to.Put(u'/');
  to.PutNumber(time.Day, 1);
  to.Put(u'/');
  to.PutNumber(time.Year, 4);
  return to.Finish();
}

Text PosixLocale::ShortDate(const SystemTime& time) {
  return Whole(16, [&](std::span<char16_t> out) { return ShortDateInto(time, out); });
}

// h:mm:ss tt
std::size_t PosixLocale::TimeOfDayInto(const SystemTime& time, std::span<char16_t> out) {
  UnitWriter to{out};
  if (!IsValidTime(time)) return to.Finish();
  const unsigned hour12 = time.Hour % 12 == 0 ? 12 : time.Hour % 12;
  constexpr std::size_t kLongest = 11;  // 12:59:59 PM
  if (out.size() > kLongest) {
    char16_t* p = PutOneOrTwoDigits(out.data(), hour12);
    *p++ = u':';
    p = PutTwoDigits(p, time.Minute);
    *p++ = u':';
    p = PutTwoDigits(p, time.Second);
    p[0] = u' ';
    p[1] = time.Hour < 12 ? u'A' : u'P';
    p[2] = u'M';
    return Terminate(out, p + 3);
  }
  to.PutNumber(hour12, 1);
  to.Put(u':');
  to.PutNumber(time.Minute, 2);
  to.Put(u':');
  to.PutNumber(time.Second, 2);
  to.Put(time.Hour < 12 ? u" AM" : u" PM");
  return to.Finish();
}

Text PosixLocale::TimeOfDay(const SystemTime& time) {
  return Whole(16, [&](std::span<char16_t> out) { return TimeOfDayInto(time, out); });
}

}  // namespace ohm
