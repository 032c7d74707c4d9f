// The build's real locale service: fixed US-English conventions on Linux, the
// user's locale on Windows, which under Wine's default (en-US) gives the same texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "platform/platform.h"

#ifndef _WIN32
#include "platform/posix/locale_posix.h"
#endif

namespace ohm {
namespace {

// The input and the exact text expected for it; an empty expected text means the input is refused.
struct GroupCase {
  const char16_t* digits;
  const char16_t* grouped;
};

class LocaleGroupDigits : public testing::TestWithParam<GroupCase> {};

TEST_P(LocaleGroupDigits, GroupsByThousands) {
  EXPECT_EQ(UserLocale().GroupDigits(GetParam().digits), Text(GetParam().grouped));
}

// Groups are counted from the right, and a minus sign is not counted: "-1234" gives "-1,234".
// Leading zeros are dropped ("007" gives "7"), and so is the fraction of "1234.4".
INSTANTIATE_TEST_SUITE_P(Numbers, LocaleGroupDigits,
                         testing::Values(GroupCase{u"0", u"0"}, GroupCase{u"999", u"999"},
                                         GroupCase{u"1000", u"1,000"}, GroupCase{u"1234567", u"1,234,567"},
                                         GroupCase{u"4294967295", u"4,294,967,295"},
                                         GroupCase{u"-1234", u"-1,234"}, GroupCase{u"-12", u"-12"},
                                         GroupCase{u"007", u"7"}, GroupCase{u"1234.4", u"1,234"},
                                         // Not a number: nothing.
                                         GroupCase{u"12a", u""}, GroupCase{u" 12", u""},
                                         GroupCase{u"+12", u""}));

// Fills the fields without checking them, so that tests can also build times that do not exist,
// such as month 13 or hour 24. Fields not set here keep their defaults.
SystemTime At(int year, int month, int day, int hour, int minute, int second) {
  SystemTime t;
  t.Year = static_cast<std::uint16_t>(year);
  t.Month = static_cast<std::uint16_t>(month);
  t.Day = static_cast<std::uint16_t>(day);
  t.Hour = static_cast<std::uint16_t>(hour);
  t.Minute = static_cast<std::uint16_t>(minute);
  t.Second = static_cast<std::uint16_t>(second);
  return t;
}

TEST(LocaleTest, ShortDateIsMonthDayYear) {
  EXPECT_EQ(UserLocale().ShortDate(At(2024, 3, 5, 13, 4, 5)), u"3/5/2024");
  EXPECT_EQ(UserLocale().ShortDate(At(1999, 12, 31, 0, 0, 0)), u"12/31/1999");
  EXPECT_EQ(UserLocale().ShortDate(At(2024, 2, 29, 0, 0, 0)), u"2/29/2024");
}

// Hours 0 and 12 are both written as 12 and differ only in the marker; 13 becomes 1. Minutes and
// seconds keep two digits, the hour does not.
TEST(LocaleTest, TimeOfDayHasTwelveHoursAndMarker) {
  EXPECT_EQ(UserLocale().TimeOfDay(At(2024, 3, 5, 13, 4, 5)), u"1:04:05 PM");
  EXPECT_EQ(UserLocale().TimeOfDay(At(2024, 3, 5, 0, 0, 9)), u"12:00:09 AM");
  EXPECT_EQ(UserLocale().TimeOfDay(At(2024, 3, 5, 12, 59, 59)), u"12:59:59 PM");
  EXPECT_EQ(UserLocale().TimeOfDay(At(2024, 3, 5, 11, 30, 0)), u"11:30:00 AM");
}

TEST(LocaleTest, InvalidDatesAndTimesGiveNothing) {
  EXPECT_EQ(UserLocale().ShortDate(At(2024, 13, 1, 0, 0, 0)), u"");
  // The year 1600 is just below the range: 1601 is the first year that file times can express, and
  // the test below expects it to be accepted.
  EXPECT_EQ(UserLocale().ShortDate(At(1600, 1, 1, 0, 0, 0)), u"");
  EXPECT_EQ(UserLocale().TimeOfDay(At(2024, 3, 5, 24, 0, 0)), u"");
  EXPECT_EQ(UserLocale().TimeOfDay(At(2024, 3, 5, 5, 60, 0)), u"");
}

// Into a buffer of every size from none to roomy: the whole text's start, cut
// to fit and terminated, whether the short or the general way writes it.
TEST(LocaleTest, WritesIntoAnyBufferCutToFit) {
  // Selects the method to call and with it the field of Case that is read: time for dates and
  // times, digits for kDigits, value for kUnsigned.
  enum Kind { kDate, kTime, kDigits, kUnsigned };
  struct Case {
    Kind kind;
    SystemTime time;
    const char16_t* digits;
    const char16_t* whole;
    std::uint64_t value = 0;
  };
  // The last year Windows accepts, with two-digit month, day and hour, gives the longest date and
  // time; the first year gives the shortest date.
  const SystemTime late = At(30827, 12, 31, 23, 59, 59);
  const SystemTime early = At(1601, 1, 1, 0, 0, 0);
  for (const Case& c : {
           Case{kDate, late, nullptr, u"12/31/30827"}, Case{kDate, early, nullptr, u"1/1/1601"},
           Case{kTime, late, nullptr, u"11:59:59 PM"}, Case{kTime, early, nullptr, u"12:00:00 AM"},
           Case{kDigits, {}, u"4294967295", u"4,294,967,295"}, Case{kDigits, {}, u"1000", u"1,000"},
           Case{kDigits, {}, u"999", u"999"}, Case{kDigits, {}, u"0", u"0"},
           Case{kUnsigned, {}, nullptr, u"0", 0}, Case{kUnsigned, {}, nullptr, u"999", 999},
           Case{kUnsigned, {}, nullptr, u"1,000", 1000}, Case{kUnsigned, {}, nullptr, u"4,294,967,295", 4294967295u},
           Case{kUnsigned, {}, nullptr, u"18,446,744,073,709,551,615", ~std::uint64_t{0}},
       }) {
    const TextView whole = c.whole;
    // The whole text with its terminator first fits at whole.size() + 1; one size more checks that
    // spare room changes nothing.
    for (std::size_t size = 0; size <= whole.size() + 2; ++size) {
      // The longest text has 26 characters, so the largest size tried is 28 and buffer[size] below
      // stays inside the array.
      char16_t buffer[32];
      // The filler makes a write past the end of the span visible.
      std::fill(std::begin(buffer), std::end(buffer), u'#');
      const std::span<char16_t> out(buffer, size);
      const std::size_t n = c.kind == kDate   ? UserLocale().ShortDateInto(c.time, out)
                            : c.kind == kTime ? UserLocale().TimeOfDayInto(c.time, out)
                            : c.kind == kDigits ? UserLocale().GroupDigitsInto(c.digits, out)
                                                : UserLocale().GroupUnsignedInto(c.value, out);
      const std::string trace = ToUtf8(whole) + " into " + std::to_string(size);
      // One place goes to the terminator, which is not counted: "1,000" into 3 gives 2 characters,
      // "1,". Size 0 is handled apart because size - 1 would wrap around.
      ASSERT_EQ(size == 0 ? 0 : std::min(whole.size(), size - 1), n) << trace;
      EXPECT_EQ(whole.substr(0, n), TextView(buffer, n)) << trace;
      // With no room at all, not even the terminator may be written.
      if (size != 0) {
        EXPECT_EQ(u'\0', buffer[n]) << trace;
      }
      // The first character behind the span must be untouched, even when the span is empty.
      EXPECT_EQ(u'#', buffer[size]) << trace;
    }
  }
}

#ifndef _WIN32
// The Linux locale keeps the last date's text: it must follow every change of
// day, month or year, and never lend it to an invalid date.
TEST(LocaleTest, LastDateTextFollowsTheDate) {
  // An object of its own, so that the date it keeps comes from the calls below alone.
  PosixLocale locale;
  struct Case {
    SystemTime time;
    const char16_t* text;
  };
  // The month becomes 259. In a key with 8 bits for the month, the extra bit would fall into the
  // year and turn 2024 into 2025.
  SystemTime odd_month = At(2024, 3, 6, 0, 0, 0);
  odd_month.Month += 256;  // packed carelessly, its high bits would make it 3/6/2025
  // The order matters, as each case meets the text kept from the one before. The first two share a
  // date but not a time. The odd month comes right after 3/6/2025, the date it could be mistaken
  // for, and that date follows again to show that the refused one left no trace.
  for (const Case& c : {
           Case{At(2024, 3, 5, 13, 4, 5), u"3/5/2024"}, Case{At(2024, 3, 5, 23, 0, 0), u"3/5/2024"},
           Case{At(2024, 3, 6, 0, 0, 0), u"3/6/2024"}, Case{At(2024, 4, 6, 0, 0, 0), u"4/6/2024"},
           Case{At(2025, 4, 6, 0, 0, 0), u"4/6/2025"}, Case{At(2025, 3, 6, 0, 0, 0), u"3/6/2025"},
           Case{odd_month, u""}, Case{At(2025, 3, 6, 0, 0, 0), u"3/6/2025"},
           Case{At(30827, 12, 31, 0, 0, 0), u"12/31/30827"}, Case{At(1601, 1, 1, 0, 0, 0), u"1/1/1601"},
       }) {
    // Enough for the longest date, 11 characters, and its terminator.
    char16_t buffer[16];
    const std::size_t n = locale.ShortDateInto(c.time, buffer);
    EXPECT_EQ(TextView(c.text), TextView(buffer, n));
    EXPECT_EQ(u'\0', buffer[n]);
  }
}
#endif

TEST(AnsiCodecTest, RoundTripsWhatTheCodePageHolds) {
  // The accented letters are in Latin-1 and in the Western Windows code page, so nothing is lost
  // on the way; a character outside the code page would not come back.
  const Text text = u"Li-ion 12,450 mWh \u00e9t\u00e9";
  EXPECT_EQ(Ansi().Decode(Ansi().Encode(text)), text);
  EXPECT_EQ(Ansi().Encode(u"plain ASCII\r\n"), "plain ASCII\r\n");
  EXPECT_EQ(Ansi().Encode(u""), "");
  EXPECT_EQ(Ansi().Decode(""), u"");
}

}  // namespace
}  // namespace ohm
