#include "platform/file_name_bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace ohm {
namespace {

TEST(FileNameBytesTest, AnyBytesComeBackExactly) {
  const std::string names[] = {
      "plain.txt",
      "caf\xC3\xA9-\xF0\x9F\x94\x8B.txt",     // UTF-8, a pair of surrogates included
      "r\xE9port.txt",                        // Latin-1
      "\xC3",                                 // a sequence cut short at the end
      "\xED\xB2\x80",                         // an encoded surrogate is no UTF-8
      "\xC0\xAF\xE0\x80\xAF\xF4\x90\x80\x80", // overlong forms, beyond U+10FFFF
      "\xFF\xFE\x80 ok",
  };
  for (const std::string& name : names) EXPECT_EQ(FileNameBytes(FileNameFromBytes(name)), name) << name;
}

TEST(FileNameBytesTest, UTF8IsDecodedAndOtherBytesAreEscaped) {
  EXPECT_EQ(FileNameFromBytes("caf\xC3\xA9"), u"caf\u00E9");
  EXPECT_EQ(FileNameFromBytes("r\xE9p"), Text(u"r") + char16_t(0xDCE9) + u"p");
  // A lead byte whose sequence breaks off: only that byte is escaped.
  EXPECT_EQ(FileNameFromBytes("\xE2\x82x"), (Text{char16_t(0xDCE2), char16_t(0xDC82), u'x'}));
  // Unpaired surrogates outside the escapes keep the replacement of UTF-8.
  EXPECT_EQ(FileNameBytes((Text{char16_t(0xD800), u'a'})), "\xEF\xBF\xBD" "a");
  EXPECT_EQ(FileNameBytes((Text{char16_t(0xDC41)})), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace ohm
