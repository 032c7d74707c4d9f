/*
 * Checks the conversion between bytes and hex text in both directions. The encoder replaces its
 * output string and returns false when there are no bytes. The decoder takes the room in its
 * output through count and hands back the number of bytes read in the same variable, or leaves it
 * alone on failure. The last test feeds encoded text to the decoder.
 */
#include "core/hex_codec.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace ohm {
namespace {

TEST(HexEncodeTest, WritesUpperCasePairsSeparatedByBlanks) {
  // Old content must vanish: the output is replaced, not appended to, and encoding no bytes
  // empties it.
  Text out = u"stale";
  const std::uint8_t bytes[] = {0x2C, 0x00, 0x00, 0x00, 0x01};
  EXPECT_TRUE(HexEncodeBytes(bytes, 5, out));
  EXPECT_EQ(Text(u"2C 00 00 00 01"), out);

  const std::uint8_t three[] = {0x0A, 0xFF, 0x00};
  EXPECT_TRUE(HexEncodeBytes(three, 3, out));
  EXPECT_EQ(Text(u"0A FF 00"), out);

  EXPECT_FALSE(HexEncodeBytes(bytes, 0, out));
  EXPECT_TRUE(out.empty());
}

TEST(HexEncodeTest, StopsAtTheByteWhoseDigitsReach8192Characters) {
  std::vector<std::uint8_t> bytes(3000);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i);
  Text out;
  for (std::size_t count : {std::size_t{2730}, std::size_t{2731}, std::size_t{2732}, bytes.size()}) {
    ASSERT_TRUE(HexEncodeBytes(bytes.data(), count, out));
    // Text for n bytes takes 3n - 1 characters: 2730 bytes give 8189 and 2731 give 8192, where
    // writing stops. The result is still true, so only the length tells of the cut.
    const std::size_t written = count < 2731 ? count : 2731;
    EXPECT_EQ(written * 3 - 1, out.size()) << count;
    EXPECT_NE(u' ', out.back());
  }
  EXPECT_EQ(8192u, out.size());
  EXPECT_EQ(Text(u"A9 AA"), out.substr(out.size() - 5));  // bytes 2729 and 2730
}

TEST(HexDecodeTest, ReadsPairsAndSkipsBlanks) {
  struct Case {
    TextView text;
    // The number of bytes the output can take, which ends the reading early: with 2, the third
    // pair is ignored.
    std::size_t count_in;
    std::vector<std::uint8_t> expected;  // empty: false and count unchanged
  };
  // Each pair is read up to its first character that is not a hex digit, and junk does not make
  // the call fail: G5 gives 00, 5G gives 05 and zz gives 00.
  for (const Case& c : {
           Case{u"0A FF 00", 2, {0x0A, 0xFF}},
           Case{u"0A FF 00", 8, {0x0A, 0xFF, 0x00}},
           Case{u"2c00ff", 8, {0x2C, 0x00, 0xFF}},
           Case{u"   7", 8, {0x07}},             // a lone last digit
           Case{u"A B", 8, {0x0A, 0x0B}},         // the blank ends the first byte early
           Case{u"G5 5G zz", 8, {0x00, 0x05, 0x00}},  // junk reads as 0 when it comes first
           Case{u"12", 0, {}},
           Case{u"", 8, {}},
           Case{u"    ", 8, {}},
           Case{TextView(u"12\0" u"34", 5), 8, {0x12}},  // a zero ends the text
           Case{TextView(u"\0" u"12", 3), 8, {}},
       }) {
    // Larger than the greatest count in the table and filled with a value that no row expects, so
    // a byte written past the result shows.
    std::array<std::uint8_t, 10> guard;
    guard.fill(0xEE);
    std::size_t count = c.count_in;
    const bool ok = HexDecodeBytes(c.text, count, guard.data());
    EXPECT_EQ(!c.expected.empty(), ok);
    EXPECT_EQ(c.expected.empty() ? c.count_in : c.expected.size(), count);
    for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(c.expected[i], guard[i]);
    for (std::size_t i = c.expected.size(); i < guard.size(); ++i) {
      EXPECT_EQ(0xEE, guard[i]) << "byte " << i << " written";
    }
  }
}

TEST(HexDecodeTest, ReadsWhatEncodeWrites) {
  std::vector<std::uint8_t> bytes(300);
  // 300 bytes become 899 characters, well below the encoder's limit, so nothing is cut on the way.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
  Text text;
  ASSERT_TRUE(HexEncodeBytes(bytes.data(), bytes.size(), text));
  // More room than needed, so the decoder has to bring count down from 400 to 300.
  std::vector<std::uint8_t> back(400, 0);
  std::size_t count = back.size();
  ASSERT_TRUE(HexDecodeBytes(text, count, back.data()));
  back.resize(count);
  EXPECT_EQ(bytes, back);
}

}  // namespace
}  // namespace ohm
