// The scans of the report fields, eight units at a time where the processor
// allows, against the rule for each unit: every length up to three blocks of
// eight, with the telling unit at every place.
#include <gtest/gtest.h>

#include <string>

#include "itemlist/report_units.h"

namespace ohm::test {
namespace {

// Values on both sides of each limit the rules draw: 0x7F and 0x80 for ASCII, 0xD800 and 0xDFFF
// with 0xE000 just past them for surrogates, 0xFFFD before the two refused units.
constexpr char16_t kTelling[] = {0,    u'\t', u'\n', u'\r', 0x1F,   u',',   u'"',   u'<',   u'>',
                                 u'&', 0x7F,  0x80,  0xD800, 0xDFFF, 0xE000, 0xFFFD, 0xFFFE, 0xFFFF};

bool BreaksLine(char16_t c) { return c == u'\t' || c == u'\r' || c == u'\n'; }

// The kinds are bits that add up: a quote gives kCommaNeedsQuotes and kCommaHasQuote together.
// Zero counts as not ASCII although it is below 0x80.
unsigned CommaKindOf(char16_t c) {
  return (c == u',' || c == u'"' || c == u'\r' || c == u'\n' ? kCommaNeedsQuotes : 0u) |
         (c == u'"' ? kCommaHasQuote : 0u) | (c == 0 || c >= 0x80 ? kCommaNotAscii : 0u);
}

// A line feed is not plain, but a tab and a carriage return are, in both markups. Other units
// below 0x20 are refused in XML only, so 0x1F is plain in HTML.
bool PlainIn(char16_t c, Markup markup) {
  if (c == u'<' || c == u'>' || c == u'"' || c == u'&' || c == u'\n') return false;
  if (markup == Markup::kXml && c < 0x20 && c != u'\t' && c != u'\r') return false;
  return (c < 0xD800 || c > 0xDFFF) && c < 0xFFFE;
}

// The filler 'a' sets off no rule, so the answer for the whole text is that of its one telling
// unit. With 11 units and the telling one at 9, it stands in the tail of three after a full block.
TEST(ReportUnits, EachScanFindsTheUnitWhereverItStands) {
  for (std::size_t length = 1; length <= 24; ++length) {
    for (std::size_t at = 0; at < length; ++at) {
      for (const char16_t c : kTelling) {
        Text text(length, u'a');
        text[at] = c;
        const std::string where = std::to_string(length) + " units, " + std::to_string(c) + " at " + std::to_string(at);
        EXPECT_EQ(HasLineBreak(text), BreaksLine(c)) << where;
        EXPECT_EQ(CommaKinds(text), CommaKindOf(c)) << where;
        EXPECT_EQ(IsPlainMarkup(text, Markup::kHtml), PlainIn(c, Markup::kHtml)) << where;
        EXPECT_EQ(IsPlainMarkup(text, Markup::kXml), PlainIn(c, Markup::kXml)) << where;
      }
    }
  }
}

// With at equal to length no zero is written, and the answer must be the length itself, 0 for an
// empty span.
TEST(ReportUnits, FindZeroStopsAtTheFirstZeroOrTheEnd) {
  for (std::size_t length = 0; length <= 24; ++length) {
    for (std::size_t at = 0; at <= length; ++at) {
      Text units(length, u'z');
      if (at < length) units[at] = 0;
      if (at + 1 < length) units[at + 1] = 0;  // only the first counts
      EXPECT_EQ(FindZero(std::span<const char16_t>(units.data(), units.size())), at) << length << " " << at;
    }
  }
}

TEST(ReportUnits, NarrowAsciiWritesAByteAUnitAndNoMore) {
  for (std::size_t length = 0; length <= 24; ++length) {
    Text text;
    std::string expected;
    for (std::size_t i = 0; i < length; ++i) {
      // The last unit is 33 + 23 * 3 = 102, so the text stays within ASCII.
      text += static_cast<char16_t>(u'!' + i * 3);
      expected += static_cast<char>('!' + i * 3);
    }
    // Eight spare bytes show a write past the end, such as a whole block stored for a shorter
    // tail.
    std::string bytes(length + 8, '#');
    NarrowAscii(text, bytes.data());
    EXPECT_EQ(bytes, expected + std::string(8, '#')) << length;
  }
}

}  // namespace
}  // namespace ohm::test
