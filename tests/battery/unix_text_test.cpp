#include "battery/unix_text.h"

#include <gtest/gtest.h>

namespace ohm {
namespace {

TEST(UnixText, Utf8LfAndNoBlanksAtLineEnds) {
  const struct {
    std::string Bytes;
    bool Utf16;
    std::string Expected;
  } cases[] = {
      // UTF-16LE with its mark, CR LF, a blank before the line end, a degree sign.
      {std::string("\xFF\xFEV\0 \0:\0 \0\r\0\n\0\xB0\0C\0\r\0\n\0", 22), true, "V :\n\xC2\xB0" "C\n"},
      {"\xEF\xBB\xBF" "a  \r\nb \tc\r\n\r\nlast  ", false, "a\nb \tc\n\nlast"},
      // A tab that ends a line is a field's end, not a blank; a lone CR stays.
      {"x\t\r\ny\rz\n", false, "x\t\ny\rz\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(UnixText(c.Bytes, c.Utf16), c.Expected) << c.Expected;
}

}  // namespace
}  // namespace ohm
