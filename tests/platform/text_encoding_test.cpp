/*
 * Tells the encoding of a file's bytes, decodes them to UTF-16 text and encodes text back.
 * Detection goes by a byte order mark first, then by whether the bytes are valid UTF-8, and falls
 * back to ANSI; the strictness of the UTF-8 check therefore decides how files without a mark are
 * read. CanEncodeLosslessly is the question to ask before EncodeText, which replaces what the
 * encoding cannot hold without reporting it.
 */
#include "platform/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/fake/fake_platform.h"

namespace ohm {
namespace {

// Tests that reach the ANSI code page need this fixture, as its result would otherwise depend on
// the machine.
class TextEncodingTest : public testing::Test {
 protected:
  FakePlatform platform_;  // its ANSI code page is Latin-1
};

// Uses no fixture because validity depends on the bytes alone. Overlong forms, surrogates and
// values above U+10FFFF follow the bit pattern of UTF-8 and still have to be refused.
TEST(TextEncodingUtf8, ValidityIsStrict) {
  const struct {
    std::string bytes;
    bool valid;
  } cases[] = {
      {"", true},
      {"plain ASCII", true},
      {"caf\xC3\xA9 \xE2\x9C\x93 \xF0\x9D\x84\x9E", true},  // 2-, 3- and 4-byte forms
      {"\xEF\xBF\xBD", true},                              // U+FFFD itself
      {"caf\xE9", false},                                  // Latin-1 byte
      {"\xC0\x80", false},                                 // overlong NUL
      {"\xE0\x80\x80", false},                             // overlong 3-byte
      {"\xF0\x80\x80\x80", false},                         // overlong 4-byte
      {"\xED\xA0\x80", false},                             // surrogate
      {"\xF4\x90\x80\x80", false},                         // above U+10FFFF
      {"\xE2\x9C", false},                                 // cut short at the end
      {"\xE2\x9C" "A", false},                             // cut short before ASCII
      {"\x80", false},                                     // lone continuation byte
      {"\xFF", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << testing::PrintToString(c.bytes);
}

TEST_F(TextEncodingTest, DetectsAndDecodesEachEncoding) {
  // The same word in five encodings. The literals are split behind the mark because "c" is a hex
  // digit and would be read as part of the escape before it.
  const struct {
    std::string bytes;
    TextEncoding encoding;
  } cases[] = {
      {std::string("\xFF\xFE" "c\0a\0f\0\xE9\0", 10), TextEncoding::Utf16Le},
      {std::string("\xFE\xFF\0c\0a\0f\0\xE9", 10), TextEncoding::Utf16Be},
      {"\xEF\xBB\xBF" "caf\xC3\xA9", TextEncoding::Utf8Bom},
      {"caf\xC3\xA9", TextEncoding::Utf8},
      {"caf\xE9", TextEncoding::Ansi},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DetectEncoding(c.bytes), c.encoding) << testing::PrintToString(c.bytes);
    EXPECT_EQ(DecodeText(c.bytes, c.encoding), u"caf\u00E9") << testing::PrintToString(c.bytes);
  }
  // Nothing is valid UTF-8 too, so no bytes count as UTF-8 and not as ANSI.
  EXPECT_EQ(DetectEncoding(""), TextEncoding::Utf8);
  // An odd last byte of UTF-16 is dropped, not read past.
  EXPECT_EQ(DecodeText(std::string("\xFF\xFE" "A\0B", 5), TextEncoding::Utf16Le), u"A");
}

TEST_F(TextEncodingTest, EncodesWithTheByteOrderMarkOfTheEncoding) {
  // One character each from ASCII, Latin-1 and beyond, so every encoding shows where its limits
  // are.
  const TextView text = u"A\u00E9\u2713";
  EXPECT_EQ(EncodeText(text, TextEncoding::Utf16Le), std::string("\xFF\xFE" "A\0\xE9\0\x13\x27", 8));
  EXPECT_EQ(EncodeText(text, TextEncoding::Utf16Be), std::string("\xFE\xFF\0A\0\xE9\x27\x13", 8));
  EXPECT_EQ(EncodeText(text, TextEncoding::Utf8Bom), "\xEF\xBB\xBF" "A\xC3\xA9\xE2\x9C\x93");
  EXPECT_EQ(EncodeText(text, TextEncoding::Utf8), "A\xC3\xA9\xE2\x9C\x93");
  // ANSI has no mark and no check mark character, which becomes "?".
  EXPECT_EQ(EncodeText(text, TextEncoding::Ansi), "A\xE9?");
}

TEST_F(TextEncodingTest, LosslessOnlyWhereTheEncodingHoldsEveryCharacter) {
  // The surrogate stands between ordinary letters, so it has no partner on either side.
  const Text lone_surrogate = u"a\xD800z";
  const struct {
    TextView text;
    TextEncoding encoding;
    bool lossless;
  } cases[] = {
      {u"caf\u00E9", TextEncoding::Ansi, true},
      {u"\u2713", TextEncoding::Ansi, false},
      {u"\u2713 \U0001D11E", TextEncoding::Utf8, true},
      {lone_surrogate, TextEncoding::Utf8Bom, false},
      {lone_surrogate, TextEncoding::Utf16Le, true},
      {lone_surrogate, TextEncoding::Utf16Be, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CanEncodeLosslessly(c.text, c.encoding), c.lossless);
    if (c.lossless) {
      const std::string bytes = EncodeText(c.text, c.encoding);
      // Decoded with the detected encoding, not the one asked for: the bytes must also be
      // recognized for what they are when read from a file.
      EXPECT_EQ(DecodeText(bytes, DetectEncoding(bytes)), c.text);
    }
  }
}

}  // namespace
}  // namespace ohm
