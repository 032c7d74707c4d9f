/*
 * Pins down the printf-like formatter with tables of format, arguments and expected text. The
 * parameterised table sends each row through the appending and the bounded writer, so the two
 * cannot drift apart. Separate tests cover what belongs to one of them: cutting at a capacity, and
 * reading arguments from the very string that grows. The last tests reduce formats to their
 * conversion kinds and compare a built-in format with its translation.
 */
#include "core/format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <vector>

namespace ohm {
namespace {

struct FormatCase {
  const char16_t* format;
  // The types need not suit the conversions, nor the count match. Text under %d prints as text. A
  // double under %d or %u loses its fraction and is held to the 64-bit range, so -2.9 gives -2,
  // 1e300 gives the maximum, -5.0 under %u gives 0, and so does a NaN under %d.
  std::vector<FormatArg> args;
  const char16_t* expected;
};

class FormatTable : public testing::TestWithParam<FormatCase> {};

// Both writers must agree: the bounded one with room to spare, and the appending one.
TEST_P(FormatTable, WritesExpectedText) {
  const FormatCase& c = GetParam();
  // The leading character shows that appending keeps what the string already holds.
  Text appended = u"<";
  VAppendFormat(appended, c.format, c.args);
  EXPECT_EQ(u"<" + Text(c.expected), appended);
  char16_t buffer[256];
  const std::size_t n = VFormatInto(buffer, 256, c.format, c.args);
  EXPECT_EQ(Text(c.expected), Text(buffer, n));
  // The returned length leaves out the terminating zero.
  EXPECT_EQ(buffer[n], u'\0');
}

const Text kOwned = u"owned";
// Under %u and %X a negative number shows the bits of its own width: 32 bits give FFFFFFFF, the
// 64-bit constant below gives sixteen F. An int8_t of -1 is widened to 32 bits first and prints
// ffffffff.
const std::int32_t kMinusOne = -1;
const std::int64_t kMinusOne64 = -1;

// Width counts the sign, and zeros go after it: %05d of -42 is -0042. A precision switches zero
// padding off for integers, so %06.3d of 7 is padded with blanks, and %.0d of 0 prints nothing.
// Zero padding does not apply to text or infinity either. For doubles, -3.25 to one place is an
// exact tie and goes to the even -3.2, while 2.345 is stored slightly above the tie and gives
// 2.35.
INSTANTIATE_TEST_SUITE_P(
    Conversions, FormatTable,
    testing::Values(
        FormatCase{u"Error %d: %s", {5, u"Access is denied."}, u"Error 5: Access is denied."},
        FormatCase{u"%%|%5d|%-5d|%05d|%-05d|", {42, 42, -42, 42}, u"%|   42|42   |-0042|42   |"},
        FormatCase{u"%.3d|%6.3d|%06.3d", {7, -7, 7}, u"007|  -007|   007"},
        FormatCase{u"%2.2X %2.2X %x %X", {0x0A, 255, 0xBEEFu, 0}, u"0A FF beef 0"},
        FormatCase{u"%u|%X", {4294967295u, std::numeric_limits<std::uint64_t>::max()},
                   u"4294967295|FFFFFFFFFFFFFFFF"},
        FormatCase{u"%d|%d", {std::numeric_limits<std::int64_t>::min(),
                              std::numeric_limits<std::int64_t>::max()},
                   u"-9223372036854775808|9223372036854775807"},
        FormatCase{u"[%.0d][%.0X][%d]", {0, 0, 0}, u"[][][0]"},
        FormatCase{u"%f|%.2f|%8.1f|%-8.1f|%08.3f|%.0f", {1.5, 2.345, -3.25, 3.25, -1.5, 2.5},
                   u"1.500000|2.35|    -3.2|3.2     |-001.500|2"},
        FormatCase{u"[%5s][%-5s][%.2s][%5.1s][%05s]", {u"ab", u"ab", u"abc", u"xyz", u"ab"},
                   u"[   ab][ab   ][ab][    x][   ab]"},
        FormatCase{u"%s|%s", {kOwned, TextView(u"viewed")}, u"owned|viewed"},
        FormatCase{u"%s", {static_cast<const char16_t*>(nullptr)}, u""},
        // Mismatches print something defined.
        FormatCase{u"%s|%s|%4s|%.2s", {-12, 7u, 1.25, 12345}, u"-12|7|1.250000|12"},
        FormatCase{u"%d|%5u|%-4X|%.1f|", {u"t1", u"t2", u"t3", u"t4"}, u"t1|   t2|t3  |t4|"},
        FormatCase{u"%u|%X|%X|%x", {kMinusOne, kMinusOne, kMinusOne64, static_cast<std::int8_t>(-1)},
                   u"4294967295|FFFFFFFF|FFFFFFFFFFFFFFFF|ffffffff"},
        FormatCase{u"%d", {std::numeric_limits<std::uint64_t>::max()}, u"18446744073709551615"},
        FormatCase{u"%d|%d|%u|%u|%d", {-2.9, 1e300, -5.0, 1e300, std::numeric_limits<double>::quiet_NaN()},
                   u"-2|9223372036854775807|0|18446744073709551615|0"},
        FormatCase{u"%.1f|%.1f", {3, 4000000000u}, u"3.0|4000000000.0"},
        FormatCase{u"%05f|%f", {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()},
                   u"  inf|-inf"},
        // Missing arguments print nothing; extra ones are ignored.
        FormatCase{u"a%db%sc%5dd", {1}, u"a1bcd"},
        FormatCase{u"only text", {1, u"x"}, u"only text"},
        // What is not a conversion stays as written.
        FormatCase{u"%q %5k %ld %*d 100% %", {9}, u"%q %5k %ld %*d 100% %"},
        FormatCase{u"%-", {}, u"%-"},
        FormatCase{u"%5%|%", {}, u"%|%"},
        // Widths and precisions are capped, not taken as they come.
        FormatCase{u"%.99999999999999999999s", {u"abc"}, u"abc"},
        FormatCase{u"%.200f", {0.5}, u"0.5000000000000000000000000000000000000000000000000000000000000000"},
        // Enumerations print as their value.
        FormatCase{u"%d", {std::byte{200}}, u"200"}));

TEST(FormatIntoTest, CutsAtCapacityAndAlwaysTerminates) {
  struct Case {
    // Counts the terminating zero, so a capacity of 6 keeps five characters of 123456 and 7 keeps
    // them all.
    std::size_t capacity;
    const char16_t* expected;
  };
  for (const Case& c : {Case{1, u""}, Case{2, u"1"}, Case{6, u"12345"}, Case{7, u"123456"}, Case{50, u"123456"}}) {
    char16_t buffer[64];
    // The filler makes a write past the capacity visible. The buffer must stay larger than the
    // largest capacity in the table, because the element at that index is read below.
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    const std::size_t n = FormatInto(buffer, c.capacity, u"%d%s", 123, u"456");
    EXPECT_EQ(Text(c.expected), Text(buffer, n)) << c.capacity;
    EXPECT_EQ(buffer[n], u'\0');
    EXPECT_EQ(buffer[c.capacity], u'#') << "wrote past the capacity " << c.capacity;
  }
  char16_t untouched = u'#';
  // With no capacity there is no room even for the terminating zero, so nothing may be written.
  EXPECT_EQ(0u, FormatInto(&untouched, 0, u"abc"));
  EXPECT_EQ(u'#', untouched);
}

TEST(FormatIntoTest, CutsWidthPaddingAndNeverSplitsASurrogatePair) {
  char16_t buffer[8];
  // Padding is cut like any other text: of 19 blanks and a digit only the first five blanks fit
  // before the zero.
  EXPECT_EQ(Text(u"     "), Text(buffer, FormatInto(buffer, 6, u"%20d", 1)));
  // U+1F50B is two code units; a cut between them drops both.
  const char16_t battery[] = u"ab\U0001F50B";
  // The text has four code units. Capacity 4 leaves room for three, which would end on the first
  // half of the pair, so two remain; capacity 5 takes it whole.
  EXPECT_EQ(Text(u"ab"), Text(buffer, FormatInto(buffer, 4, u"%s", battery)));
  EXPECT_EQ(Text(battery), Text(buffer, FormatInto(buffer, 5, u"%s", battery)));
  // A precision counts code units and obeys the same rule: three would split the pair. The width
  // then pads what is left, so %4.3s puts two blanks before the two letters.
  EXPECT_EQ(Text(u"ab"), Format(u"%.3s", battery));
  EXPECT_EQ(Text(u"[  ab]"), Format(u"[%4.3s]", battery));
}

TEST(AppendFormatTest, AppendsWithoutAllocatingWhenCapacitySuffices) {
  Text out = u"Row ";
  out.reserve(64);
  const char16_t* storage = out.data();
  const std::size_t capacity = out.capacity();
  AppendFormat(out, u"%3d: %s %.1f%%", 7, u"cell", 99.5);
  EXPECT_EQ(Text(u"Row   7: cell 99.5%"), out);
  // An unchanged address and capacity show that the text was written into the reserved storage,
  // without a reallocation.
  EXPECT_EQ(storage, out.data());
  EXPECT_EQ(capacity, out.capacity());
}

TEST(AppendFormatTest, ArgumentsViewingTheOutputStayValid) {
  // Long enough to live on the heap and exactly full, so appending must move it.
  Text out = u"abcdefghij";
  out.shrink_to_fit();
  // The whole string and a view of its last two characters are both read while the string grows.
  // They must give the ten characters from before the call, even though appending moves the
  // storage.
  AppendFormat(out, u"%s%d%s", out, 1, TextView(out).substr(8));
  EXPECT_EQ(Text(u"abcdefghijabcdefghij1ij"), out);

  Text self = u"%s-0123456789";
  self.shrink_to_fit();
  // Here the format itself is the output. Only its first 13 characters may be read as format; a
  // scan up to the growing end would take in the text just appended.
  AppendFormat(self, self, u"x");
  EXPECT_EQ(Text(u"%s-0123456789x-0123456789"), self);
}

TEST(FormatSignatureTest, ListsConversionKindsOnly) {
  using K = FormatKind;
  // Nine percent signs open a sequence here, yet only six kinds come out: the doubled sign, the
  // unknown letter and the lone sign at the end add nothing. Upper and lower case X are the same
  // kind.
  EXPECT_EQ((std::vector<K>{K::Signed, K::Text, K::Hex, K::Hex, K::Unsigned, K::Float}),
            FormatSignature(u"%-5d %% %s %2.2X %x %u %08.3f %q %"));
  EXPECT_TRUE(FormatSignature(u"100%% sure, %y").empty());
}

// Arguments are matched to conversions by position, so a translation that swaps %d and %s would
// print each argument under the wrong conversion. Order, count and kind must therefore agree,
// while flags, width and precision change only the looks.
TEST(FormatSignatureTest, SameConversionsIgnoresTextFlagsWidthAndPrecision) {
  struct Case {
    const char16_t* built_in;
    const char16_t* translated;
    bool same;
  };
  for (const Case& c : {
           Case{u"Error %d: %s", u"Fehler %5d: %-.40s", true},
           Case{u"%d%%", u"%d %%", true},
           Case{u"%2.2X ", u"%x", true},
           Case{u"Error %d: %s", u"%s: Error %d", false},  // order
           Case{u"Error %d: %s", u"Error %d", false},      // count
           Case{u"%d", u"%u", false},                      // kind
           Case{u"%s", u"%f", false},
           Case{u"%d", u"%d %s", false},
       }) {
    EXPECT_EQ(c.same, SameConversions(c.built_in, c.translated))
        << ToUtf8(c.built_in) << " vs " << ToUtf8(c.translated);
  }
}

}  // namespace
}  // namespace ohm
