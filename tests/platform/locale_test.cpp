// The build's real locale service: fixed US-English conventions on Linux, the
// user's locale on Windows, which under Wine's default (en-US) gives the same texts.
#include <gtest/gtest.h>

#include "platform/platform.h"

namespace ohm {
namespace {

struct GroupCase {
  const char16_t* digits;
  const char16_t* grouped;
};

class LocaleGroupDigits : public testing::TestWithParam<GroupCase> {};

TEST_P(LocaleGroupDigits, GroupsByThousands) {
  EXPECT_EQ(UserLocale().GroupDigits(GetParam().digits), Text(GetParam().grouped));
}

INSTANTIATE_TEST_SUITE_P(Numbers, LocaleGroupDigits,
                         testing::Values(GroupCase{u"0", u"0"}, GroupCase{u"999", u"999"},
                                         GroupCase{u"1000", u"1,000"}, GroupCase{u"1234567", u"1,234,567"},
                                         GroupCase{u"4294967295", u"4,294,967,295"},
                                         GroupCase{u"-1234", u"-1,234"}, GroupCase{u"-12", u"-12"},
                                         GroupCase{u"007", u"7"}, GroupCase{u"1234.4", u"1,234"},
                                         // Not a number: nothing.
                                         GroupCase{u"12a", u""}, GroupCase{u" 12", u""},
                                         GroupCase{u"+12", u""}));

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

TEST(LocaleTest, TimeOfDayHasTwelveHoursAndMarker) {
  EXPECT_EQ(UserLocale().TimeOfDay(At(2024, 3, 5, 13, 4, 5)), u"1:04:05 PM");
  EXPECT_EQ(UserLocale().TimeOfDay(At(2024, 3, 5, 0, 0, 9)), u"12:00:09 AM");
  EXPECT_EQ(UserLocale().TimeOfDay(At(2024, 3, 5, 12, 59, 59)), u"12:59:59 PM");
  EXPECT_EQ(UserLocale().TimeOfDay(At(2024, 3, 5, 11, 30, 0)), u"11:30:00 AM");
}

TEST(LocaleTest, InvalidDatesAndTimesGiveNothing) {
  EXPECT_EQ(UserLocale().ShortDate(At(2024, 13, 1, 0, 0, 0)), u"");
  EXPECT_EQ(UserLocale().ShortDate(At(1600, 1, 1, 0, 0, 0)), u"");
  EXPECT_EQ(UserLocale().TimeOfDay(At(2024, 3, 5, 24, 0, 0)), u"");
  EXPECT_EQ(UserLocale().TimeOfDay(At(2024, 3, 5, 5, 60, 0)), u"");
}

TEST(AnsiCodecTest, RoundTripsWhatTheCodePageHolds) {
  const Text text = u"Li-ion 12,450 mWh \u00e9t\u00e9";
  EXPECT_EQ(Ansi().Decode(Ansi().Encode(text)), text);
  EXPECT_EQ(Ansi().Encode(u"plain ASCII\r\n"), "plain ASCII\r\n");
  EXPECT_EQ(Ansi().Encode(u""), "");
  EXPECT_EQ(Ansi().Decode(""), u"");
}

}  // namespace
}  // namespace ohm
