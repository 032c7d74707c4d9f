/*
 * Checks the basic text routines on tables of edge cases: comparison without case, conversion
 * between UTF-16 and UTF-8, and numbers to and from text. Malformed text is never refused but
 * turned into replacement characters, and numbers out of range are held at the ends of the range.
 * The digit writers are also checked against each other, so the counted, the viewed and the copied
 * digits must agree.
 */
#include "core/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <span>
#include <string>

namespace ohm {
namespace {

TEST(TextCompareTest, FoldsOnlyAsciiLetters) {
  struct Case {
    const char16_t* a;
    const char16_t* b;
    int order;  // sign of CompareNoCase
  };
  for (const Case& c : {
           Case{u"Battery", u"bATTERY", 0},
           Case{u"", u"", 0},
           Case{u"abc", u"abd", -1},
           Case{u"abc", u"ab", 1},
           Case{u"ab", u"ABC", -1},
           Case{u"[", u"A", -1},  // folded to lower case: '[' sorts before 'a'
           Case{u"\u00C4", u"\u00E4", -1},  // Ä and ä are not folded
       }) {
    const int got = CompareNoCase(c.a, c.b);
    // Only the sign of the result matters, so it is reduced to -1, 0 or 1 before the comparison.
    EXPECT_EQ(c.order, (got > 0) - (got < 0)) << ToUtf8(c.a) << " vs " << ToUtf8(c.b);
    EXPECT_EQ(c.order == 0, EqualsNoCase(c.a, c.b)) << ToUtf8(c.a) << " vs " << ToUtf8(c.b);
    // Swapping the arguments must turn the sign around, which sorting relies on.
    const int reverse = CompareNoCase(c.b, c.a);
    EXPECT_EQ(-c.order, (reverse > 0) - (reverse < 0));
  }
}

TEST(Utf8Test, RoundTripsAllPlanes) {
  // One character for each UTF-8 length from one to four bytes, then U+FFFF, the last that takes
  // three.
  const Text text = u"A\u00E9\u20AC\U0001F50B\uFFFF";
  EXPECT_EQ("A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x94\x8B\xEF\xBF\xBF", ToUtf8(text));
  EXPECT_EQ(text, FromUtf8(ToUtf8(text)));
}

TEST(Utf8Test, UnpairedSurrogatesBecomeReplacement) {
  // A high half before a letter, a low half alone and a high half at the end. The array has no
  // terminating zero, so the length is passed and nothing may be read after the last unit.
  const char16_t lone[] = {u'a', 0xD83D, u'b', 0xDC0B, 0xD83D};
  EXPECT_EQ("a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD", ToUtf8(TextView(lone, 5)));
}

TEST(Utf8Test, InvalidBytesBecomeOneReplacementEach) {
  struct Case {
    std::string bytes;
    Text expected;
  };
  // A valid beginning that breaks off counts as one error: E2 82 gives a single mark. Bytes that
  // cannot begin or continue a character count one by one: 80 may not follow E0, so E0 80 AF gives
  // three.
  for (const Case& c : {
           Case{"\x80", u"\uFFFD"},                      // stray continuation
           Case{"\xC0\xAF", u"\uFFFD\uFFFD"},            // overlong lead byte
           Case{"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},  // overlong three-byte form
           Case{"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
           Case{"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
           Case{"\xE2\x82", u"\uFFFD"},                  // truncated at the end
           Case{"\xE2\x82x", u"\uFFFDx"},                // truncated before ASCII
           Case{"\xF0\x9F\x94", u"\uFFFD"},
           Case{std::string("a\0b", 3), Text(u"a\0b", 3)},
           Case{"\xFF\xFE", u"\uFFFD\uFFFD"},
       }) {
    EXPECT_EQ(c.expected, FromUtf8(c.bytes)) << testing::PrintToString(c.bytes);
  }
}

TEST(NumberTextTest, CoversTheWholeRange) {
  EXPECT_EQ(Text(u"0"), DecimalText(0));
  // The minimum has no positive counterpart in 64 bits, so its digits cannot be had by simply
  // negating it.
  EXPECT_EQ(Text(u"-9223372036854775808"), DecimalText(std::numeric_limits<std::int64_t>::min()));
  EXPECT_EQ(Text(u"9223372036854775807"), DecimalText(std::numeric_limits<std::int64_t>::max()));
  EXPECT_EQ(Text(u"-105"), DecimalText(-105));
  EXPECT_EQ(Text(u"18446744073709551615"), UnsignedText(std::numeric_limits<std::uint64_t>::max()));
  EXPECT_EQ(Text(u"4294967295"), UnsignedText(4294967295u));
}

TEST(ParseLeadingIntTest, ReadsLikeWtoiAndSaturates) {
  struct Case {
    const char16_t* text;
    std::int64_t value;
  };
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  // White space, one sign and then digits are read, up to the first other character. A blank or a
  // second sign after the sign leaves no digits and gives 0, which a caller cannot tell from a
  // real zero. One past either end of the range already gives that end.
  for (const Case& c : {
           Case{u"3;0", 3},
           Case{u" \t\r\n 42abc", 42},
           Case{u"+7", 7},
           Case{u"-0012", -12},
           Case{u"", 0},
           Case{u"abc", 0},
           Case{u"- 5", 0},
           Case{u"--5", 0},
           Case{u"9223372036854775807", kMax},
           Case{u"9223372036854775808", kMax},
           Case{u"99999999999999999999999999", kMax},
           Case{u"-9223372036854775808", kMin},
           Case{u"-9223372036854775809", kMin},
           Case{u"\uFF11", 0},  // full-width digits are not digits
       }) {
    EXPECT_EQ(c.value, ParseLeadingInt(c.text)) << ToUtf8(c.text);
  }
}

// Every power of ten and the number just below it, the ends of the range.
TEST(TextTest, DecimalDigitCountAtEveryPowerOfTen) {
  EXPECT_EQ(1u, DecimalDigitCount(0));
  EXPECT_EQ(20u, DecimalDigitCount(~std::uint64_t{0}));
  std::uint64_t power = 1;
  // Here power is 10 to the digits - 1. In the last round power * 10 - 1 is nineteen nines, which
  // still fits in 64 bits, and the loop leaves power at 10 to the 19th, the first number of twenty
  // digits.
  for (std::size_t digits = 1; digits <= 19; ++digits, power *= 10) {
    EXPECT_EQ(digits, DecimalDigitCount(power)) << power;
    EXPECT_EQ(digits, DecimalDigitCount(power * 10 - 1)) << power;
    DecimalSpace space;
    EXPECT_EQ(UnsignedDigits(power * 9 + 1, space).size(), DecimalDigitCount(power * 9 + 1)) << power;
  }
  EXPECT_EQ(20u, DecimalDigitCount(power));
}

// Straight into a roomy buffer and cut in a small one, past 32 bits too: the
// same text's start either way, terminated, nothing written beyond.
TEST(TextTest, DecimalDigitsIntoAnyBuffer) {
  // 4294967295 and 4294967296 lie on either side of the 32-bit limit.
  for (const std::int64_t value : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{4294967295},
                                   std::int64_t{4294967296}, std::int64_t{-4294967296},
                                   std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()}) {
    DecimalSpace space;
    const TextView whole = DecimalDigits(value, space);
    // The longest text is the minimum with 20 characters, so size ends at 22 and the guard element
    // read at that index stays inside the buffer.
    for (std::size_t size = 0; size <= whole.size() + 2; ++size) {
      char16_t buffer[32];
      std::fill(std::begin(buffer), std::end(buffer), u'#');
      const std::size_t n = DecimalDigitsInto(value, std::span<char16_t>(buffer, size));
      // One place goes to the terminating zero: 4294967295 into five places gives four digits. An
      // empty span gives 0.
      ASSERT_EQ(size == 0 ? 0 : std::min(whole.size(), size - 1), n) << value << " into " << size;
      EXPECT_EQ(whole.substr(0, n), TextView(buffer, n)) << value << " into " << size;
      if (size != 0) {
        EXPECT_EQ(u'\0', buffer[n]) << value << " into " << size;
      }
      // The first element after the span must be untouched, also when the digits fit with room to
      // spare.
      EXPECT_EQ(u'#', buffer[size]) << value << " into " << size;
    }
  }
}

}  // namespace
}  // namespace ohm
