/*
 * Turns numbers and file times into text through the current platform's locale. Each test
 * therefore installs a FakePlatform before it formats anything, which makes the separators and the
 * date layout the same on every machine.
 */
#include "platform/number_format.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_platform.h"

namespace ohm {
namespace {

// Builds a file time from calendar fields; a date that does not convert fails the calling test.
FileTime At(std::uint16_t year, std::uint16_t month, std::uint16_t day, std::uint16_t hour = 0,
            std::uint16_t minute = 0, std::uint16_t second = 0) {
  SystemTime st;
  st.Year = year;
  st.Month = month;
  st.Day = day;
  st.Hour = hour;
  st.Minute = minute;
  st.Second = second;
  FileTime ft;
  EXPECT_TRUE(SystemTimeToFileTime(st, ft));
  return ft;
}

TEST(NumberFormatTest, GroupsThroughTheUserLocale) {
  FakePlatform fake;
  EXPECT_EQ(Text(u"4,294,967,295"), FormatUnsigned(4294967295u));
  EXPECT_EQ(Text(u"1,234,567"), FormatUnsigned(1234567));
  EXPECT_EQ(Text(u"0"), FormatUnsigned(0));
  // Changed after the fake is installed: the separator is looked up at each call, not remembered
  // from the first.
  fake.locale.thousands_separator.assign(1, u'\u00A0');
  EXPECT_EQ(Text(u"-12\u00A0345"), FormatNumber(u"-12345"));
}

TEST(FileTimeFormatTest, EmptyUpToTheEndOf1985) {
  FakePlatform fake;
  struct Case {
    FileTime time;
    int mode;
    const char16_t* expected;
  };
  // The limit lies between two neighbouring seconds: 1985-12-31 23:59:59 gives nothing, 1986-01-01
  // 00:00:00 gives text. One second into 1601 shows that more than the zero time is left empty.
  for (const Case& c : {
           Case{FileTime{}, kDateAndTime, u""},
           Case{At(1985, 12, 31, 23, 59, 59), kDateAndTime, u""},
           Case{At(1601, 1, 1, 0, 0, 1), kDateOnly, u""},
           Case{FileTime{0, 0x80000000u}, kDateAndTime, u""},  // does not convert
           Case{At(1986, 1, 1), kDateAndTime, u"1986-01-01 00:00:00"},
           Case{At(1986, 1, 1), kDateOnly, u"1986-01-01"},
           Case{At(2024, 2, 29, 13, 5, 9), 2, u"2024-02-29 13:05:09"},
       }) {
    EXPECT_EQ(Text(c.expected), FormatFileTime(c.time, c.mode)) << c.time.Value();
  }
}

}  // namespace
}  // namespace ohm
